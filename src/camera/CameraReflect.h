// Pins its object to where an interface camera shows another object: the other object's
// world x and y read as viewport coordinates of `myUiCamera`, its z as the depth.
#pragma once
#include "engine/core/Component.h"

namespace eng {
class Camera;
}

class CameraReflect : public eng::Component {
    RF_COMPONENT(CameraReflect)
public:
    eng::Ref<eng::Camera> myUiCamera;
    eng::Ref<eng::GameObject> reflectObj;

    void updateNow();
    void update() override { updateNow(); }
};

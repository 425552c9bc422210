// The chase camera's nitro jitter. Declared here with the field the rider controls clear when
// nitro ends; the jitter itself comes with the camera subsystem.
#pragma once
#include "engine/core/Component.h"

class FlameShake : public eng::Component {
    RF_COMPONENT(FlameShake)
public:
    bool isShake = false;
};

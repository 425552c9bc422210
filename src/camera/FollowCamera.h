// Keeps its object far off to the side (x = -1000) level with the target along the track.
#pragma once
#include "engine/core/Component.h"

class FollowCamera : public eng::Component {
    RF_COMPONENT(FollowCamera)
public:
    static constexpr float SIDE_X = -1000.f;

    eng::Ref<eng::Transform> target;

    void update() override {
        if (eng::Transform* t = target.get()) transform().setPosition({SIDE_X, t->position().y, t->position().z});
    }
};

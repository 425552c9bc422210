// A twinkling star decoration of the menus: turns about its own up axis.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Time.h"

class StarLightRotate : public eng::Component {
    RF_COMPONENT(StarLightRotate)
public:
    static constexpr float RATE = 10.f;   ///< degrees per second

    void update() override { transform().rotate({0.f, RATE * eng::Time::deltaTime, 0.f}); }
};

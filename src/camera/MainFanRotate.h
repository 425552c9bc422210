// A fan decoration of the menus: spins about its own forward axis.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Time.h"

class MainFanRotate : public eng::Component {
    RF_COMPONENT(MainFanRotate)
public:
    static constexpr float RATE = 300.f;   ///< degrees per second

    void update() override { transform().rotate({0.f, 0.f, RATE * eng::Time::deltaTime}); }
};

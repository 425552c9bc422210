// The dirt a wheel throws up while it drives on the ground: started every such frame, just
// below the wheel's dirt point, thrown backwards (forwards when the motorcycle rolls back).
#pragma once
#include "camera/BaseParticle.h"

class MotorDirtParticle : public BaseParticle {
    RF_COMPONENT(MotorDirtParticle)
public:
    static constexpr float SMALL_SCREEN_RATE = 8.f;   ///< clods per second
    static constexpr float DROP = 0.25f;              ///< below the dirt point, metres
    static constexpr float THROW_SPEED = 3.f;

    void startParticle() override;
};

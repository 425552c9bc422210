// The exhaust smoke: shown at the exhaust point and carried by it while the motorcycle runs on
// its own power (nitro swaps it for the flame).
#pragma once
#include "camera/BaseParticle.h"

class GasParticle : public BaseParticle {
    RF_COMPONENT(GasParticle)
public:
    static constexpr float SMALL_SCREEN_RATE_MIN = 2.f, SMALL_SCREEN_RATE_MAX = 5.f;   ///< puffs per second

    void startParticle() override;
};

// The nitro flame: shown at the exhaust point while nitro burns, its size following what is
// left in the tank (0.2 empty, 0.5 full). The template's own rotation (which way the flame
// points) is kept relative to the exhaust point.
#pragma once
#include <glm/gtc/quaternion.hpp>

#include "camera/BaseParticle.h"

class FlushFlameParticle : public BaseParticle {
    RF_COMPONENT(FlushFlameParticle)
public:
    static constexpr float SIZE_EMPTY = 0.2f, SIZE_RANGE = 0.3f;

    void startParticle() override;
    void update() override;

    // The flame's start size for the nitro left in the tank.
    static float startSize();

private:
    bool hasTurn_ = false;
    glm::quat turn_{1.f, 0.f, 0.f, 0.f};   ///< the template's rotation
};

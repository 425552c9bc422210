// The snowfall of the snow big map: held at an offset from its anchor (the rider, or after the
// goal the camera) while it runs; the snow wind zones pause it.
#pragma once
#include <glm/glm.hpp>

#include "camera/BaseParticle.h"

class SnowParticle : public BaseParticle {
    RF_COMPONENT(SnowParticle)
public:
    glm::vec3 position{-5.f, 4.f, 2.f};   ///< offset from the anchor

    void startParticle() override;
    void update() override;
};

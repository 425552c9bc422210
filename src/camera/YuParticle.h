// The rain of three port levels: held at an offset from the rider while it runs. Unlike the
// other effects it ignores the debug switch that turns particles off.
#pragma once
#include <glm/glm.hpp>

#include "camera/BaseParticle.h"

class YuParticle : public BaseParticle {
    RF_COMPONENT(YuParticle)
public:
    glm::vec3 position{4.f, 2.5f, 2.f};   ///< offset from the anchor

    void startParticle() override;
    void update() override;
};

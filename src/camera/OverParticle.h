// The two particle effects of a finish-area firework launcher, played and stopped by the
// finish area.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class OverParticle : public eng::Component {
    RF_COMPONENT(OverParticle)
public:
    eng::Ref<eng::ParticleSystem> myParticleSystem;
    eng::Ref<eng::ParticleSystem> spark;
};

// Base of the race's particle effects that follow an anchor. Declared here with the fields and
// operations the motorcycle uses; the effects themselves come with the effects subsystem.
#pragma once
#include "engine/core/Component.h"

class CT_Particle;

class BaseParticle : public eng::Component {
public:
    eng::Ref<CT_Particle> ct_particle;
    eng::Ref<eng::GameObject> particle;       ///< the effect object
    eng::Ref<eng::Transform> startTransform;  ///< the anchor
    bool isStart = false;

    // The effect's start and end ("start" itself is the engine's lifecycle call).
    virtual void startParticle() {}
    virtual void endParticle() {}
};

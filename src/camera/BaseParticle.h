// Base of the race's particle effects: an effect object made from a template (`particle`),
// started at an anchor, held there and ended. The particle controller keeps every effect under
// a name so that a restart can destroy them all. Effects other than the rain stay off while
// DebugGame.isParticleSystemHave is false.
#pragma once
#include "engine/core/Component.h"

class CT_Particle;
namespace eng {
class ParticleSystem;
}

class BaseParticle : public eng::Component {
public:
    eng::Ref<CT_Particle> ct_particle;
    eng::Ref<eng::GameObject> particle;               ///< the effect object
    eng::Ref<eng::ParticleSystem> myParticleSystem;   ///< its particle system, fetched when first needed
    eng::Ref<eng::Transform> startTransform;          ///< the anchor
    bool isStart = false;                             ///< running

    // The effect's start and end ("start" itself is the engine's lifecycle call). Ending hides
    // the effect object.
    virtual void startParticle() = 0;
    virtual void endParticle();
    // Start or end an effect that may be missing (small screens, no effect template).
    static void startEffect(const eng::Ref<BaseParticle>& p) {
        if (auto* e = p.get()) e->startParticle();
    }
    static void endEffect(const eng::Ref<BaseParticle>& p) {
        if (auto* e = p.get()) e->endParticle();
    }

protected:
    eng::ParticleSystem* particleSystem();
    // Shows the effect object at `position` and marks the effect running; false (nothing
    // done) without an effect object.
    bool showAt(const glm::vec3& position);
    void playIfStopped();
    // Keeps the effect object at the anchor plus `offset`.
    void holdAt(const glm::vec3& offset);
};

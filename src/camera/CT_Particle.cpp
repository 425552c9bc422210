/*
 * Files effects by name as children of this object, and destroys them together on reset.
 */
#include "camera/CT_Particle.h"

#include "camera/BaseParticle.h"
#include "engine/core/Scene.h"

bool CT_Particle::register_(BaseParticle& effect, const std::string& name) {
    auto [it, added] = baseParticleDir.emplace(name, eng::Ref<BaseParticle>(effect));
    if (!added) {
        // A live effect keeps its name; the newcomer is refused and left unchanged.
        if (it->second) return false;
        it->second = &effect;   // the one filed before is gone
    }
    effect.ct_particle = this;
    effect.gameObject().setName(name);
    effect.transform().setParent(&transform());
    ++sumNumber;
    return true;
}

void CT_Particle::reset() {
    for (auto& [name, effect] : baseParticleDir)
        if (BaseParticle* e = effect.get()) eng::destroyImmediate(e->gameObject());
    // Comes after the loop, which needs the references to destroy the objects.
    baseParticleDir.clear();
    sumNumber = 0;
}

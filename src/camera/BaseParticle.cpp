/*
 * Shows, holds and hides one effect object on behalf of the concrete effects; a step whose object
 * or anchor is missing does nothing.
 */
#include "camera/BaseParticle.h"

#include "engine/render/ParticleSystem.h"

eng::ParticleSystem* BaseParticle::particleSystem() {
    // The search repeats until it finds a system; after that the stored reference is used.
    if (!myParticleSystem && particle) myParticleSystem = particle->getComponentInChildren<eng::ParticleSystem>(true);
    return myParticleSystem.get();
}

bool BaseParticle::showAt(const glm::vec3& position) {
    eng::GameObject* go = particle.get();
    if (!go) return false;
    isStart = true;
    go->setActive(true);
    go->transform().setPosition(position);
    return true;
}

// A system already playing isn't restarted, so repeated calls are harmless.
void BaseParticle::playIfStopped() {
    if (eng::ParticleSystem* ps = particleSystem(); ps && !ps->isPlaying()) ps->play();
}

void BaseParticle::holdAt(const glm::vec3& offset) {
    if (eng::Transform* anchor = startTransform.get(); anchor && particle)
        particle->transform().setPosition(anchor->position() + offset);
}

void BaseParticle::endParticle() {
    isStart = false;
    if (eng::GameObject* go = particle.get()) go->setActive(false);
}

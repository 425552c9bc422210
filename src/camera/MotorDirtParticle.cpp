/*
 * Places, aims and sets the throw speed of the dirt afresh on each call, without an isStart check,
 * so repeated calls keep it at the wheel.
 */
#include "camera/MotorDirtParticle.h"

#include "core/DebugGame.h"
#include "core/GameData.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

void MotorDirtParticle::startParticle() {
    eng::Transform* anchor = startTransform.get();
    if (!DebugGame::isParticleSystemHave || !anchor) return;
    eng::ParticleSystem* ps = particleSystem();
    if (ps && GameData::isSmallScreen) ps->settings.emissionRate = eng::FloatRange(SMALL_SCREEN_RATE);
    if (!showAt(anchor->position() - glm::vec3(0.f, DROP, 0.f))) return;
    // The body that carries the dirt point is the motorcycle's.
    if (eng::Rigidbody* body = anchor->gameObject().getComponentInParent<eng::Rigidbody>()) {
        eng::Transform& t = particle->transform();
        // Yaw 180 turns the effect to face backwards, so the body's pitch is negated; the effect
        // keeps its own roll.
        t.setEulerAngles({-body->transform().eulerAngles().x, 180.f, t.eulerAngles().z});
        // Standing still counts as forwards: a z velocity of 0 gives 3, and -0.5 gives -3.
        if (ps) ps->settings.startSpeed = eng::FloatRange(body->velocity().z >= 0.f ? THROW_SPEED : -THROW_SPEED);
    }
    playIfStopped();
}

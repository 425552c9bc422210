/*
 * Switches a wind zone on and off as the motorcycle leaves its two ends, and applies the wind
 * while it is on. onTriggerExit compares the direction of travel with the kind of end and calls
 * snowStart or snowEnd, which set isStart on both ends. The per-frame update then moves the effect
 * with the rider, while fixedUpdate pushes the motorcycle.
 */
#include "objects/WindSnowTrigger.h"

#include "camera/BaseParticle.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "level/BuildScenes.h"
#include "objects/LevelObject.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/Motor.h"

namespace {

Controler* hubOf(const BaseTrigger& t) {
    CT_Game* game = t.ct_game.get();
    return game ? game->controler.get() : nullptr;
}

}  // namespace

// Both ends need the same state because either one can see the exit, while only the start applies
// the push.
void WindSnowTrigger::setZoneOn(bool on) {
    isStart = on;
    if (WindSnowTrigger* other = windSnowTrigger.get()) other->isStart = on;
}

void WindSnowTrigger::snowfall(bool falling) const {
    CT_Game* game = ct_game.get();
    BuildScenes* builder = game ? game->scene.get() : nullptr;
    BaseParticle* snow = builder ? builder->snowParticle.get() : nullptr;
    if (!snow) return;
    if (falling) snow->startParticle();
    else snow->endParticle();
}

void WindSnowTrigger::snowStart() {
    eng::GameObject* effect = particle.get();
    if (!effect) return;
    effect->setActive(true);
    // The search includes inactive children. Without a system that is playing or set to play on
    // awake, the zone is not switched on and the snowfall is left alone.
    auto* sys = effect->getComponentInChildren<eng::ParticleSystem>(true);
    // An effect that plays once shown; the engine plays a system on its first showing only.
    if (!sys || !(sys->isPlaying() || sys->settings.playOnAwake)) return;
    sys->play();
    setZoneOn(true);
    snowfall(false);
}

void WindSnowTrigger::snowEnd() {
    // Comes before the effect is looked up, so the push ends even when there is no effect object.
    setZoneOn(false);
    if (eng::GameObject* effect = particle.get()) {
        if (auto* sys = effect->getComponentInChildren<eng::ParticleSystem>(true)) sys->stop();
        effect->setActive(false);
    }
    snowfall(true);
}

void WindSnowTrigger::onTriggerExit(eng::Component& other) {
    if (GameData::isFail || !isOnLayer(other, Layer::MOTOR)) return;
    Motor* m = levelobject::motor(hubOf(*this));
    eng::Rigidbody* body = m ? m->motorRigidbody.get() : nullptr;
    if (!body) return;
    const bool forwards = body->velocity().z >= 0.f;
    // Forwards out of the start gives true == true and backwards out of the end false == false,
    // both on; the two mixed cases switch off. A standstill counts as forwards.
    if (forwards == isTriggerStart) snowStart();
    else snowEnd();
}

void WindSnowTrigger::update() {
    if (!isStart || GameData::isFail) return;
    Controler* hub = hubOf(*this);
    CT_Biker* rider = hub ? hub->ct_biker.get() : nullptr;
    Biker* biker = rider ? rider->myBiker.get() : nullptr;
    eng::Transform* root = biker ? biker->root.get() : nullptr;
    if (!root || !particle) return;
    // Positive z is ahead of the rider, so a head wind places the effect at +6 and a tail wind at
    // -6.
    const float ahead = isNegativeDirectionSnowWind ? EFFECT_AHEAD : -EFFECT_AHEAD;
    particle->transform().setPosition(root->position() + glm::vec3(0.f, EFFECT_UP, ahead));
}

void WindSnowTrigger::fixedUpdate() {
    // The start alone pushes, so that a zone pushes once per step.
    if (!isStart || GameData::isFail || !isTriggerStart) return;
    Motor* m = levelobject::motor(hubOf(*this));
    // Scaling by mass keeps the pull alike for light and heavy motorcycles: a force of -5 with a
    // motorAllMass of 200 pushes with -1000.
    if (eng::Rigidbody* body = m ? m->motorRigidbody.get() : nullptr) body->addForce({0.f, 0.f, force * m->motorAllMass});
}

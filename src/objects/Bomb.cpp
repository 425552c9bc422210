/*
 * Turns the first qualifying collision into an explosion. The effect is fetched in start and shown
 * later; onCollisionEnter sorts the other object by layer, and explode sets isTrigger, which makes
 * later collisions return at once. A hit by the motorcycle or the rider also goes through bomb to
 * Motor_Biker, reached by way of controler; a null link on that path skips the throw but not the
 * explosion.
 */
#include "objects/Bomb.h"

#include "core/Layer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "objects/LevelObject.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor_Biker.h"
#include "vehicle/RideRandom.h"

void Bomb::start() { bomeParticle = levelobject::effect(EXPLOSION, transform()); }

void Bomb::explode() {
    isTrigger = true;
    if (bomeParticle) {
        bomeParticle->setActive(true);
        for (auto* ps : bomeParticle->getComponentsInChildren<eng::ParticleSystem>(true)) ps->play();
    }
    // The string has to match the operation registered in the header. Only the mesh is hidden
    // below, while the effect runs on for this one second.
    invoke("particleStop", 1.f);
    if (auto* r = gameObject().getComponent<eng::MeshRenderer>()) r->setEnabled(false);
    levelobject::playSound(controler.get(), Audio::STATE_AUDIO_NAME::UI_BOMB);
}

void Bomb::onCollisionEnter(const eng::Collision& c) {
    const eng::GameObject* other = c.gameObject.get();
    if (isTrigger || !other) return;
    const bool motor = levelobject::onLayer(*other, Layer::MOTOR);
    if (motor || levelobject::onLayer(*other, Layer::BIKER)) {
        explode();
        bomb(motor ? 0 : 1);
    } else if (levelobject::onLayer(*other, Layer::MOVE_OBJ)) {
        explode();
        // The ride's own sequence, so that a replay throws the block the same way.
        if (auto* rb = c.rigidbody ? dynamic_cast<eng::Rigidbody*>(c.rigidbody.get()) : nullptr) {
            // Drawn before the forward speed: swapping the two draws would give a replay different
            // values.
            const float up = RideRandom::uniform(6.f, 8.f);
            rb->setVelocity({0.f, up, RideRandom::uniform(2.f, 5.f)});
        }
    }
}

void Bomb::bomb(int index) {
    CT_Motor* controls = controler ? controler->ct_motor.get() : nullptr;
    if (Motor_Biker* link = controls ? controls->motorBiker.get() : nullptr) link->explosion(index);
}

void Bomb::particleStop() {
    if (!bomeParticle) return;
    for (auto* ps : bomeParticle->getComponentsInChildren<eng::ParticleSystem>(true)) ps->stop();
}

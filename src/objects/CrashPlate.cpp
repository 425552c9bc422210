/*
 * Breaks a plate in two stages. onCollisionEnter records the first accepted hit and its time;
 * lateFixedUpdate waits for the delay, then hides the plate, turns off its colliders and plays
 * both effects. isTrigger keeps later hits from restarting the wait, and isOk makes the break
 * happen once.
 */
#include "objects/CrashPlate.h"

#include "core/Layer.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "objects/LevelObject.h"

void CrashPlate::start() {
    particle = levelobject::effect(BREAK_EFFECT, transform());
    particleYancheng = levelobject::effect(SMOKE_EFFECT, transform());
}

void CrashPlate::onCollisionEnter(const eng::Collision& c) {
    const eng::GameObject* other = c.gameObject.get();
    if (isTrigger || !other) return;
    if (!levelobject::onLayer(*other, Layer::MOTOR) && !levelobject::onLayer(*other, Layer::MOVE_OBJ)) return;
    isTrigger = true;
    triggerStartTime = eng::Time::time;
}

void CrashPlate::lateFixedUpdate() {
    // The delay has to be exceeded, not just reached: a hit at 10.0 s breaks the plate on the
    // first step later than 10.3 s.
    if (!isTrigger || isOk || eng::Time::time - triggerStartTime <= BREAK_DELAY) return;
    levelobject::playSound(controler.get(), Audio::STATE_AUDIO_NAME::UI_CRASH_PLATE);
    isOk = true;
    for (auto* r : gameObject().getComponents<eng::MeshRenderer>()) r->setEnabled(false);
    for (auto* col : gameObject().getComponents<eng::Collider>()) col->setEnabled(false);
    for (auto& fx : {particle, particleYancheng}) {
        if (!fx) continue;
        // The effects stay where the plate was, whatever holds them.
        fx->transform().setParent(transform().parent());
        fx->setActive(true);
        for (auto* ps : fx->getComponentsInChildren<eng::ParticleSystem>(true)) {
            // Set before play, so that each effect runs through once and ends.
            ps->settings.looping = false;
            ps->play();
        }
    }
}

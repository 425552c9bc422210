/*
 * Plays a lift's clip when a motor-layer contact finds the front wheel level with or past the lift
 * along z. createLiftTrigger has to run first, because it supplies the hub, the clip choice and
 * the animation. Contacts start a run through liftStart, while lateFixedUpdate looks up the front
 * wheel and closes the run through endRun. Running lifts share GameData::liftCount, so the common
 * sound lasts until the last one ends.
 */
#include "objects/Lift.h"

#include <cmath>

#include "core/Layer.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "objects/LevelObject.h"
#include "objects/RecordParameters.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

void Lift::createLiftTrigger(Controler* hub, int d, const std::string& recordName) {
    controler = hub;
    dir = d;
    // Only these two directions build their clip here; for 0 and 1 the animation must already hold
    // it. dir also indexes CLIPS, so it has to stay within 0 to 3.
    if (dir == 2 || dir == 3) {
        // Read raw so that a written -1 counts as a length instead of falling back to the default.
        // A length of -20 gives a time of 20 / 10 * 4 = 8.
        length = RecordParameters(recordName).raw(1, length);
        // A lift that runs backwards along z takes as long as one running forwards.
        time = std::abs(length) / 10.f * 4.f;
        auto* anim = gameObject().getComponent<eng::Animation>();
        if (!anim) anim = &gameObject().addComponent<eng::Animation>();
        anim->playAutomatically = false;
        auto clip = std::make_shared<eng::AnimationClip>(CLIPS[dir]);
        const glm::vec3 p = transform().localPosition();
        const bool alongZ = dir == 2;
        const float from = alongZ ? p.z : p.y;
        clip->setCurve("", "Transform", alongZ ? "localPosition.z" : "localPosition.y",
                       Func::getCurve(time, from, from + length, 1.f));
        anim->addClip(clip, CLIPS[dir]);
    }
    liftAnimation = gameObject().getComponentInParent<eng::Animation>();
}

void Lift::onCollisionEnter(const eng::Collision& c) {
    if (c.gameObject && levelobject::onLayer(*c.gameObject, Layer::MOTOR)) liftStart();
}

void Lift::onCollisionStay(const eng::Collision& c) {
    if (c.gameObject && levelobject::onLayer(*c.gameObject, Layer::MOTOR)) liftStart();
}

void Lift::liftStart() {
    eng::Animation* anim = liftAnimation.get();
    // A contact that comes too early is not lost: the stay contacts ask again until the wheel has
    // passed the lift's z.
    if (!anim || anim->isPlaying() || !frontWheel || frontWheel->position().z < transform().position().z) return;
    levelobject::playSound(controler.get(), Audio::STATE_AUDIO_NAME::UI_LIFT);
    // A motorcycle still on the deck when the clip ends starts the next run before this one
    // has ended (the late fixed update comes after the physics step): it is counted once.
    if (!isStart) ++GameData::liftCount;
    isStart = true;
    anim->play(CLIPS[dir]);
}

void Lift::endRun() {
    isStart = false;
    // With two lifts running, the first to end takes the count from 2 to 1 and the sound goes on;
    // the second brings it to 0 and stops it.
    if (--GameData::liftCount <= 0) levelobject::stopSound(controler.get(), Audio::STATE_AUDIO_NAME::UI_LIFT);
}

void Lift::lateFixedUpdate() {
    if (levelobject::raceOver()) levelobject::stopSound(controler.get(), Audio::STATE_AUDIO_NAME::UI_LIFT);
    Motor* motor = levelobject::motor(controler.get());
    // Retried each step until a motorcycle is there; liftStart refuses to run before that.
    if (!frontWheel && motor) frontWheel = motor->frontWheelTransform;
    if (!isStart) return;
    // After a fail the distance no longer counts, so the run lasts until its clip stops.
    const bool away = !GameData::isFail && motor && motor->motorRigidbody &&
                      std::abs(transform().position().z - motor->motorRigidbody->transform().position().z) > REACH;
    eng::Animation* anim = liftAnimation.get();
    if (away || !anim || !anim->isPlaying()) endRun();
}

/*
 * Runs the crash of rider and motorcycle and the collision layers around it. phyInit stops the two
 * from colliding for the ride; breakUp marks the failure once, ends the controls, starts the
 * sounds and screens, and schedules phyReset to let them collide again. explosion picks velocities
 * first and then calls breakUp, after which lateFixedUpdate drives the bodies until the time is
 * up. Pointers taken from the hub are checked before use, so an absent part is skipped.
 */
#include "vehicle/Motor_Biker.h"

#include "audio/Audio.h"
#include "audio/CT_Audio.h"
#include "camera/FollowMotor.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/Layer.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "screens/race/DieClickUI.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/RideRandom.h"

namespace {

struct Throw {
    glm::vec3 bikerLow, bikerHigh, motorLow, motorHigh;
};
// Rider and motorcycle velocities of the four explosion throws, each component drawn between
// its low and high value.
constexpr Throw kThrows[4] = {
    {{0, 6, 6}, {0, 8, 6}, {1, 1, 1}, {1, 2, 2}},
    {{0, 6, -4}, {0, 8, -3}, {0, 2, 4}, {0, 4, 6}},
    {{0, 8, -1}, {0, 10, -1}, {0, 1, 4}, {0, 2, 6}},
    {{0, 8, 2}, {0, 10, 2}, {1, 0, 1}, {1, 1, 2}},
};

glm::vec3 draw(const glm::vec3& lo, const glm::vec3& hi) {
    return {RideRandom::uniform(lo.x, hi.x), RideRandom::uniform(lo.y, hi.y), RideRandom::uniform(lo.z, hi.z)};
}

CT_Motor* controlsOf(const Controler* h) { return h ? h->ct_motor.get() : nullptr; }

Motor* motorOf(const Controler* h) {
    CT_Motor* c = controlsOf(h);
    return c ? c->myMotor.get() : nullptr;
}

eng::Rigidbody* riderRoot(const Controler* h) {
    CT_Biker* rider = h ? h->ct_biker.get() : nullptr;
    Biker* b = rider ? rider->myBiker.get() : nullptr;
    eng::Transform* root = b ? b->root.get() : nullptr;
    return root ? root->gameObject().getComponent<eng::Rigidbody>() : nullptr;
}

}  // namespace

void Motor_Biker::phyInit() {
    eng::PhysicsWorld* world = eng::PhysicsWorld::current();
    if (!world) return;
    int motor = eng::Layers::nameToLayer(Layer::MOTOR);
    int biker = eng::Layers::nameToLayer(Layer::BIKER);
    int fallback = eng::Layers::nameToLayer("Default");
    if (motor < 0 || biker < 0) return;
    world->ignoreLayerCollision(motor, biker, true);
    world->ignoreLayerCollision(motor, motor, true);
    // Explicitly keeps the rider colliding with the default layer; the other pairs set here are
    // switched off.
    if (fallback >= 0) world->ignoreLayerCollision(fallback, biker, false);
    world->ignoreLayerCollision(biker, biker, true);
}

// Restores only the pair of motorcycle and rider; each layer still ignores itself. breakUp invokes
// this by name, so the string there and the registered operation must match it.
void Motor_Biker::phyReset() {
    eng::PhysicsWorld* world = eng::PhysicsWorld::current();
    int motor = eng::Layers::nameToLayer(Layer::MOTOR);
    int biker = eng::Layers::nameToLayer(Layer::BIKER);
    if (world && motor >= 0 && biker >= 0) world->ignoreLayerCollision(motor, biker, false);
}

void Motor_Biker::create() {
    phyInit();
    Controler* h = controler.get();
    CT_Motor* controls = controlsOf(h);
    eng::GameObject* motorParent = controls ? controls->motorParent.get() : nullptr;
    if (!motorParent) return;
    glm::vec3 start = GamingStorageData::checkPointStartPosition;
    motorParent->transform().setPosition(start);
    // The rider is built at the level start; it starts with its motorcycle.
    CT_Biker* rider = h ? h->ct_biker.get() : nullptr;
    // A rider parent below the motorcycle's parent has already moved with it, so only a separate
    // one is placed.
    if (eng::GameObject* bikerParent = rider ? rider->bikerParent.get() : nullptr)
        if (!bikerParent->transform().isChildOf(motorParent->transform())) bikerParent->transform().setPosition(start);
}

void Motor_Biker::reset() {
    isExplosion = false;
    phyInit();
    // Drops a phyReset still pending from the last crash, which would otherwise make rider and
    // motorcycle collide during the new attempt.
    cancelInvoke();
}

void Motor_Biker::breakUp() {
    // Later calls during the same failure return here, so the retry is counted and the screens are
    // started once.
    if (GameData::isFail) return;
    GameData::isFail = true;
    Controler* h = controler.get();
    Audio* audio = h ? h->myAudio.get() : nullptr;
    if (audio) audio->fail();
    Motor* m = motorOf(h);
    // In the teaching level the count stops one short of the motorcycle's allowance: with an
    // allowance of 3 it goes from 0 to 1 to 2 and stays there.
    if (!GameData::isTeach) ++GamingStorageData::retryCount;
    else if (m && GamingStorageData::retryCount <= m->retryCount - 2) ++GamingStorageData::retryCount;

    if (CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr) pose->over();
    if (CT_Motor* controls = controlsOf(h)) controls->over();
    if (audio) audio->playSound(Audio::STATE_AUDIO_NAME::UI_PERSON_DIE);
    if (m) {
        // The single crash body is preferred when it exists; otherwise the frame takes the roll.
        eng::Rigidbody* body = m->motorAllRigidbody ? m->motorAllRigidbody.get() : m->motorRigidbody.get();
        if (body) body->addTorque({0.f, 0.f, m->motorAllMass * CRASH_ROLL}, eng::ForceMode::Force);
    }
    // explosion sets its flag before calling breakUp, so a crash caused by an explosion leaves the
    // two layers apart.
    if (!isExplosion) invoke("phyReset", LAYERS_BACK_DELAY);
    if (GameData::isOver) return;

    if (GamingDisplayUI* hud = h ? h->gamingDisplayUI.get() : nullptr) {
        hud->grayDisplay();
        hud->dieAddDisplay();
    }
    if (DieClickUI* die = h ? h->dieClickUI.get() : nullptr) die->dieStartUI();
    if (GamingClickUI* click = h ? h->gamingClickUI.get() : nullptr) click->over();
    if (CT_Audio* sound = h ? h->ct_audio.get() : nullptr) {
        sound->playSound(CT_Audio::STATE_AUDIO_NAME::FAIL_ENVIRONMENT);
        sound->playSound(CT_Audio::STATE_AUDIO_NAME::BOY_HIT);
    }
    if (FollowMotor* camera = h ? h->followMotor.get() : nullptr) camera->die();
}

void Motor_Biker::explosion(int mode) {
    if (isExplosion) return;
    isExplosion = true;
    explosionStartTime = eng::Time::time;
    // Must be chosen before breakUp, which sets isFail. After a failure, mode 0 moves the
    // motorcycle alone and other modes the rider alone. Before one, mode 3 gives index 3, which
    // moves neither, and other modes move both.
    explosionIndex = GameData::isFail ? (mode != 0 ? 1 : 0) : (mode == 3 ? 3 : 2);
    // The remainder keeps the index within the four throws even if the draw returns exactly 4.
    const Throw& t = kThrows[static_cast<int>(RideRandom::uniform(0.f, 4.f)) % 4];
    explosionBikerVel = draw(t.bikerLow, t.bikerHigh);
    explosionMotorVel = draw(t.motorLow, t.motorHigh);
    breakUp();
}

void Motor_Biker::lateFixedUpdate() {
    if (!isExplosion) return;
    if (eng::Time::time - explosionStartTime >= EXPLOSION_TIME) {
        isExplosion = false;
        return;
    }
    Controler* h = controler.get();
    bool moveMotor = explosionIndex == 0 || explosionIndex == 2;
    bool moveRider = explosionIndex == 1 || explosionIndex == 2;
    Motor* m = motorOf(h);
    // The velocity is set anew on each call, overriding what gravity and contacts did to it, until
    // EXPLOSION_TIME has passed. The motorcycle is driven only through its single crash body.
    if (eng::Rigidbody* whole = m ? m->motorAllRigidbody.get() : nullptr; whole && moveMotor)
        whole->setVelocity(explosionMotorVel);
    if (eng::Rigidbody* rider = riderRoot(h); rider && moveRider) rider->setVelocity(explosionBikerVel);
}

/*
 * Drives a hinged drum that turns while the motorcycle is near. buildBucket sets up the body, the
 * hinge and the spin numbers; fixedUpdate then applies torque within dis along z and makes the
 * body kinematic again beyond it. An index of 0 or less is ready to spin from the start, index 1
 * waits for a touch to call setRotate, and from 2 up a touch merely frees the body. Drums within
 * reach are counted in the shared GameData::rollCount.
 */
#include "objects/RotateBucket.h"

#include "core/Layer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "objects/LevelObject.h"
#include "level/TextSplit.h"
#include "objects/RecordParameters.h"
#include "vehicle/Motor.h"
#include "vehicle/RideRandom.h"

void RotateBucket::start() {
    // The ride's own sequence: a replayed track must meet the drum at the same reach.
    dis = RideRandom::uniform(20.f, 30.f);
}

void RotateBucket::buildBucket(const std::string& name, Motor* motor, int idx) {
    isMu = contains(name, "cf-gtb") || contains(name, "cf-gtab");
    if (contains(name, "cf-hqa"))
        if (auto* mc = gameObject().getComponent<eng::MeshCollider>()) mc->setConvex(true);
    myMotor = motor;
    index = idx;
    isRotate = index <= 0;
    const int layer = eng::Layers::nameToLayer(Layer::ROTATE_BUCKET);
    if (layer >= 0) {
        gameObject().setLayer(layer);
        for (eng::Collider* c : gameObject().getComponentsInChildren<eng::Collider>(true)) c->gameObject().setLayer(layer);
    }
    RecordParameters p(name);
    // Both numbers are needed: a name with only one leaves speed and dir at 0, which means no
    // torque. raw keeps a dir of -1, which reverses the spin.
    if (p.count() >= 2) {
        speed = p.raw(1, 0.f);
        dir = p.raw(2, 0.f);
    }
    unsigned lock = levelobject::PLANE_LOCK;
    // This test comes first and also matches "cf-hqa"; these drums may tilt about z as well as
    // turn about x.
    if (contains(name, "cf-hq")) lock = eng::RigidbodyConstraints::FreezePositionX | eng::RigidbodyConstraints::FreezeRotationY;
    else if (contains(name, "cf-gtb") || contains(name, "cf-yh")) lock = eng::RigidbodyConstraints::FreezePositionX;
    eng::Rigidbody& body = levelobject::kinematicBody(gameObject(), index < 2 ? 100.f : 10.f, lock);
    // speed serves here as the cap on the spin too, so it must be read from the name before this
    // point. Higher indexes get drag instead of a cap.
    if (index < 2) body.setMaxAngularVelocity(speed);
    else body.setAngularDrag(1.5f);
    rigid = &body;
    // No limit is passed, so the hinge turns freely.
    rigidBodyDingdian = &levelobject::hinge(gameObject(), body, 5.f);
}

void RotateBucket::onCollisionEnter(const eng::Collision& c) {
    const eng::GameObject* other = c.gameObject.get();
    if (!other || !rigid || !levelobject::onLayer(*other, Layer::MOTOR)) return;
    // The name must match the operation registered in the header. The spin begins only after the
    // 0.3 delay, when fixedUpdate finds isRotate set.
    if (index == 1) invoke("setRotate", 0.3f);
    else if (rigid->isKinematic()) rigid->setIsKinematic(false);
}

void RotateBucket::fixedUpdate() {
    using S = Audio::STATE_AUDIO_NAME;
    if (GameData::isFail) {
        levelobject::stopSound(controler.get(), S::UI_ROLL_MU);
        return;
    }
    Motor* motor = myMotor.get();
    if (!isRotate || !rigid || !motor || !motor->motorRigidbody) return;
    const float dz = std::abs(transform().position().z - motor->motorRigidbody->transform().position().z);
    if (dz < dis) {
        if (rigid->isKinematic()) rigid->setIsKinematic(false);
        // Scaling by mass makes heavy and light drums respond alike. With dir 1, speed 6 and mass
        // 100 the impulse is 1 * 6 * -9 * 100 = -5400 about x, so a positive dir turns negatively.
        rigid->addTorque({dir * speed * TORQUE_FACTOR * rigid->mass(), 0.f, 0.f}, eng::ForceMode::Impulse);
        // The flag lets a drum add itself to the count once per approach, although this runs every
        // physics step.
        if (!isAudio) {
            isAudio = true;
            ++GameData::rollCount;
            levelobject::playSound(controler.get(), isMu ? S::UI_ROLL_MU : S::UI_ROLL_TIE);
        }
    } else {
        if (!rigid->isKinematic()) rigid->setIsKinematic(true);
        // Only a drum that was counted in may count itself out, so one that was never in reach
        // leaves the total alone.
        if (isAudio && --GameData::rollCount <= 0) levelobject::stopSound(controler.get(), S::UI_ROLL_MU);
        isAudio = false;
    }
}

/*
 * Holds a weight still above a tipping plate, lets it fall once the plate has been touched, and
 * turns its impact into a push on the motorcycle. createHeavyObj has to run first, and
 * jointRotatePlate has to be set from outside, since fixedUpdate does nothing without a plate.
 * From then on fixedUpdate decides the release, onCollisionEnter picks the wheel that launches,
 * and addForce works out the push.
 */
#include "objects/TriggerBucket_heavyObj.h"

#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "objects/JointMoveObj.h"
#include "objects/LevelObject.h"
#include "objects/RecordParameters.h"
#include "vehicle/Motor.h"
#include "vehicle/Wheel.h"

void TriggerBucket_heavyObj::createHeavyObj(float mass, Controler& hub, const std::string& recordName) {
    controler = &hub;
    myMotor = levelobject::motor(&hub);
    // The body starts kinematic, and fixedUpdate reads that state as "not released yet", so making
    // it dynamic elsewhere would cancel the release.
    heavyObjRigidbody = &levelobject::kinematicBody(gameObject(), mass, levelobject::PLANE_LOCK);
    heavyObjRigidbody->setUseGravity(true);
    levelobject::meshColliderFromRenderer(gameObject()).setConvex(true);
    RecordParameters p(recordName);
    maxForce = p.get(1, 2700.f);
    diff = p.get(2, 10.f);
}

// Gives 0 without a plate or renderer. The launch window in onCollisionEnter is then empty, so no
// wheel can launch.
float TriggerBucket_heavyObj::plateHalfLength() const {
    const JointMoveObj* plate = jointRotatePlate.get();
    const auto* r = plate ? plate->gameObject().getComponent<eng::MeshRenderer>() : nullptr;
    return r ? r->worldBounds().size().z * 0.5f : 0.f;
}

bool TriggerBucket_heavyObj::plateBeforeWeight() const {
    return jointRotatePlate && jointRotatePlate->transform().position().z < transform().position().z;
}

void TriggerBucket_heavyObj::fixedUpdate() {
    JointMoveObj* plate = jointRotatePlate.get();
    Motor* motor = myMotor.get();
    eng::Rigidbody* weight = heavyObjRigidbody.get();
    if (GameData::isFail || !plate || !plate->isContact || !weight || !weight->isKinematic()) return;
    if (plateBeforeWeight()) {
        if (!motor || !motor->motorRigidbody) return;
        // Positive while the motorcycle is still short of the plate's centre. With a half length
        // of 3 the weight waits until this drops below 2.3.
        const float ahead = plate->transform().position().z - motor->motorRigidbody->transform().position().z;
        if (ahead >= plateHalfLength() - 0.7f) return;
    }
    weight->setIsKinematic(false);
    weight->setVelocity({0.f, RELEASE_SPEED, 0.f});
}

void TriggerBucket_heavyObj::onCollisionEnter(const eng::Collision& c) {
    const eng::GameObject* other = c.gameObject.get();
    if (isTrigger || GameData::isFail || !other || other->name().find("cf-ttd") == std::string::npos) return;
    levelobject::playSound(controler.get(), Audio::STATE_AUDIO_NAME::MOTOR_DROP);
    // Set before the wheels are looked at, so the first impact uses up the launch even when no
    // wheel is on the plate.
    isTrigger = true;
    Motor* motor = myMotor.get();
    const JointMoveObj* plate = jointRotatePlate.get();
    if (!motor || !plate) return;
    const float pz = plate->transform().position().z, half = plateHalfLength();
    auto launching = [&](const eng::Ref<Wheel>& w) {
        if (!w || !w->isContact) return false;
        const float z = w->transform().position().z;
        return z > pz - half + 0.2f && z < pz + half;
    };
    // The front wheel has precedence, and one impact gives at most one push.
    if (launching(motor->frontWheel)) addForce(motor->frontWheel->normal);
    else if (launching(motor->backWheel)) addForce(motor->backWheel->normal);
}

void TriggerBucket_heavyObj::addForce(const glm::vec3& n) {
    Motor* motor = myMotor.get();
    const JointMoveObj* plate = jointRotatePlate.get();
    eng::Rigidbody* body = motor ? motor->motorRigidbody.get() : nullptr;
    if (!body || !plate) return;
    const float pz = plate->transform().position().z, mz = body->transform().position().z;
    glm::vec3 force(0.f);
    if (plateBeforeWeight() && pz - mz > 2.f) {
        const float d = pz - mz;
        // With d = 4, n.y = 1 and the default settings the strength is 2700 - 40 = 2660, giving
        // 2660 upwards and 0.6 * 2660 = 1596 forwards.
        force = glm::vec3(0.f, n.y, (d - 2.f) * 0.05f + 0.5f) * (maxForce - d * diff);
    } else if (!plateBeforeWeight() && mz - pz > 2.f) {
        const float d = mz - pz;
        force = glm::vec3(0.f, n.y + 0.1f, -1.1f) * (maxForce - d * diff);
    } else {
        return;
    }
    body->addForce(force);
    GameData::isHeavyObj = true;
    // The operation is found by its name, so the string must match the one registered in the
    // header.
    invoke("setHeavyObj", HEAVY_TIME);
}

void TriggerBucket_heavyObj::setHeavyObj() { GameData::isHeavyObj = false; }

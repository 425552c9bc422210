/*
 * Keeps a block kinematic and weightless until a touch or its MoveObjTrigger lets it drop. Both
 * createMoveTrigger forms read the record name before rigidBodyInit, because the body takes its
 * mass from there. Contacts pass through touchedBy, which decides whether they count; then an
 * ordinary block is released at once, while a staying block times the touch first.
 */
#include "objects/MoveObj.h"

#include "core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "objects/LevelObject.h"
#include "objects/MoveObjTrigger.h"
#include "level/TextSplit.h"
#include "objects/RecordParameters.h"

void MoveObj::rigidBodyInit(const std::string& recordName) {
    // A "cf-xzb" block has only its x position frozen and can tumble about every axis; the others
    // turn about x alone.
    levelobject::kinematicBody(gameObject(), mass,
                               contains(recordName, "cf-xzb") ? eng::RigidbodyConstraints::FreezePositionX : levelobject::PLANE_LOCK);
    const int layer = eng::Layers::nameToLayer(Layer::MOVE_OBJ);
    if (layer >= 0) gameObject().setLayer(layer);
}

void MoveObj::createMoveTrigger(const std::string& recordName) {
    mass = RecordParameters(recordName).get(1, 4.f);
    rigidBodyInit(recordName);
}

void MoveObj::createMoveTrigger(const eng::GameObject& triggerTemplate, const std::string& recordName, int index) {
    RecordParameters p(recordName);
    mass = p.get(1, 65.f);
    min = p.get(2, -100.f);
    max = p.get(3, 100.f);
    // The default depends on the kind of block. Since get treats -1 as missing, a written -1 also
    // ends up as this default.
    distance = p.get(4, contains(recordName, "cf-gte") ? -6.5f : -10.f);
    speed = p.get(5, 1.f);
    rigidBodyInit(recordName);
    if (index == 0) createFireBucket();
    eng::Transform* parent = transform().parent();
    // The trigger goes under the block's parent, not under the block, so it stays put when the
    // block falls.
    eng::GameObject& copy = gameObject().scene().instantiate(triggerTemplate, parent);
    copy.setName(gameObject().name() + "_trigger");
    auto& trig = copy.addComponent<MoveObjTrigger>();
    trig.moveObj = this;
    // The offset is added to the world position: a block at z 50 with distance -10 gets its
    // trigger at z 40.
    trig.createTrigger(transform().position() + glm::vec3(0.f, 0.f, distance), min, max);
    moveObjTrigger = &trig;
}

void MoveObj::createFireBucket() {
    if (GameData::isSmallScreen) return;
    levelobject::effect(FIRE_EFFECT, transform(), true);
}

// Unlike the trigger's way of releasing, this gives no upward velocity, so speed has no effect on
// a block dropped by touch.
void MoveObj::release() {
    if (auto* rb = gameObject().getComponent<eng::Rigidbody>()) {
        rb->setIsKinematic(false);
        rb->setUseGravity(true);
    }
}

bool MoveObj::touchedBy(const eng::Collision& c) const {
    eng::GameObject* other = c.gameObject.get();
    if (!other) return false;
    if (levelobject::onLayer(*other, Layer::MOTOR)) return !levelobject::raceOver();
    if (!levelobject::onLayer(*other, Layer::MOVE_OBJ)) return false;
    const auto* otherBlock = other->getComponentInParent<MoveObj>();
    const auto* otherBody = other->getComponentInParent<eng::Rigidbody>();
    // Only a block that is already loose can knock this one free; kinematic neighbours that merely
    // touch do not set each other off.
    if (!otherBlock || !otherBody || otherBody->isKinematic()) return false;
    // Two blocks of a row fall side by side without knocking each other.
    return !(contains(gameObject().name(), "cf-xza") && contains(otherBlock->gameObject().name(), "cf-xza"));
}

void MoveObj::onCollisionEnter(const eng::Collision& c) {
    auto* rb = gameObject().getComponent<eng::Rigidbody>();
    if (!rb || !touchedBy(c)) return;
    // A new contact restarts the clock, and onCollisionStay does the release. With stayTime 0.5, a
    // touch at 10.0 drops the block at the first stay contact after 10.5.
    if (isStay) startTime = eng::Time::time;
    else if (!rb->useGravity()) release();
}

void MoveObj::onCollisionStay(const eng::Collision& c) {
    auto* rb = gameObject().getComponent<eng::Rigidbody>();
    if (!rb || !isStay || levelobject::raceOver() || !touchedBy(c)) return;
    // Gravity doubles as the mark of a released block, so the release is not repeated.
    if (eng::Time::time - startTime > stayTime && !rb->useGravity()) release();
}

/*
 * Tracks what a motorcycle wheel touches and frees the wheel when level geometry holds it. The
 * collision callbacks write the contact flags, normal and point and choose the collider's material
 * from the object touched; contacts with an object named "...Trigger..." are ignored. Each physics
 * step then compares the wheel's speed with the distance it moved, and when the two disagree for
 * too long or too often the wheel goes back to its marker on the motorcycle.
 */
#include "vehicle/Wheel.h"

#include <cmath>

#include "core/Controler.h"
#include "core/GameData.h"
#include "screens/race/TeachUI.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace {
constexpr float kTeachNitroTipZ = 114.f;

bool isTriggerName(const eng::Collision& c) {
    eng::GameObject* go = c.gameObject.get();
    return go && go->name().find("Trigger") != std::string::npos;
}

bool namedGround(const eng::GameObject& go) {
    if (go.name() == Wheel::GROUND_NAME) return true;
    eng::Transform* parent = go.transform().parent();
    return parent && parent->gameObject().name() == Wheel::GROUND_NAME;
}
}  // namespace

// A larger coefficient brakes more weakly: 10 gives a drag of 30 / 10 + 5 = 8, 30 gives 6.
void Wheel::freezeRotation() {
    Motor* m = myMotor.get();
    if (auto* rb = wheelRigidbody.get(); rb && m)
        rb->setAngularDrag(BRAKE_DRAG_SCALE / m->brakeSlowDownSpeedCoefficient + BRAKE_DRAG_BASE);
}

// Undoes freezeRotation, whatever the name suggests: the drag drops back to 0.05.
void Wheel::lockFreezeRotation() {
    if (auto* rb = wheelRigidbody.get()) rb->setAngularDrag(FREE_DRAG);
}

// Adds its flag to the constraints already set, so allowRotation can take away that one alone.
void Wheel::unAllowRotatioin() {
    if (auto* rb = wheelRigidbody.get()) rb->setConstraints(rb->constraints() | eng::RigidbodyConstraints::FreezeRotationX);
}

void Wheel::allowRotation() {
    if (auto* rb = wheelRigidbody.get()) rb->setConstraints(rb->constraints() & ~eng::RigidbodyConstraints::FreezeRotationX);
}

void Wheel::inNormal() {
    if (auto* c = sphereCollider.get()) c->setSharedMaterial(iceMaterial ? iceMaterial : backWheelNormalPhyMaterial);
}

// The tyres' own materials combine by their maximum and so would out-grip any ground: on ice
// the wheel rides on the ice's material instead, until it touches something else.
void Wheel::touchSurface(const eng::Collision& c) {
    eng::GameObject* other = c.gameObject.get();
    auto* touched = dynamic_cast<eng::Collider*>(c.collider.get());
    std::shared_ptr<eng::PhysicMaterial> ice;
    if (other && touched && other->name().find(ICE_NAME) != std::string::npos) ice = touched->sharedMaterial();
    // Off the ice both pointers are empty, so this returns there too, and the collider changes
    // material only when the ice does.
    if (ice == iceMaterial) return;
    iceMaterial = ice;
    if (auto* sc = sphereCollider.get()) sc->setSharedMaterial(ice ? ice : isBack ? backWheelNormalPhyMaterial : frontWheelNormalPhyMaterial);
}

void Wheel::storeContact(const eng::Collision& c) {
    if (c.contacts.empty()) return;
    normal = c.contacts.front().normal;
    point = c.contacts.front().point;
}

void Wheel::onCollisionEnter(const eng::Collision& c) {
    if (isTriggerName(c)) return;
    eng::GameObject* other = c.gameObject.get();
    ++collisionCount;
    dropMaterial = other ? other->name() : std::string();
    // Changes the material object itself, so every holder of this pointer gets the new grip.
    if (backWheelNormalPhyMaterial)
        backWheelNormalPhyMaterial->staticFriction =
            dropMaterial.find("min") != std::string::npos ? FRICTION_ON_MIN : FRICTION_NORMAL;
    // onCollisionExit leaves this flag as it is: in the air it still tells about the last object
    // touched.
    isOnGround = other && namedGround(*other);
    touchSurface(c);
    oldIsContact = false;
    isContact = true;
    Motor* m = myMotor.get();
    CT_Motor* controls = m ? m->ct_motor.get() : nullptr;
    // Without isDeAccrate the normal and point keep their old values until the first
    // onCollisionStay.
    if (controls && controls->isDeAccrate) storeContact(c);

    if (!isBack || !GameData::isTeach || !m) return;
    Controler* h = m->hub();
    TeachUI* teach = h ? h->teachUI.get() : nullptr;
    eng::Rigidbody* body = m->motorRigidbody.get();
    if (teach && body && teach->myState == TeachUI::STATE::TitlToNitroTips && !teach->isFirstDropGround &&
        body->position().z > kTeachNitroTipZ) {
        teach->isFirstDropGround = true;
        teach->NitroTipsStart();
    }
}

void Wheel::onCollisionStay(const eng::Collision& c) {
    if (isTriggerName(c)) return;
    isContact = true;
    storeContact(c);
}

void Wheel::onCollisionExit(const eng::Collision& c) {
    if (isTriggerName(c)) return;
    collisionCount = 0;
    oldIsContact = true;
    isContact = false;
    dropMaterial.clear();
}

void Wheel::putBack() {
    Motor* m = myMotor.get();
    eng::Rigidbody* rb = wheelRigidbody.get();
    eng::Transform* marker = m ? (isBack ? m->backWheelTransform.get() : m->frontWheelTransform.get()) : nullptr;
    if (!rb || !marker) return;
    rb->setPosition(marker->position());
    rb->setRotation(marker->rotation());
    rb->setVelocity(glm::vec3(0.f));
    rb->setAngularVelocity(glm::vec3(0.f));
}

void Wheel::fixedUpdate() {
    eng::Rigidbody* rb = wheelRigidbody.get();
    if (!rb || GameData::isOver || GameData::isFail) return;
    glm::vec3 v = rb->velocity();
    glm::vec3 p = rb->position();
    // At 8 units a second and 50 steps a second a free wheel moves 0.16 a step, over five times
    // STUCK_MOVE. Sideways motion (x) is not looked at.
    bool fast = std::abs(v.y) > STUCK_SPEED || std::abs(v.z) > STUCK_SPEED;
    bool still = std::abs(p.y - oldPosition.y) < STUCK_MOVE && std::abs(p.z - oldPosition.z) < STUCK_MOVE;
    if (fast && still) {
        // The fourth stuck step in a row is the first to put the wheel back.
        if (++isTruckCount > STUCK_STEPS) putBack();
    } else if (isTruckCount > 0) {
        isTruckCount = 0;
        ++isTruckAddCount;
        // The window runs from the first spell and later ones don't extend it; the third spell
        // inside it puts the wheel back.
        if (!isInvoking("clearTruckAddCount")) invoke("clearTruckAddCount", STUCK_WINDOW);
        if (isTruckAddCount >= STUCK_RELAPSES) putBack();
    }
    oldPosition = rb->position();
}

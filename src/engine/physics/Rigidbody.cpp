/*
 * Keeps a body's settings and hands them to its BodyState record in the physics world. Drag,
 * gravity, constraints and collision detection reach a built body at once through applySettings,
 * while mass, inertia, centre of mass and the kinematic switch mark the record dirty for a later
 * sync. Until the body is built, getters answer from stored fields or the Transform. Forces are
 * only summed per mode in pending_ for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {
// A zero scale axis gives 0 instead of infinity or NaN: (2, 3, 4) by (2, 0, 1) is (1, 0, 4).
glm::vec3 safeDivide(const glm::vec3& v, const glm::vec3& s) {
    auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Rigidbody::~Rigidbody() { unregister(); }

void Rigidbody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current(); w && !link_.state) w->impl().add(*this);
}

void Rigidbody::onDisable() { unregister(); }

void Rigidbody::unregister() {
    if (link_.state) link_.state->world->remove(*link_.state);
}

// A record exists from registration on, but its Bullet body only once built, so code that touches
// `body` goes through here.
BodyState* Rigidbody::built() const { return link_.state && link_.state->built ? link_.state : nullptr; }

// The record's flag says which body changed; the world's flag says that something waits to be
// built at all.
void Rigidbody::settingsChanged() {
    if (BodyState* b = link_.state) {
        b->dirty = true;
        b->world->structureDirty = true;
    }
}

void Rigidbody::setMass(float kg) {
    // Bullet takes a mass of zero for a static object, so the mass stays above it.
    mass_ = std::max(kg, 1e-7f);
    settingsChanged();
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(d, 0.f);
    if (BodyState* b = built()) b->world->applySettings(*b);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.f);
    if (BodyState* b = built()) b->world->applySettings(*b);
}

void Rigidbody::setMaxAngularVelocity(float radPerSecond) { maxAngularVelocity_ = std::max(radPerSecond, 0.f); }

void Rigidbody::setUseGravity(bool g) {
    useGravity_ = g;
    if (BodyState* b = built()) b->world->applySettings(*b);
}

void Rigidbody::setIsKinematic(bool k) {
    if (k == isKinematic_) return;
    isKinematic_ = k;
    settingsChanged();
}

void Rigidbody::setConstraints(unsigned c) {
    // Keeps bits 1 to 6 only (mask 126), so 129 is stored as 0.
    constraints_ = c & RigidbodyConstraints::FreezeAll;
    if (BodyState* b = built()) b->world->applySettings(*b);
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode m) {
    collisionDetection_ = m;
    if (BodyState* b = built()) b->world->applySettings(*b);
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    // comOffset includes the object's scale, so it is divided out here: an offset of 2 at scale 2
    // reads as 1.
    if (BodyState* b = built()) return safeDivide(b->comOffset, transform().lossyScale());
    return glm::vec3(0.f);
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    settingsChanged();
}

void Rigidbody::resetCenterOfMass() {
    customCenterOfMass_ = false;
    settingsChanged();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    BodyState* b = built();
    if (b && !customCenterOfMass_) return bt::vec(b->body->getCenterOfMassPosition());
    // A custom centre may have been set since the last build, when Bullet still holds the old one,
    // so it is computed from the record's pose.
    if (b) return b->position + b->rotation * (centerOfMass_ * transform().lossyScale());
    return transform().transformPoint(centerOfMass());
}

glm::vec3 Rigidbody::inertiaTensor() const {
    if (customInertia_) return inertiaTensor_;
    if (BodyState* b = built()) return b->inertia;
    return glm::vec3(1.f);
}

void Rigidbody::setInertiaTensor(const glm::vec3& diagonal) {
    customInertia_ = true;
    inertiaTensor_ = glm::max(diagonal, glm::vec3(1e-7f));
    settingsChanged();
}

void Rigidbody::resetInertiaTensor() {
    customInertia_ = false;
    settingsChanged();
}

glm::vec3 Rigidbody::velocity() const {
    if (BodyState* b = built()) return bt::vec(b->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    velocity_ = v;
    // The linear factor masks axes: with (1, 0, 1), a velocity of (3, 4, 5) becomes (3, 0, 5). A
    // kinematic body only has the value stored.
    if (BodyState* b = built(); b && !isKinematic_) b->body->setLinearVelocity(bt::vec(v) * b->body->getLinearFactor());
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (BodyState* b = built()) return bt::vec(b->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (BodyState* b = built(); b && !isKinematic_)
        b->body->setAngularVelocity(bt::vec(w) * b->body->getAngularFactor());
}

glm::vec3 Rigidbody::getPointVelocity(const glm::vec3& worldPoint) const {
    // Adds the turning part ω × r: ω = (0, 2, 0) at r = (3, 0, 0) contributes (0, 0, −6).
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

glm::vec3 Rigidbody::position() const {
    if (BodyState* b = built()) return b->position;
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    if (BodyState* b = built()) return b->rotation;
    return transform().rotation();
}

void Rigidbody::setPosition(const glm::vec3& p) {
    if (BodyState* b = built()) {
        // Simulation and Transform are both set, so they agree before the next step.
        b->world->teleport(*b, p, b->rotation);
        b->world->writeTransform(*b, p, b->rotation);
    } else {
        transform().setPosition(p);
    }
}

void Rigidbody::setRotation(const glm::quat& q) {
    glm::quat n = glm::normalize(q);
    if (BodyState* b = built()) {
        b->world->teleport(*b, b->position, n);
        b->world->writeTransform(*b, b->position, n);
    } else {
        transform().setRotation(n);
    }
}

void Rigidbody::movePosition(const glm::vec3& p) {
    BodyState* b = built();
    if (!b || !isKinematic_) return setPosition(p);
    // The first move since the last target fills in the current rotation; a later one must not
    // overwrite what moveRotation asked for.
    if (!b->hasMoveTarget) b->targetRotation = b->rotation;
    b->hasMoveTarget = true;
    b->targetPosition = p;
}

void Rigidbody::moveRotation(const glm::quat& q) {
    BodyState* b = built();
    if (!b || !isKinematic_) return setRotation(q);
    // Mirrors movePosition: the position is held unless a target is already waiting.
    if (!b->hasMoveTarget) b->targetPosition = b->position;
    b->hasMoveTarget = true;
    b->targetRotation = glm::normalize(q);
}

// The mode is the array index, so ForceMode's values must stay 0 to 3 to fit PendingForces.
void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) { pending_.linear[static_cast<int>(mode)] += force; }

// Turned into world axes at the time of the call; rotating the body afterwards does not redirect
// the force.
void Rigidbody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) { addForce(rotation() * localForce, mode); }

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) { pending_.angular[static_cast<int>(mode)] += torque; }

void Rigidbody::addRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    addTorque(rotation() * localTorque, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    addForce(force, mode);
    // The lever arm makes the torque: 10 along z applied 2 m out on x gives (0, −20, 0).
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier,
                                  ForceMode mode) {
    glm::vec3 centre = worldCenterOfMass();
    float distance = glm::length(centre - origin);
    // A radius of zero or less means unlimited reach and, below, no falloff.
    if (radius > 0.f && distance > radius) return;
    glm::vec3 away = centre - (origin - glm::vec3(0.f, upwardsModifier, 0.f));
    // A centre lying on the lowered origin has no direction to normalize, so it is pushed straight
    // up.
    away = glm::length(away) > 1e-6f ? glm::normalize(away) : glm::vec3(0.f, 1.f, 0.f);
    // Uses the distance to the real origin, not the lowered one: force 100 at 4 m of a 10 m radius
    // pushes with 60.
    float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    addForce(away * (force * falloff), mode);
}

}  // namespace eng

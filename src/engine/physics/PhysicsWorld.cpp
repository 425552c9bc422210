/*
 * Keeps a Bullet world in step with the engine's colliders, rigidbodies and joints. Registering a
 * component only creates a record and raises dirty flags; sync later turns the flagged records
 * into Bullet objects, bodies before the joints that tie them. A step runs sync, hands over the
 * pending forces, simulates, writes the resulting poses back to the Transforms and then delivers
 * the contacts. Between steps, interpolate shows blended poses, which sync replaces with the
 * simulated ones before it reads any Transform. The watch on a record tells moves made from
 * outside apart from the world's own writes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyBuilder.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactCallbacks.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointBuilder.h"
#include "engine/physics/PhysicsTags.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// Not owned. The destructor clears it only if it still points to the world being destroyed, so a
// newer current world stays in place.
PhysicsWorld* gCurrent = nullptr;
constexpr btScalar kStep = Time::kFixedDelta;
// With this flag Bullet calls the global contact-added callback for contact points on the object.
constexpr int kCustomMaterial = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

// Layers become bit positions in a 32-bit mask, so a number outside 0 to 31 falls back to layer 0
// and the shifts stay defined.
int sanitizeLayer(int l) { return l >= 0 && l < 32 ? l : 0; }

// Bullet damps by (1 − d)^dt; the engine's drag takes (1 − drag · dt) off each step.
btScalar bulletDamping(float drag) {
    // Clamped at 0, since a negative base would make the power below meaningless. Were the step
    // 0.02, drag 5 would keep 0.9 a step; 0.9^50 is about 0.005, so the damping is about 0.995,
    // and Bullet's 0.005^0.02 gives 0.9 again.
    float keep = std::max(0.f, 1.f - drag * kStep);
    return btScalar(1) - std::pow(keep, 1.f / kStep);
}

// Bullet multiplies velocity changes by these: 0 holds a frozen axis, 1 leaves it free. With only
// the y bit set the result is (1, 0, 1).
btVector3 factors(unsigned frozen, unsigned xBit, unsigned yBit, unsigned zBit) {
    return btVector3(frozen & xBit ? 0 : 1, frozen & yBit ? 0 : 1, frozen & zBit ? 0 : 1);
}

}  // namespace

bool ColliderState::isTrigger() const { return collider->isTrigger(); }

bool BodyState::kinematic() const { return rb->isKinematic(); }

// Linear speed plus spin cross arm, with the arm measured from the centre of mass. A spin of (0,
// 0, 2) and an arm of (1, 0, 0) add (0, 2, 0). The settled speeds are the ones stepOnce saved, not
// Bullet's current ones; a record without a Bullet body gives zero.
btVector3 BodyState::settledVelocityAt(const btVector3& point) const {
    return body ? settledLinear + settledAngular.cross(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// Bullet puts a body's origin at its centre of mass, the Transform at the object's pivot. The
// offset is in the object's frame, so it is turned by q before it is added; stepOnce does the
// reverse when it reads poses back.
btTransform BodyState::comTransform(const glm::vec3& p, const glm::quat& q) const {
    return bt::pose(p + q * comOffset, q);
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return gCurrent; }
void PhysicsWorld::setCurrent(PhysicsWorld* world) { gCurrent = world; }

void PhysicsWorld::step() { impl_->stepOnce(); }

void PhysicsWorld::syncTransforms() { impl_->sync(); }

// Cheaper than syncTransforms: it does nothing unless structureDirty is set, as it is when
// components register or a body is taken out. When it does run, it is a full sync and picks up
// moves as well.
void PhysicsWorld::syncStructure() {
    if (impl_->structureDirty) impl_->sync();
}

// Alpha 0 shows the pose before the last step, 1 the pose after it. Bodies are visited parents
// first, because writing a parent's Transform carries its children along.
void PhysicsWorld::interpolate(float alpha) {
    alpha = std::clamp(alpha, 0.f, 1.f);
    for (BodyState* b : impl_->writeOrder) {
        if (!b->built || b->rb->interpolation() != RigidbodyInterpolation::Interpolate) continue;
        // A body at rest needs no write, unless an earlier call already changed its Transform and
        // has not been undone.
        if (b->previousPosition == b->position && b->previousRotation == b->rotation && !b->interpolated) continue;
        glm::vec3 p = glm::mix(b->previousPosition, b->position, alpha);
        glm::quat q = glm::slerp(b->previousRotation, b->rotation, alpha);
        // writeTransform captures the watch again, so the blended pose is not taken for a move by
        // the game. The simulated pose stays in position and rotation.
        impl_->writeTransform(*b, p, q);
        b->interpolated = true;
    }
}

void PhysicsWorld::restoreSimulatedPoses() { impl_->restoreSimulatedPoses(); }

glm::vec3 PhysicsWorld::gravity() const { return bt::vec(impl_->world.getGravity()); }

// Bullet passes the new value on to active bodies in the world, except those flagged
// BT_DISABLE_WORLD_GRAVITY, which applySettings sets for bodies that feel no gravity.
void PhysicsWorld::setGravity(const glm::vec3& g) { impl_->world.setGravity(bt::vec(g)); }

namespace {

// The part of a body that a ray hit. Compound children report their index as triangle of part
// −1; a hit on a mesh inside a compound reports the mesh's own triangle instead, so the mesh
// is found by the point.
ColliderState* partHit(const BodyState& b, const btCollisionWorld::LocalRayResult& r, const btVector3& point) {
    if (b.parts.empty()) return nullptr;
    // Without a compound, the first part stands for the whole body.
    if (!b.compound) return b.parts.front();
    const btCollisionWorld::LocalShapeInfo* info = r.m_localShapeInfo;
    if (info && info->m_shapePart == -1 && info->m_triangleIndex >= 0 &&
        static_cast<size_t>(info->m_triangleIndex) < b.parts.size())
        return b.parts[static_cast<size_t>(info->m_triangleIndex)];
    // Children are taken to stand in the same order as b.parts, so a child's index also picks its
    // collider.
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = b.compound->getChildShape(i);
        if (!child->isConcave()) continue;
        btVector3 lo, hi;
        child->getAabb(b.body->getWorldTransform() * b.compound->getChildTransform(i), lo, hi);
        // The point is computed along the ray and may lie a rounding error outside the bounds,
        // which are very thin for a flat mesh.
        const btVector3 slack(0.01f, 0.01f, 0.01f);
        if (TestPointAgainstAabb2(lo - slack, hi + slack, point)) return b.parts[static_cast<size_t>(i)];
    }
    return b.parts.front();
}

}  // namespace

// Finds the nearest collider on the wanted layers and fills hit only when it returns true. The
// test on maxDistance is written so that NaN fails too, and a direction of almost no length is
// refused before it is normalised.
bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, unsigned layerMask,
                           RaycastHit& hit, bool hitTriggers) {
    if (!(maxDistance > 0.f) || glm::length(direction) < 1e-12f) return false;
    // Brings in newly registered or removed components. If nothing but Transforms changed since
    // the last sync, the ray still meets the old poses; syncTransforms brings them up to date.
    syncStructure();
    // The direction's length does not matter: (0, 0, 5) with maxDistance 10 ends 10 units away,
    // and a hit at fraction 0.25 has distance 2.5.
    btVector3 from = bt::vec(origin), to = bt::vec(origin + glm::normalize(direction) * maxDistance);

    struct Nearest : btCollisionWorld::ClosestRayResultCallback {
        unsigned mask;
        bool triggers;
        ColliderState* collider = nullptr;
        Nearest(const btVector3& a, const btVector3& b, unsigned m, bool t) : ClosestRayResultCallback(a, b), mask(m), triggers(t) {}
        // A first, coarse choice. A static collider or a trigger has one layer and is settled
        // here; a body passes if one of its layers is in the mask, and the part that was hit is
        // checked in addSingleResult.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (ColliderState* c = tags::collider(o)) return (mask & (1u << c->layer)) && (triggers || !c->isTrigger());
            return (mask & PairFilter::layerBits(o)) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            ColliderState* c = tags::collider(r.m_collisionObject);
            if (BodyState* b = tags::body(r.m_collisionObject)) {
                c = partHit(*b, r, m_rayFromWorld.lerp(m_rayToWorld, r.m_hitFraction));
                // Returning the fraction unchanged drops this hit and lets the search go on as if
                // it had not happened.
                if (!c || !(mask & (1u << c->layer))) return m_closestHitFraction;
            }
            if (!c) return m_closestHitFraction;
            // Kept in step with the base class, which stores the fraction, point and normal of the
            // same hit.
            collider = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } nearest(from, to, layerMask, hitTriggers);
    impl_->world.rayTest(from, to, nearest);
    if (!nearest.hasHit() || !nearest.collider) return false;
    hit.point = bt::vec(nearest.m_hitPointWorld);
    hit.normal = glm::normalize(bt::vec(nearest.m_hitNormalWorld));
    hit.distance = nearest.m_closestHitFraction * maxDistance;
    hit.collider = nearest.collider->collider;
    // Null for a static collider. A trigger on a body reports that body.
    hit.rigidbody = nearest.collider->body ? nearest.collider->body->rb : nullptr;
    return true;
}

// Objects already in the world carry the old masks in their proxies, so those on either layer are
// refreshed. For layers 3 and 5 touched is 8 + 32 = 40; a body with parts on layers 3 and 7 has
// bits 136, and 136 & 40 is 8, so it is refreshed.
void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    Impl& w = *impl_;
    if (!w.layers.setIgnore(layerA, layerB, ignore)) return;
    unsigned touched = (1u << layerA) | (1u << layerB);
    btCollisionObjectArray& objects = w.world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        unsigned bits = PairFilter::layerBits(objects[i]);
        if (bits & touched) w.refreshFilter(*objects[i], bits);
    }
}

bool PhysicsWorld::getIgnoreLayerCollision(int layerA, int layerB) const { return impl_->layers.ignored(layerA, layerB); }

// ---- Impl: life ----

PhysicsWorld::Impl::Impl() {
    ContactCallbacks::install();
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
    // As a result, whoever moves a static object must update its bounds, as placeStatic does.
    world.setForceUpdateAllAabbs(false);   // static colliders are updated when they move
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.getSolverInfo().m_restitutionVelocityThreshold = 2.f;   // slower impacts do not bounce
}

PhysicsWorld::Impl::~Impl() {
    // Components outlive the world here (scene teardown after the world): untie them first.
    while (!joints.empty()) remove(*joints.back());
    while (!bodies.empty()) remove(*bodies.back());
    // Removing a collider empties its slot without shortening the list, so this loop goes by index
    // and skips empty slots, unlike the two above, which run until their lists are empty.
    for (size_t i = colliders.size(); i-- > 0;)
        if (colliders[i]) remove(*colliders[i]);
}

// ---- Impl: registration ----

void PhysicsWorld::Impl::add(Collider& c) {
    auto s = std::make_unique<ColliderState>();
    s->world = this;
    s->collider = &c;
    // Ids count up instead of following the slots, which change when holes are closed. Contacts
    // look colliders up by id through find.
    s->id = nextColliderId++;
    s->layer = sanitizeLayer(c.gameObject().layer());
    s->scale = c.transform().lossyScale();
    c.link_.state = s.get();
    colliderById[s->id] = s.get();
    s->slot = colliders.size();
    colliders.push_back(std::move(s));
    // The new collider may belong to a body above it in the hierarchy. No Bullet object exists
    // yet; sync looks up the owner and builds the shape.
    ownersDirty = structureDirty = true;
}

// Detaching comes first, so that the body lets go of its collision shape before the record is
// destroyed. The reference c is dead after the reset below.
void PhysicsWorld::Impl::remove(ColliderState& c) {
    detach(c);
    removeObject(c.object);
    c.collider->link_.state = nullptr;
    colliderById.erase(c.id);
    // Left empty and closed up at the next step: a level's thousands of colliders go one by one.
    colliders[c.slot].reset();
    // Until closeColliderHoles runs, loops over colliders have to allow for null entries.
    ++colliderHoles;
}

// Slots must match list positions, as remove uses them to find its entry. With slots A, empty, C,
// what remains is A at 0 and C at 1.
void PhysicsWorld::Impl::closeColliderHoles() {
    if (colliderHoles == 0) return;
    std::erase_if(colliders, [](const std::unique_ptr<ColliderState>& p) { return !p; });
    for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->slot = i;
    colliderHoles = 0;
}

void PhysicsWorld::Impl::add(Rigidbody& rb) {
    auto s = std::make_unique<BodyState>();
    s->world = this;
    s->rb = &rb;
    rb.link_.state = s.get();
    bodies.push_back(std::move(s));
    // Colliders at or below the new body may change owner, and writeOrder does not contain it
    // until it is sorted again.
    ownersDirty = orderDirty = structureDirty = true;
}

// Unties everything that points to the record before destroying it: constraints, joints and
// colliders. The joint list is copied for the loop because detachJoint erases from the original.
void PhysicsWorld::Impl::remove(BodyState& b) {
    takeOut(b);
    for (JointState* j : std::vector<JointState*>(b.joints)) detachJoint(*j);
    // Between syncs the colliders on a body are exactly its parts and triggers.
    std::vector<ColliderState*> on(b.parts);
    // A copy for the same reason: detach erases from parts and triggers while the loop runs.
    on.insert(on.end(), b.triggers.begin(), b.triggers.end());
    for (ColliderState* c : on) detach(*c);
    if (b.built) {
        // A body enabled again later carries on with the motion it had.
        b.rb->velocity_ = bt::vec(b.body->getLinearVelocity());
        b.rb->angularVelocity_ = bt::vec(b.body->getAngularVelocity());
    }
    b.rb->link_.state = nullptr;
    std::erase(writeOrder, &b);
    // Destroys the record, so b must not be used after this line. It has to leave writeOrder
    // first, which holds plain pointers.
    std::erase_if(bodies, [&](const std::unique_ptr<BodyState>& p) { return p.get() == &b; });
    ownersDirty = structureDirty = true;
}

void PhysicsWorld::Impl::add(Joint& j) {
    auto s = std::make_unique<JointState>();
    s->world = this;
    s->joint = &j;
    j.link_.state = s.get();
    joints.push_back(std::move(s));
    structureDirty = true;
}

void PhysicsWorld::Impl::remove(JointState& j) {
    detachJoint(j);
    j.joint->link_.state = nullptr;
    std::erase_if(joints, [&](const std::unique_ptr<JointState>& p) { return p.get() == &j; });
}

// Returns null for a collider that is no longer registered.
ColliderState* PhysicsWorld::Impl::find(uint32_t id) const {
    auto it = colliderById.find(id);
    return it == colliderById.end() ? nullptr : it->second;
}

// Takes a collider off its body (which rebuilds before the next step); it stays registered.
void PhysicsWorld::Impl::detach(ColliderState& c) {
    if (!c.body) return;
    BodyState& b = *c.body;
    // The body must be out of the Bullet world before its shape is taken away. The compound goes
    // as well, because its children may include the shape of this collider.
    takeOut(b);
    if (b.body) b.body->setCollisionShape(nullptr);
    b.compound.reset();
    std::erase(b.parts, &c);
    std::erase(b.triggers, &c);
    removeObject(c.object);
    b.dirty = true;
    c.body = nullptr;
    c.watch.clear();
    structureDirty = true;
}

// Undoes what syncJoint set up, but keeps the setup and hasFrames. A joint whose body comes back
// can therefore use its earlier frames.
void PhysicsWorld::Impl::detachJoint(JointState& j) {
    if (j.constraint) {
        world.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    if (j.own) std::erase(j.own->joints, &j);
    if (j.other) std::erase(j.other->joints, &j);
    j.own = j.other = nullptr;
    // Makes the next syncJoint look for the joint's own body again.
    j.ownKnown = false;
    j.dirty = true;
}

void PhysicsWorld::Impl::removeObject(std::unique_ptr<btCollisionObject>& o) {
    if (!o) return;
    world.removeCollisionObject(o.get());
    o.reset();
}

// Removes a body from the Bullet world but keeps the btRigidBody with its pose and velocities,
// which buildBody reads. Constraints go first, since they refer to the body; they are marked dirty
// so that syncJoint makes them again.
void PhysicsWorld::Impl::takeOut(BodyState& b) {
    for (JointState* j : b.joints)
        if (j->constraint) {
            world.removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->dirty = true;
        }
    if (b.inWorld) {
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    for (ColliderState* t : b.triggers) removeObject(t->object);
    b.dirty = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::refreshFilter(btCollisionObject& o, unsigned layerBits) {
    // An object not yet in the world has no proxy. It gets its filter values when it is added.
    if (btBroadphaseProxy* p = o.getBroadphaseHandle()) {
        p->m_collisionFilterGroup = static_cast<int>(layerBits);
        p->m_collisionFilterMask = static_cast<int>(layers.collidesWithAny(layerBits));
        // New proxies are tested against everything again: pairs now ignored go, allowed ones come.
        world.refreshBroadphaseProxy(&o);
    }
}

// ---- Impl: sync ----

BodyState* PhysicsWorld::Impl::findOwner(const Collider& c) const {
    // The nearest registered Rigidbody wins, beginning with the collider's own object and going
    // up. A disabled one has no state and is passed over, so a body further up can own the
    // collider.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->isDestroyed() && rb->link_.state)
                return rb->link_.state;
    return nullptr;
}

void PhysicsWorld::Impl::restoreSimulatedPoses() {
    for (BodyState* b : writeOrder) {
        if (!b->interpolated) continue;
        b->interpolated = false;
        // If the game moved the Transform after it was interpolated, its move stays, and syncBody
        // treats it as a teleport.
        if (!b->watch.changed(b->rb->transform())) writeTransform(*b, b->position, b->rotation);
    }
}

// The order matters. Poses come first, then colliders, which find their owners and mark bodies
// dirty, then the dirty bodies, and last the joints and triggers, which rely on built bodies.
void PhysicsWorld::Impl::sync() {
    // Owners change only when bodies come or go or the hierarchy changes, not when things move.
    if (Transform::hierarchyVersion() != seenHierarchy) {
        seenHierarchy = Transform::hierarchyVersion();
        ownersDirty = true;
    }
    if (ownersDirty)
        for (auto& j : joints) j->ownKnown = false;
    restoreSimulatedPoses();
    if (orderDirty) sortWriteOrder();
    for (BodyState* b : writeOrder) syncBody(*b);
    // Has to come before the count below, which reads each entry without a null check.
    closeColliderHoles();
    // Only a build of thousands of static colliders at once (a huge level) defers them to be
    // added in a balancing order; every level the game ships adds them as they are built.
    deferStatics = std::count_if(colliders.begin(), colliders.end(), [](const std::unique_ptr<ColliderState>& c) {
                       return c->shapeDirty && !c->body;
                   }) >= static_cast<std::ptrdiff_t>(kSpreadFrom);
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]) syncCollider(*colliders[i]);
    addStatics();
    deferStatics = false;
    // Cleared only after the collider pass, because syncCollider reads it to decide whether to
    // look for an owner.
    ownersDirty = false;
    // One pass hands each body to be built its colliders, in registration order.
    for (BodyState* b : writeOrder) b->gathered.clear();
    for (auto& c : colliders)
        if (c && c->body && c->body->dirty) c->body->gathered.push_back(c.get());
    for (BodyState* b : writeOrder)
        if (b->dirty) buildBody(*b);
    for (auto& j : joints) syncJoint(*j);
    for (BodyState* b : writeOrder) placeBodyTriggers(*b);
    // Cleared at the end, since detach and takeOut raise it again during the sync.
    structureDirty = false;
}

void PhysicsWorld::Impl::addStatics() {
    // Bullet's tree grows each new leaf beside the one nearest it: leaves that come in order
    // along the track make it a chain that every later insertion, query and move walks, and a
    // level of thousands of objects loads in quadratic time. Inserted in bit-reversed order
    // (the middle first, then the quarters ...) the tree comes out balanced.
    const size_t n = staticsToAdd.size();
    // The smallest number of bits with 2^bits >= n. For n = 5 that is 3, and reversing 0 to 7
    // gives 0, 4, 2, 6, 1, 5, 3, 7; the values past 4 are skipped, leaving 0, 4, 2, 1, 3. For n =
    // 0 the single pass adds nothing.
    int bits = 0;
    while ((size_t{1} << bits) < n) ++bits;
    for (size_t k = 0; k < (size_t{1} << bits); ++k) {
        size_t r = 0;
        for (int i = 0; i < bits; ++i) r |= ((k >> i) & 1u) << (bits - 1 - i);
        if (r < n) addStatic(*staticsToAdd[r]);
    }
    staticsToAdd.clear();
}

void PhysicsWorld::Impl::addStatic(ColliderState& c) {
    // A collider whose shape could not be built has no object, and one with a broadphase handle is
    // already in the world.
    if (c.object && !c.object->getBroadphaseHandle())
        world.addCollisionObject(c.object.get(), static_cast<int>(1u << c.layer),
                                 static_cast<int>(layers.collidesWith(c.layer)));
}

void PhysicsWorld::Impl::sortWriteOrder() {
    writeOrder.clear();
    for (auto& b : bodies) {
        b->depth = 0;
        // Depth counts the ancestors, so a parent sorts before its children. Writing in that order
        // keeps a parent's move from shifting a child that was already placed; equal depths stay
        // in registration order.
        for (const Transform* t = b->rb->transform().parent(); t; t = t->parent()) ++b->depth;
        writeOrder.push_back(b.get());
    }
    std::stable_sort(writeOrder.begin(), writeOrder.end(), [](BodyState* a, BodyState* b) { return a->depth < b->depth; });
    orderDirty = false;
}

void PhysicsWorld::Impl::syncBody(BodyState& b) {
    const Transform& t = b.rb->transform();
    // A body not yet built takes its pose from the Transform in buildBody.
    if (!b.built || !b.watch.changed(t)) return;
    size_t depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    // Only flagged here, because the caller is walking writeOrder, which sorting would clear.
    if (static_cast<int>(depth) != b.depth) orderDirty = true;
    b.watch.capture(t);
    glm::vec3 p = t.position();
    glm::quat q = t.rotation();
    // The watch can also report a change that leaves the world pose as it was, such as a new
    // parent. Only a pose other than the last one shown counts as a move by the game.
    if (p != b.shownPosition || q != b.shownRotation) teleport(b, p, q);
}

void PhysicsWorld::Impl::teleport(BodyState& b, const glm::vec3& p, const glm::quat& q) {
    // Previous and current pose are made equal, so interpolate does not slide the body from the
    // old place to the new. A waiting move target is dropped too.
    b.position = b.previousPosition = b.shownPosition = p;
    b.rotation = b.previousRotation = b.shownRotation = q;
    b.hasMoveTarget = false;
    if (!b.built) return;
    btTransform x = b.comTransform(p, q);
    b.body->setWorldTransform(x);
    b.body->setInterpolationWorldTransform(x);   // no speed from a teleport
    b.body->updateInertiaTensor();
    // A body without solid parts keeps its parked bounds wherever it goes.
    if (b.inWorld && !b.parts.empty()) world.updateSingleAabb(b.body.get());
    placeBodyTriggers(b);
}

void PhysicsWorld::Impl::writeTransform(BodyState& b, const glm::vec3& p, const glm::quat& q) {
    Transform& t = b.rb->transform();
    t.setPosition(p);
    t.setRotation(q);
    // Compare against what the Transform gives back, which differs from p by rounding under parents.
    b.shownPosition = t.position();
    b.shownRotation = t.rotation();
    b.watch.capture(t);
}

void PhysicsWorld::Impl::syncCollider(ColliderState& c) {
    const Collider& col = *c.collider;
    const Transform& t = col.transform();
    // Read before the owner check, as detach clears the watch.
    bool moved = c.watch.changed(t);
    if (ownersDirty) {
        BodyState* owner = findOwner(col);
        if (owner != c.body) {
            detach(c);
            removeObject(c.object);
            c.body = owner;
            c.shapeDirty = true;
            if (owner) owner->dirty = true;
        }
    }
    int layer = sanitizeLayer(col.gameObject().layer());
    // A body combines the layers of its parts and is rebuilt; a static collider only needs its
    // filter refreshed.
    if (layer != c.layer) {
        c.layer = layer;
        if (c.body)
            c.body->dirty = true;
        else if (c.object)
            refreshFilter(*c.object, 1u << layer);
    }
    if (moved) {
        c.watch.capture(t);
        glm::vec3 scale = t.lossyScale();
        if (scale != c.scale) {
            c.scale = scale;
            c.shapeDirty = true;
        }
        if (c.body && !c.body->dirty) {
            // A part that moved against its body reshapes the body.
            glm::vec3 p;
            glm::quat r;
            BodyBuilder::placement(c, c.body->rb->transform(), p, r);
            // The absolute value is needed because q and -q are the same rotation. The dot product
            // is the cosine of half the angle, so the limit is about 0.16 degrees; smaller
            // differences count as rounding and do not rebuild the body.
            if (glm::length(p - c.localPosition) > 1e-5f || std::abs(glm::dot(r, c.localRotation)) < 1.f - 1e-6f)
                c.body->dirty = true;
        }
    }
    if (c.shapeDirty) {
        if (c.body)
            c.body->dirty = true;
        else
            buildStatic(c);
    } else if (moved && !c.body) {
        placeStatic(c);
    }
}

void PhysicsWorld::Impl::buildStatic(ColliderState& c) {
    // The old object refers to the old shape, so it leaves the world before the shape is replaced.
    removeObject(c.object);
    c.shape = ShapeFactory::build(c.collider->shape(c.scale), false);
    c.shapeDirty = false;
    c.builtAsHull = false;
    // Without a shape the collider stays registered but has no object, and placeStatic and
    // addStatic pass over it.
    if (!c.shape) return;
    // Lets tags::collider find the collider from a shape alone.
    c.shape->shape->setUserPointer(&c);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape->shape.get());
    tags::tag(*c.object, &c);
    int flags = btCollisionObject::CF_STATIC_OBJECT | kCustomMaterial;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.object->setFriction(c.collider->materialOrDefault().dynamicFriction);
    // Bullet skips pairs in which both objects are inactive, so static colliders cost nothing
    // against each other.
    c.object->setActivationState(ISLAND_SLEEPING);
    // Placed before it is added, since Bullet takes the bounds from the transform at that moment.
    placeStatic(c);
    if (deferStatics) staticsToAdd.push_back(&c);
    else addStatic(c);
}

void PhysicsWorld::Impl::placeStatic(ColliderState& c) {
    if (!c.object) return;
    const Transform& t = c.collider->transform();
    glm::quat q = t.rotation();
    // The centre is in local units, so it is scaled, then turned. A centre of (1, 0, 0) at scale
    // (2, 1, 1) lies 2 units along the object's own x axis.
    c.object->setWorldTransform(bt::pose(t.position() + q * (c.collider->center() * c.scale), q));
    if (c.object->getBroadphaseHandle()) world.updateSingleAabb(c.object.get());
}

// Rebuilds a body from the colliders sync gathered for it. The btRigidBody is created once and
// reused afterwards, so pointers to it stay valid and its motion carries over.
void PhysicsWorld::Impl::buildBody(BodyState& b) {
    Rigidbody& rb = *b.rb;
    takeOut(b);
    // For a first build the motion comes from the component, where remove leaves it when a body is
    // disabled. A body built before uses Bullet's values instead.
    btVector3 linear = bt::vec(rb.velocity_), angular = bt::vec(rb.angularVelocity_);
    btVector3 oldCentre(0, 0, 0);
    if (b.built) {
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
        oldCentre = b.body->getCenterOfMassPosition();
    } else {
        const Transform& t = rb.transform();
        b.position = b.previousPosition = b.shownPosition = t.position();
        b.rotation = b.previousRotation = b.shownRotation = t.rotation();
        b.watch.capture(t);
        // The mass of 1 is only a start; setMassProps below sets the real one.
        b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, nullptr));
        tags::tag(*b.body, &b);
    }

    b.parts.clear();
    b.triggers.clear();
    for (ColliderState* c : b.gathered) (c->isTrigger() ? b.triggers : b.parts).push_back(c);
    b.gathered.clear();
    BodyBuilder::build(b);

    bool kinematic = rb.isKinematic();
    // Both type flags are cleared first, so a body that has stopped being kinematic does not keep
    // the old state.
    int flags = (b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT)) |
                kCustomMaterial | (kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    b.body->setCollisionFlags(flags);
    // Zero mass makes a kinematic body immovable to forces and contacts.
    b.body->setMassProps(kinematic ? 0 : rb.mass(), kinematic ? btVector3(0, 0, 0) : bt::vec(b.inertia));
    // The engine's bodies feel no gyroscopic torque: a torque changes spin by exactly torque / inertia.
    b.body->setFlags(b.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // Keeps the body from falling asleep, so it is simulated in every step.
    b.body->setActivationState(DISABLE_DEACTIVATION);
    btTransform x = b.comTransform(b.position, b.rotation);
    b.body->setWorldTransform(x);
    b.body->setInterpolationWorldTransform(x);
    b.body->updateInertiaTensor();
    if (!b.parts.empty()) b.body->setFriction(b.parts.front()->collider->materialOrDefault().dynamicFriction);
    applySettings(b);

    if (kinematic) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Keep the motion of the material point that is now the centre of mass.
        if (b.built) linear += angular.cross(b.body->getCenterOfMassPosition() - oldCentre);
        // The factors remove speed along frozen axes, which the body may still have from before
        // they were frozen.
        b.body->setLinearVelocity(linear * b.body->getLinearFactor());
        b.body->setAngularVelocity(angular * b.body->getAngularFactor());
    }
    unsigned bits = b.parts.empty() ? 0u : b.layers;
    world.addRigidBody(b.body.get(), static_cast<int>(bits), static_cast<int>(layers.collidesWithAny(bits)));
    b.inWorld = true;
    b.built = true;
    b.dirty = false;
    buildBodyTriggers(b);
    // takeOut removed their constraints; sync calls syncJoint after the builds, and it makes them
    // against the rebuilt body.
    for (JointState* j : b.joints) j->dirty = true;
}

void PhysicsWorld::Impl::applySettings(BodyState& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    body.setDamping(bulletDamping(rb.drag()), bulletDamping(rb.angularDrag()));
    unsigned f = rb.constraints();
    using namespace RigidbodyConstraints;
    body.setLinearFactor(factors(f, FreezePositionX, FreezePositionY, FreezePositionZ));
    body.setAngularFactor(factors(f, FreezeRotationX, FreezeRotationY, FreezeRotationZ));
    if (rb.useGravity() && !rb.isKinematic()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        // The flag is needed besides the zero gravity below, as Bullet would otherwise hand the
        // world's gravity to the body when it is added or when gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Bullet sweeps only single convex shapes, by a sphere a little smaller than the shape.
    btCollisionShape* shape = body.getCollisionShape();
    if (rb.collisionDetectionMode() == CollisionDetectionMode::Continuous && shape && shape->isConvex()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = (hi - lo) * btScalar(0.5);
        // The smallest half extent. Bounds of 1 by 0.2 by 2 give 0.1: moving further than that in
        // a step starts a sweep, with a sphere of radius 0.04.
        btScalar r = std::min({e.x(), e.y(), e.z()});
        body.setCcdMotionThreshold(r);
        body.setCcdSweptSphereRadius(r * btScalar(0.4));
    } else {
        // A threshold of zero turns the sweep off, also for a body that used it before.
        body.setCcdMotionThreshold(0);
    }
}

// Triggers are separate collision objects, not part of the body's shape, so they report overlaps
// without adding contact forces.
void PhysicsWorld::Impl::buildBodyTriggers(BodyState& b) {
    for (ColliderState* c : b.triggers) {
        removeObject(c->object);
        if (!c->shape) continue;
        c->object = std::make_unique<btCollisionObject>();
        c->object->setCollisionShape(c->shape->shape.get());
        tags::tag(*c->object, c);
        c->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | kCustomMaterial);
        // Kept active, so that Bullet refreshes their bounds and tests them as they travel with
        // the body.
        c->object->setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(c->object.get(), static_cast<int>(1u << c->layer),
                                 static_cast<int>(layers.collidesWith(c->layer)));
    }
    placeBodyTriggers(b);
}

void PhysicsWorld::Impl::placeBodyTriggers(BodyState& b) {
    if (!b.built || b.triggers.empty()) return;
    // Goes from the centre of mass back to the object's pivot, the frame of the triggers' local
    // poses. An unrotated body centred at (0, 3, 0) with comOffset (0, 1, 0) has its pivot at (0,
    // 2, 0).
    btTransform object = b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -bt::vec(b.comOffset));
    for (ColliderState* c : b.triggers)
        if (c->object) c->object->setWorldTransform(object * bt::pose(c->localPosition, c->localRotation));
}

void PhysicsWorld::Impl::syncJoint(JointState& j) {
    Joint& joint = *j.joint;
    BodyState* own = j.own;
    if (!j.ownKnown) {
        own = nullptr;
        for (auto& comp : joint.gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->isDestroyed() && rb->link_.state)
                own = rb->link_.state;
        j.ownKnown = true;
    }
    JointState::Setup s;
    s.connected = joint.connectedBody.get();
    // Tells a joint that was given a body, even one since destroyed, from a joint to the world.
    // Without this a joint would become fixed to the world when its partner goes.
    s.toBody = joint.connectedBody.control() != nullptr;
    s.anchor = joint.anchor;
    s.axis = joint.axis;
    s.secondary = joint.frameSecondaryAxis();
    s.connectedAnchor = joint.connectedAnchor;
    s.autoConfigure = joint.autoConfigureConnectedAnchor;
    s.enableCollision = joint.enableCollision;
    BodyState* other = s.connected ? s.connected->link_.state : nullptr;
    // A change of setup or of either body starts over. The frames are dropped only when the setup
    // changed.
    if (!(s == j.setup) || own != j.own || other != j.other) {
        detachJoint(j);
        j.own = own;
        j.other = other;
        if (own) own->joints.push_back(&j);
        // Entered once when both ends are the same body; such a joint gets no constraint below.
        if (other && other != own) other->joints.push_back(&j);
        if (!(s == j.setup)) j.hasFrames = false;
        j.setup = s;
    }
    bool broken = s.toBody && !other;   // destroyed, disabled or without a world
    // The joint stays dirty, so its constraint is made in a later sync once both bodies are ready.
    if (!own || broken || own == other || !own->built || (other && !other->built)) return;
    if (!j.hasFrames) JointBuilder::setUpFrames(j);
    JointAxes axes = joint.axes();
    if (j.dirty) {
        JointBuilder::makeConstraint(j, axes);
        world.addConstraint(j.constraint.get(), !s.enableCollision);
        j.dirty = false;
    } else if (!(axes == j.applied)) {
        // If only limits, springs or other axis settings changed, the existing constraint is
        // adjusted in place.
        JointBuilder::apply(*j.constraint, axes);
        j.applied = axes;
    }
}

// ---- Impl: step ----

void PhysicsWorld::Impl::applyForces(BodyState& b) {
    Rigidbody& rb = *b.rb;
    Rigidbody::PendingForces pending = rb.pending_;
    // Cleared before any return, so forces count for one step at most. A kinematic or unbuilt body
    // drops them.
    rb.pending_ = {};
    if (!b.built) return;
    btRigidBody& body = *b.body;
    if (rb.isKinematic()) {
        if (b.hasMoveTarget) {
            // Bullet gives kinematic bodies the speed of their move over the step.
            body.setWorldTransform(b.comTransform(b.targetPosition, b.targetRotation));
            body.updateInertiaTensor();
        }
        return;
    }
    // Indices into the pending arrays, one for each way of applying a force.
    const int force = 0, acceleration = 1, impulse = 2, velocityChange = 3;
    btScalar m = rb.mass();
    body.applyCentralForce(bt::vec(pending.linear[force] + pending.linear[acceleration] * m));
    // An impulse is divided by the mass, a velocity change is not: with mass 2, impulse 4 and
    // velocity change 1 give 3.
    btVector3 dv = bt::vec(pending.linear[impulse] / m + pending.linear[velocityChange]);
    body.setLinearVelocity(body.getLinearVelocity() + dv * body.getLinearFactor());

    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    // b.inertia holds the diagonal in the body's own axes; turning it by R · I · Rᵀ gives the
    // world tensor, which converts an angular acceleration into the torque that causes it.
    btMatrix3x3 inertiaWorld = basis.scaled(bt::vec(b.inertia)) * basis.transpose();
    body.applyTorque(bt::vec(pending.angular[force]) + inertiaWorld * bt::vec(pending.angular[acceleration]));
    btVector3 dw = body.getInvInertiaTensorWorld() * bt::vec(pending.angular[impulse]) +
                   bt::vec(pending.angular[velocityChange]);
    body.setAngularVelocity(body.getAngularVelocity() + dw * body.getAngularFactor());
}

void PhysicsWorld::Impl::stepOnce() {
    sync();
    // Poses from just before the simulation, indexed like writeOrder, for holdFrozenAxes to go
    // back to.
    std::vector<btTransform> before;
    before.reserve(writeOrder.size());
    for (BodyState* b : writeOrder) {
        applyForces(*b);
        before.push_back(b->built ? b->body->getWorldTransform() : btTransform::getIdentity());
    }
    for (auto& j : joints) JointBuilder::prepareStep(*j);
    // Time and substep are equal, so Bullet takes one substep and leaves no remainder.
    world.stepSimulation(kStep, 1, kStep);

    for (size_t i = 0; i < writeOrder.size(); ++i) {
        BodyState& b = *writeOrder[i];
        if (!b.built) continue;
        // A kinematic body without a target is not written back, which leaves its Transform
        // untouched.
        bool moves = !b.rb->isKinematic() || b.hasMoveTarget;
        if (!b.rb->isKinematic()) holdFrozenAxes(b, before[i]);
        b.previousPosition = b.position;
        b.previousRotation = b.rotation;
        if (moves) {
            const btTransform& x = b.body->getWorldTransform();
            b.rotation = bt::quat(x.getRotation());
            // The reverse of comTransform. It uses the rotation set on the line above, so the two
            // must stay in this order.
            b.position = bt::vec(x.getOrigin()) - b.rotation * b.comOffset;
            writeTransform(b, b.position, b.rotation);
        }
        b.hasMoveTarget = false;
        placeBodyTriggers(b);
    }
    // Contacts carry the speeds the bodies met with, from before this step.
    contacts.collect(dispatcher, [this](uint32_t id) { return find(id); });
    for (BodyState* b : writeOrder)
        if (b->built) {
            // Saved after the contacts are collected, which still need the speeds of the previous
            // step.
            b->settledLinear = b->body->getLinearVelocity();
            b->settledAngular = b->body->getAngularVelocity();
        }
    // Last, when poses, triggers and settled speeds all belong to the finished step.
    contacts.deliver();
}

// Bullet's axis factors stop velocity on frozen axes but let the pose drift through the
// solver's position correction: put frozen coordinates back exactly.
void PhysicsWorld::Impl::holdFrozenAxes(BodyState& b, const btTransform& before) {
    using namespace RigidbodyConstraints;
    unsigned f = b.rb->constraints();
    if (!f) return;
    btRigidBody& body = *b.body;
    btTransform x = body.getWorldTransform();
    btVector3 origin = x.getOrigin(), v = body.getLinearVelocity();
    const unsigned posBits[3] = {FreezePositionX, FreezePositionY, FreezePositionZ};
    const unsigned rotBits[3] = {FreezeRotationX, FreezeRotationY, FreezeRotationZ};
    for (int a = 0; a < 3; ++a)
        if (f & posBits[a]) {
            origin[a] = before.getOrigin()[a];
            v[a] = 0;
        }
    x.setOrigin(origin);
    // freeAxis is used only when two turns are frozen, and then it is the one left. With a single
    // frozen turn, its angular velocity is stopped but the orientation stays as simulated.
    int frozenTurns = 0, freeAxis = -1;
    btVector3 w = body.getAngularVelocity();
    for (int a = 0; a < 3; ++a) {
        if (f & rotBits[a]) {
            ++frozenTurns;
            w[a] = 0;
        } else {
            freeAxis = a;
        }
    }
    if (frozenTurns == 3) {
        x.setRotation(before.getRotation());
    } else if (frozenTurns == 2) {
        // Keep only the turn about the one free world axis.
        btQuaternion turn = x.getRotation() * before.getRotation().inverse();
        btScalar parts[3] = {0, 0, 0};
        // Keeps the w part and the free axis of the turn, then normalises. For free y, a turn of
        // (0.01, 0.1, 0, 0.995) becomes about (0, 0.1, 0, 0.995), which removes the tilt about x.
        parts[freeAxis] = turn[freeAxis];
        btQuaternion twist(parts[0], parts[1], parts[2], turn.w());
        twist = twist.length2() > 0 ? twist.normalized() : btQuaternion::getIdentity();
        x.setRotation(twist * before.getRotation());
    }
    body.setWorldTransform(x);
    // Set to the same pose, so the correction is not read as movement.
    body.setInterpolationWorldTransform(x);
    body.updateInertiaTensor();
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
}

}  // namespace eng

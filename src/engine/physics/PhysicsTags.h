// How Bullet objects lead back to the physics world's records: a body's btRigidBody carries
// its BodyState, a collider's own collision object and every collider shape its ColliderState.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyState.h"
#include "engine/physics/ColliderState.h"

namespace eng::tags {

enum Kind : int { kNone = 0, kBody = 1, kCollider = 2 };

inline void tag(btCollisionObject& o, BodyState* b) {
    o.setUserIndex(kBody);
    o.setUserPointer(b);
}
inline void tag(btCollisionObject& o, ColliderState* c) {
    o.setUserIndex(kCollider);
    o.setUserPointer(c);
}
inline BodyState* body(const btCollisionObject* o) {
    return o->getUserIndex() == kBody ? static_cast<BodyState*>(o->getUserPointer()) : nullptr;
}
inline ColliderState* collider(const btCollisionObject* o) {
    return o->getUserIndex() == kCollider ? static_cast<ColliderState*>(o->getUserPointer()) : nullptr;
}
// The body an object is, or rides on as a trigger; nullptr for static colliders.
inline BodyState* owningBody(const btCollisionObject* o) {
    if (BodyState* b = body(o)) return b;
    ColliderState* c = collider(o);
    return c ? c->body : nullptr;
}
// Velocity of a point moving with the object, as it was at the end of the last step.
inline btVector3 settledVelocityAt(const btCollisionObject* o, const btVector3& point) {
    BodyState* b = owningBody(o);
    return b ? b->settledVelocityAt(point) : btVector3(0, 0, 0);
}
inline ColliderState* collider(const btCollisionShape* s) { return static_cast<ColliderState*>(s->getUserPointer()); }

}  // namespace eng::tags

/*
 * Answers Bullet's broadphase for a candidate pair: it finds the body or collider behind each
 * object's tag, then tests for a shared body, for layers that collide and, last, for a body that
 * makes the pair worthwhile.
 */
#include "engine/physics/PairFilter.h"

#include "engine/physics/PhysicsTags.h"

namespace eng {

namespace {

struct Side {
    BodyState* body = nullptr;   ///< the body the object is or rides on
    bool trigger = false;
    bool solidBody = false;      ///< a body object with solid parts
};

Side sideOf(const btCollisionObject* o) {
    Side s;
    if (BodyState* b = tags::body(o)) {
        s.body = b;
        s.solidBody = !b->parts.empty();
    } else if (ColliderState* c = tags::collider(o)) {
        s.body = c->body;
        s.trigger = c->isTrigger();
    }
    return s;
}

}  // namespace

unsigned PairFilter::layerBits(const btCollisionObject* o) {
    if (BodyState* b = tags::body(o)) return b->layers;
    if (ColliderState* c = tags::collider(o)) return 1u << c->layer;
    return 0u;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
    auto* oa = static_cast<const btCollisionObject*>(pa->m_clientObject);
    auto* ob = static_cast<const btCollisionObject*>(pb->m_clientObject);
    Side a = sideOf(oa), b = sideOf(ob);
    // Null means no body, so two colliders without one pass here and are turned down by the last
    // two returns.
    if (a.body && a.body == b.body) return false;
    if (tags::body(oa) && !a.solidBody) return false;
    if (tags::body(ob) && !b.solidBody) return false;
    if (!layers_.anyCollide(layerBits(oa), layerBits(ob))) return false;
    // Trigger pairs leave before the dynamic test, so a kinematic body is enough here.
    if (a.trigger || b.trigger) return a.body || b.body;
    return (a.body && !a.body->kinematic()) || (b.body && !b.body->kinematic());
}

}  // namespace eng

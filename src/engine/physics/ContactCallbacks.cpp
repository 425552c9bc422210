#include "engine/physics/ContactCallbacks.h"

#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTags.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

// The collider a wrapper stands for: the nearest shape up the wrapper chain that belongs to
// a collider (a triangle of a mesh leads to its mesh), else the collision object's collider.
ColliderState* colliderOf(const btCollisionObjectWrapper* w) {
    for (const btCollisionObjectWrapper* p = w; p; p = p->m_parent)
        if (ColliderState* c = tags::collider(p->getCollisionShape())) return c;
    return tags::collider(w->getCollisionObject());
}


// A contact at the edge between two triangles of a flat stretch gets the face's normal from
// Bullet's edge fix, but keeps the point where the edge touched the convex shape, off to its
// side. A spinning wheel's surface there moves into the ground and the solver throws it up:
// move the point to where the shape meets the face.
void touchFace(btManifoldPoint& cp, const btCollisionObjectWrapper* convex, const btCollisionObjectWrapper* triangle) {
    if (!convex->getCollisionShape()->isConvex()) return;
    const auto* tri = static_cast<const btTriangleShape*>(triangle->getCollisionShape());
    const btTransform& xt = triangle->getWorldTransform();
    btVector3 face;
    tri->calcNormal(face);
    const btVector3 n = cp.m_normalWorldOnB;
    if (std::abs((xt.getBasis() * face).dot(n)) < btScalar(0.9999)) return;   // not snapped to the face
    const btTransform& xc = convex->getWorldTransform();
    const auto* shape = static_cast<const btConvexShape*>(convex->getCollisionShape());
    btVector3 a = xc * shape->localGetSupportingVertex(xc.getBasis().transpose() * -n);
    btScalar d = (a - xt * tri->m_vertices1[0]).dot(n);
    cp.m_positionWorldOnA = a;
    cp.m_positionWorldOnB = a - n * d;
    cp.m_distance1 = d;
    cp.m_localPointA = xc.invXform(a);
    cp.m_localPointB = xt.invXform(cp.m_positionWorldOnB);
}

bool contactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int partId1, int index1) {
    // Convex against mesh: the mesh is always the second object.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        const btVector3 before = cp.m_normalWorldOnB;
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
        if (cp.m_normalWorldOnB != before) touchFace(cp, w0, w1);
    }
    ColliderState* a = colliderOf(w0);
    ColliderState* b = colliderOf(w1);
    if (!a || !b) return false;
    cp.m_partId0 = cp.m_partId1 = ContactCallbacks::kTagged;
    cp.m_index0 = static_cast<int>(a->id);
    cp.m_index1 = static_cast<int>(b->id);

    const PhysicMaterial& ma = a->collider->materialOrDefault();
    const PhysicMaterial& mb = b->collider->materialOrDefault();
    btVector3 slip = tags::settledVelocityAt(w0->getCollisionObject(), cp.getPositionWorldOnA()) -
                     tags::settledVelocityAt(w1->getCollisionObject(), cp.getPositionWorldOnB());
    slip -= cp.m_normalWorldOnB * slip.dot(cp.m_normalWorldOnB);
    bool sticks = slip.length2() < ContactCallbacks::kStickSpeed * ContactCallbacks::kStickSpeed;
    cp.m_combinedFriction = PhysicMaterial::combine(sticks ? ma.staticFriction : ma.dynamicFriction,
                                                    sticks ? mb.staticFriction : mb.dynamicFriction,
                                                    ma.frictionCombine, mb.frictionCombine);
    cp.m_combinedRestitution = PhysicMaterial::combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine);
    return true;
}

bool childLayersCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    ColliderState* a = tags::collider(s0);
    ColliderState* b = tags::collider(s1);
    if (!a || !b) return true;
    return !a->world->layers.ignored(a->layer, b->layer);
}

}  // namespace

void ContactCallbacks::install() {
    gContactAddedCallback = contactAdded;
    gCompoundChildShapePairCallback = childLayersCollide;
    gCompoundCompoundChildShapePairCallback = childLayersCollide;
}

}  // namespace eng

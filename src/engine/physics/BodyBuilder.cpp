/*
 * Derives a body's shape, centre of mass and inertia from its colliders, storing them in BodyState
 * and handing Bullet only the collision shape. The build poses the parts first, shares the mass by
 * volume, finds the centre of mass from those shares, and then sums the inertia about that centre.
 * Each step needs the one before it, and compound children are finally shifted by the same centre.
 */
#include "engine/physics/BodyBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_access.hpp>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/ParkedShape.h"
#include "engine/physics/PhysicsTags.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

void ensureShape(ColliderState& c, bool asHull) {
    // A switch between kinematic and dynamic also forces a rebuild, since it changes whether a
    // hull is wanted.
    if (!c.shapeDirty && c.builtAsHull == asHull) return;
    c.shape = ShapeFactory::build(c.collider->shape(c.scale), asHull);
    c.builtAsHull = asHull;
    c.shapeDirty = false;
    if (c.shape) c.shape->shape->setUserPointer(&c);
}

btVector3 localInertia(const btCollisionShape& s, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    if (!s.isConcave()) {
        s.calculateLocalInertia(mass, inertia);
        return inertia;
    }
    // Bullet has no inertia for meshes: use their bounding box.
    btVector3 lo, hi;
    s.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // Solid box formula, m/12 times the sum of the other two squared edges: mass 12 and edges 2,
    // 1, 3 give (10, 13, 5).
    return btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) *
           (mass / btScalar(12));
}

}  // namespace

void BodyBuilder::placement(const ColliderState& c, const Transform& bodyTransform, glm::vec3& position,
                            glm::quat& rotation) {
    const Transform& t = c.collider->transform();
    glm::vec3 centre = c.collider->center() * c.scale;
    // Returns an exact identity rotation, which the single-shape test in build compares for
    // equality.
    if (&t == &bodyTransform) {
        position = centre;
        rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
        return;
    }
    glm::quat inv = glm::inverse(bodyTransform.rotation());
    rotation = glm::normalize(inv * t.rotation());
    // With no rotations, a body at x = 1 and a collider at x = 4 whose scaled centre is (0, 2, 0)
    // give (3, 2, 0).
    position = inv * (t.position() + t.rotation() * centre - bodyTransform.position());
}

void BodyBuilder::build(BodyState& b) {
    Rigidbody& rb = *b.rb;
    const Transform& bt = rb.transform();
    glm::vec3 bodyScale = bt.lossyScale();
    bool hulls = !rb.isKinematic();   // Bullet moves no triangle meshes: dynamic bodies use hulls

    std::vector<ColliderState*> solid;
    for (ColliderState* c : b.parts) {
        placement(*c, bt, c->localPosition, c->localRotation);
        ensureShape(*c, hulls);
        // Parts without a shape are dropped, so the later loops can use c->shape unchecked.
        if (c->shape) solid.push_back(c);
    }
    b.parts = std::move(solid);
    for (ColliderState* c : b.triggers) {
        placement(*c, bt, c->localPosition, c->localRotation);
        ensureShape(*c, false);
    }

    // Mass shared by volume.
    std::vector<float> share(b.parts.size(), 0.f);
    float total = 0.f;
    for (size_t i = 0; i < b.parts.size(); ++i) total += share[i] = b.parts[i]->collider->shape(b.parts[i]->scale).volume();
    // Volumes 1 and 3 with mass 8 give shares 2 and 6. If no part has volume, the mass is split
    // evenly.
    for (float& s : share) s = total > 0.f ? rb.mass() * s / total : rb.mass() / static_cast<float>(share.size());

    glm::vec3 com(0.f);
    if (rb.customCenterOfMass_) {
        com = rb.centerOfMass_ * bodyScale;
    } else if (b.parts.size() == 1) {
        com = b.parts[0]->localPosition;
    } else if (!b.parts.empty()) {
        // Shares 2 and 6 at x = 0 and x = 4 put the centre at x = 3.
        for (size_t i = 0; i < b.parts.size(); ++i) com += b.parts[i]->localPosition * (share[i] / rb.mass());
    }
    b.comOffset = com;

    glm::mat3 inertia(0.f);
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderState& c = *b.parts[i];
        glm::vec3 d = bt::vec(localInertia(*c.shape->shape, share[i]));
        glm::mat3 r = glm::mat3_cast(c.localRotation);
        glm::vec3 off = c.localPosition - com;
        inertia += r * glm::mat3(glm::vec3(d.x, 0, 0), glm::vec3(0, d.y, 0), glm::vec3(0, 0, d.z)) * glm::transpose(r);
        // Parallel axis theorem: a share of 2 at offset (3, 0, 0) adds 18 to the y and z diagonal
        // terms and nothing to x.
        inertia += share[i] * (glm::dot(off, off) * glm::mat3(1.f) - glm::outerProduct(off, off));
    }
    if (rb.customInertia_)
        b.inertia = rb.inertiaTensor_;
    else if (b.parts.empty())
        b.inertia = glm::vec3(1.f);
    else
        b.inertia = glm::max(glm::vec3(inertia[0][0], inertia[1][1], inertia[2][2]), glm::vec3(1e-7f));

    b.layers = 0;
    for (ColliderState* c : b.parts) b.layers |= 1u << c->layer;

    // One part centred on the centre of mass is used as it is (Bullet's continuous collision
    // detection only works on such single convex shapes).
    b.compound.reset();
    // Exact comparison works for an off-centre collider too, because without a custom centre com
    // was copied from this very position.
    if (b.parts.size() == 1 && b.parts[0]->localRotation == glm::quat(1.f, 0.f, 0.f, 0.f) &&
        b.parts[0]->localPosition == com) {
        b.body->setCollisionShape(b.parts[0]->shape->shape.get());
        return;
    }
    if (b.parts.empty()) {
        if (!b.empty) b.empty = std::make_unique<ParkedShape>();
        b.body->setCollisionShape(b.empty.get());
        return;
    }
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    // Bullet places a body's origin at its centre of mass, hence the subtraction.
    for (ColliderState* c : b.parts)
        b.compound->addChildShape(bt::pose(c->localPosition - com, c->localRotation), c->shape->shape.get());
    b.body->setCollisionShape(b.compound.get());
}

}  // namespace eng

/*
 * Limits each moving body's spin to its Rigidbody's maximum just before Bullet integrates poses,
 * so the step already uses the capped value.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/physics/PhysicsTags.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void BulletWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        BodyState* state = tags::body(b);
        if (!state || b->isStaticOrKinematicObject()) continue;
        btScalar cap = state->rb->maxAngularVelocity();
        btScalar w = b->getAngularVelocity().length();
        // Scaling keeps the axis: cap 7 at speed 14 halves the vector.
        if (w > cap) b->setAngularVelocity(b->getAngularVelocity() * (cap / w));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace eng

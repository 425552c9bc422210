// The physics world's record of one registered Rigidbody.
#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseWatch.h"

namespace eng {

class Rigidbody;
struct ColliderState;
struct JointState;

struct BodyState {
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;           ///< made at the first build, kept across rebuilds
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;     ///< stands in when the body has no solid collider
    std::vector<ColliderState*> parts;           ///< solid colliders, in compound order
    std::vector<ColliderState*> triggers;        ///< trigger colliders riding on the body
    std::vector<ColliderState*> gathered;        ///< during a sync: the colliders it is built from
    bool dirty = true;                           ///< shape, mass or kind changed: rebuild before stepping
    bool inWorld = false;
    bool built = false;
    int depth = 0;                               ///< of its object in the hierarchy (parents write first)
    unsigned layers = 0;                         ///< layer bits of its solid parts (its own when none)
    glm::vec3 comOffset{0.f};                    ///< object origin → centre of mass, in the object's axes
    glm::vec3 inertia{1.f};

    // The simulated pose of the body's object, the one before the last step (interpolation),
    // and what its Transform read after the physics world last wrote it.
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 previousPosition{0.f};
    glm::quat previousRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 shownPosition{0.f};
    glm::quat shownRotation{1.f, 0.f, 0.f, 0.f};
    PoseWatch watch;
    bool interpolated = false;                   ///< its Transform shows an interpolated pose

    // Kinematic move requested by movePosition / moveRotation for the next step.
    bool hasMoveTarget = false;
    glm::vec3 targetPosition{0.f};
    glm::quat targetRotation{1.f, 0.f, 0.f, 0.f};

    // Velocities at the end of the last step: whether a contact slides or sticks.
    btVector3 settledLinear{0, 0, 0};
    btVector3 settledAngular{0, 0, 0};

    std::vector<JointState*> joints;             ///< joints attached to this body, either side

    bool kinematic() const;
    // Velocity of a world point moving with the body, as it was at the end of the last step.
    btVector3 settledVelocityAt(const btVector3& point) const;
    btTransform comTransform(const glm::vec3& objPosition, const glm::quat& objRotation) const;
};

}  // namespace eng

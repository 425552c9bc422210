// A simulated body. Its colliders are those on its object and on children that have no body
// of their own. Dynamic bodies move under gravity, forces and contacts and write their pose to
// the Transform after each physics step; kinematic bodies follow their Transform (a change
// made by game code is a teleport) or `movePosition`/`moveRotation` (a move that pushes what it
// meets). Bodies never sleep.
//
// Units: metres, kilograms, seconds, radians (angular velocities in radians per second).
// Settings changed here take effect before the next physics step.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

struct BodyState;

// How an added force or torque changes the motion.
enum class ForceMode {
    Force,           ///< continuous: times the step length, divided by mass (inertia for torques)
    Acceleration,    ///< continuous: times the step length, mass ignored
    Impulse,         ///< once: divided by mass (inertia for torques)
    VelocityChange,  ///< once: mass ignored
};

// Axes that the solver keeps fixed, in world axes; combine with |.
namespace RigidbodyConstraints {
enum : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
}  // namespace RigidbodyConstraints

enum class RigidbodyInterpolation { None, Interpolate };
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Component {
    RF_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);                         ///< clamped to at least 1e-7
    float drag() const { return drag_; }
    void setDrag(float d);                          ///< velocity × (1 − drag · step) per step
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radPerSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool k);
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned rigidbodyConstraints);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
    void setCollisionDetectionMode(CollisionDetectionMode m);

    // Centre of mass in the object's frame (scaled like transformPoint). Until set, the
    // volume-weighted centre of the colliders.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    // Diagonal inertia in the object's axes (kg·m²). Until set, computed from the colliders.
    glm::vec3 inertiaTensor() const;
    void setInertiaTensor(const glm::vec3& diagonal);
    void resetInertiaTensor();

    // Velocity of the centre of mass; velocity of a world point moving with the body.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 getPointVelocity(const glm::vec3& worldPoint) const;

    // Pose of the object in the simulation. Setting it teleports the body (and its Transform).
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    // Kinematic bodies reach this pose at the end of the next step, moving through it (they
    // carry and push what they touch); dynamic bodies are teleported.
    void movePosition(const glm::vec3& p);
    void moveRotation(const glm::quat& q);

    // Forces act in the next step; kinematic bodies ignore them.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `origin` that falls off linearly to nothing at `radius`, applied at the
    // centre of mass; `upwardsModifier` lowers the origin by that much, lifting what it throws.
    void addExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

    // Forces and torques added since the last step, summed per mode (in world axes).
    struct PendingForces {
        glm::vec3 linear[4]{glm::vec3(0.f), glm::vec3(0.f), glm::vec3(0.f), glm::vec3(0.f)};
        glm::vec3 angular[4]{glm::vec3(0.f), glm::vec3(0.f), glm::vec3(0.f), glm::vec3(0.f)};
    };

private:
    friend struct PhysicsWorld::Impl;
    friend class BodyBuilder;
    void settingsChanged();
    void unregister();
    // The body's record once the world has built it.
    BodyState* built() const;

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    unsigned constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    bool customCenterOfMass_ = false;
    glm::vec3 centerOfMass_{0.f};
    bool customInertia_ = false;
    glm::vec3 inertiaTensor_{1.f};
    // Used until the world has built the body.
    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
    PendingForces pending_;
    PhysicsLink<BodyState> link_;
};

}  // namespace eng

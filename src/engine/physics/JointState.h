// The physics world's record of one registered joint.
#pragma once
#include <memory>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/JointAxes.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Joint;
class Rigidbody;
struct BodyState;

struct JointState {
    // What sets a joint up anew when it changes.
    struct Setup {
        const Rigidbody* connected = nullptr;
        bool toBody = false;            ///< connectedBody was given (it may be destroyed since)
        glm::vec3 anchor{0.f}, axis{0.f}, secondary{0.f}, connectedAnchor{0.f};
        bool autoConfigure = true;
        bool enableCollision = false;
        bool operator==(const Setup&) const = default;
    };

    PhysicsWorld::Impl* world = nullptr;
    Joint* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyState* own = nullptr;           ///< this joint's object's body
    bool ownKnown = false;              ///< `own` looked up since bodies last came or went
    BodyState* other = nullptr;         ///< connected body, nullptr for the world
    bool dirty = true;                  ///< constraint to be (re)made
    bool hasFrames = false;
    Setup setup;
    JointAxes applied;
    // Rest frames: in the own object's frame, and in the connected object's frame (world when none).
    glm::vec3 ownFramePosition{0.f};
    glm::quat ownFrameRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 otherFramePosition{0.f};
    glm::quat otherFrameRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace eng

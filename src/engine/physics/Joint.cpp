/*
 * Registers the joint with the current physics world while enabled, and removes its record on
 * disable or destruction.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/JointState.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

Joint::~Joint() { unregister(); }

glm::vec3 Joint::frameSecondaryAxis() const {
    // Any axis not along the joint axis.
    glm::vec3 a = glm::abs(axis);
    // Picks y unless it is the largest component of the axis: (1, 0, 0) gives y, (0, 1, 0) gives
    // x.
    return a.y < a.x || a.y < a.z ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
}

void Joint::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current(); w && !link_.state) w->impl().add(*this);
}

void Joint::onDisable() { unregister(); }

void Joint::unregister() {
    if (link_.state) link_.state->world->remove(*link_.state);
}

}  // namespace eng

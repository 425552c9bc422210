/*
 * Describes a hinge as six axes, five left locked and index 3, the turn, filled from the limits
 * and spring with degrees made radians.
 */
#include "engine/physics/HingeJoint.h"

#include <glm/glm.hpp>

namespace eng {

JointAxes HingeJoint::axes() const {
    JointAxes out;   // everything locked but the turn about the axis
    JointAxis& turn = out.axis[3];
    turn.motion = useLimits ? JointAxis::Motion::Limited : JointAxis::Motion::Free;
    turn.low = glm::radians(limits.min);
    turn.high = glm::radians(limits.max);
    turn.bounce = limits.bounciness;
    // The spring is independent of the limits, so both can act together.
    turn.drive = useSpring;
    turn.driveSpring = spring.spring;
    turn.driveDamper = spring.damper;
    turn.target = glm::radians(spring.targetPosition);
    return out;
}

}  // namespace eng

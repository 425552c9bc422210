/*
 * Translates the joint's public settings into the six JointAxis entries the solver code reads,
 * linear x, y, z first and then angular x, y, z. Angles are converted from degrees to radians on
 * the way; nothing is stored here.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>

#include <glm/glm.hpp>

namespace eng {

namespace {

JointAxis::Motion motionOf(ConfigurableJointMotion m) {
    switch (m) {
        case ConfigurableJointMotion::Locked: return JointAxis::Motion::Locked;
        case ConfigurableJointMotion::Limited: return JointAxis::Motion::Limited;
        case ConfigurableJointMotion::Free: break;
    }
    // Free and any value outside the enum both end here.
    return JointAxis::Motion::Free;
}

// Expects low and high in metres or radians. They are filled in for locked and free axes too,
// where the motion makes them irrelevant.
JointAxis axisOf(ConfigurableJointMotion m, float low, float high, float bounce, const SoftJointLimitSpring& spring) {
    JointAxis a;
    a.motion = motionOf(m);
    a.low = low;
    a.high = high;
    a.bounce = bounce;
    a.limitSpring = spring.spring;
    a.limitDamper = spring.damper;
    return a;
}

}  // namespace

JointAxes ConfigurableJoint::axes() const {
    JointAxes out;
    const float l = linearLimit.limit;
    out.axis[0] = axisOf(xMotion, -l, l, linearLimit.bounciness, linearLimitSpring);
    out.axis[1] = axisOf(yMotion, -l, l, linearLimit.bounciness, linearLimitSpring);
    out.axis[2] = axisOf(zMotion, -l, l, linearLimit.bounciness, linearLimitSpring);
    // Only angular x has separate ends: -20 and 70 degrees become -0.349 and 1.222. JointAxis
    // holds one bounce for both ends, so the larger is used.
    out.axis[3] = axisOf(angularXMotion, glm::radians(lowAngularXLimit.limit), glm::radians(highAngularXLimit.limit),
                         std::max(lowAngularXLimit.bounciness, highAngularXLimit.bounciness), angularXLimitSpring);
    const float y = glm::radians(angularYLimit.limit), z = glm::radians(angularZLimit.limit);
    out.axis[4] = axisOf(angularYMotion, -y, y, angularYLimit.bounciness, angularYZLimitSpring);
    out.axis[5] = axisOf(angularZMotion, -z, z, angularZLimit.bounciness, angularYZLimitSpring);
    return out;
}

}  // namespace eng

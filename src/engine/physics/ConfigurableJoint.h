// A joint with each of its six axes locked, limited or free. Linear limits are ±linearLimit
// on every limited linear axis; angular x runs from lowAngularXLimit to highAngularXLimit,
// y and z within ± their limit. A limit spring makes the limit soft (see SoftJointLimitSpring).
// Keep angular y within ±90°: that axis is measured between the other two.
#pragma once
#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"

namespace eng {

class ConfigurableJoint : public Joint {
    RF_COMPONENT(ConfigurableJoint)
public:
    glm::vec3 secondaryAxis{0.f, 1.f, 0.f};
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;
    SoftJointLimitSpring linearLimitSpring;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    SoftJointLimitSpring angularXLimitSpring;
    SoftJointLimitSpring angularYZLimitSpring;
    JointProjectionMode projectionMode = JointProjectionMode::None;   ///< accepted, no effect
    float projectionDistance = 0.1f;                                  ///< accepted, no effect
    float projectionAngle = 180.f;                                    ///< accepted, no effect

    glm::vec3 frameSecondaryAxis() const override { return secondaryAxis; }
    JointAxes axes() const override;
};

}  // namespace eng

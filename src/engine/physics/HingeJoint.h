// A hinge: the bodies keep their anchor together and turn only about the joint axis, with an
// optional spring towards a target angle and optional limits.
#pragma once
#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"

namespace eng {

class HingeJoint : public Joint {
    RF_COMPONENT(HingeJoint)
public:
    bool useSpring = false;
    JointSpring spring;
    bool useLimits = false;
    JointLimits limits;

    JointAxes axes() const override;
};

}  // namespace eng

// Makes a joint's Bullet constraint (a 6-degree-of-freedom spring constraint for every kind of
// joint) from its rest frames and axis settings, and moves soft limits' springs before a step.
#pragma once
#include "engine/physics/JointAxes.h"

class btGeneric6DofSpring2Constraint;

namespace eng {

struct JointState;

class JointBuilder {
public:
    // Rest frames from the bodies' current poses; fills in an automatic connected anchor.
    static void setUpFrames(JointState& j);
    // A new constraint between the joint's bodies (both built) with the given settings.
    static void makeConstraint(JointState& j, const JointAxes& axes);
    static void apply(btGeneric6DofSpring2Constraint& c, const JointAxes& axes);
    // Soft limits pull back only beyond their range: aim each spring at the nearer end.
    static void prepareStep(JointState& j);
};

}  // namespace eng

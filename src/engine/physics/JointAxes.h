// The six degrees of freedom of a joint as the solver sees them: linear x, y, z then angular
// x, y, z of the joint frame (x along the joint's axis). Joints describe themselves with it.
#pragma once
#include <array>

namespace eng {

struct JointAxis {
    enum class Motion { Locked, Limited, Free };
    Motion motion = Motion::Locked;
    float low = 0.f, high = 0.f;   ///< metres or radians, for Limited
    float bounce = 0.f;            ///< at a hard limit
    // Limited with limitSpring > 0: no hard stop, a spring past the range instead.
    float limitSpring = 0.f, limitDamper = 0.f;
    // A spring towards `target` acting everywhere (hinge springs).
    bool drive = false;
    float driveSpring = 0.f, driveDamper = 0.f, target = 0.f;

    bool softLimit() const { return motion == Motion::Limited && limitSpring > 0.f; }
    bool operator==(const JointAxis&) const = default;
};

struct JointAxes {
    std::array<JointAxis, 6> axis;
    bool operator==(const JointAxes&) const = default;
};

}  // namespace eng

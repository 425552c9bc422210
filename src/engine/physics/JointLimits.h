// Settings shared by the joints. Angles are in degrees, distances in metres; springs in
// newtons per metre (newton-metres per radian for rotations), dampers per unit of speed.
#pragma once

namespace eng {

enum class ConfigurableJointMotion { Locked, Limited, Free };
// Accepted for authored joints; the solver keeps joints together without projection.
enum class JointProjectionMode { None, PositionAndRotation };

// A limit: a distance (linear), or an angle (angular); bounciness 0..1 at a hard stop.
struct SoftJointLimit {
    float limit = 0.f;
    float bounciness = 0.f;
    float contactDistance = 0.f;   ///< accepted, no effect
};

// With spring > 0 a limit is soft: past it a spring and damper pull back, and there is no
// hard stop. With spring 0 the limit is a hard stop.
struct SoftJointLimitSpring {
    float spring = 0.f;
    float damper = 0.f;
};

// A hinge's spring towards `targetPosition` (degrees).
struct JointSpring {
    float spring = 0.f;
    float damper = 0.f;
    float targetPosition = 0.f;
};

// A hinge's range (degrees, −180..180) with the bounce at its ends.
struct JointLimits {
    float min = 0.f;
    float max = 0.f;
    float bounciness = 0.f;
};

}  // namespace eng

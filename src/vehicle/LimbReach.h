// Bends a two-bone limb (thigh and calf, upper arm and forearm) so that its end reaches a
// point, in the plane the limb bends in at rest: the rider's legs and arms follow the pinned
// feet and hands while the bones stay kinematic.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class LimbReach {
public:
    // Reads the rest lengths and the bend direction from the bones' current (rest) pose; `end`
    // is the bone at the tip (foot or hand). Bones that are not a chain (lower a child of upper,
    // end of lower) leave the limb unbound: it is not bent.
    void bind(eng::Transform* upper, eng::Transform* lower, eng::Transform* end);
    // Turns upper and lower so that the tip lies at `target`, or as close as the limb reaches;
    // the tip keeps the turn it had at rest against the limb's parent (a foot stays on its peg).
    void reach(const glm::vec3& target);
    bool bound() const { return upper_ && lower_ && end_; }
    float length() const { return upperLength_ + lowerLength_; }
    eng::Transform* root() const { return upper_.get(); }

private:
    eng::Ref<eng::Transform> upper_, lower_, end_;
    float upperLength_ = 0.f, lowerLength_ = 0.f;
    glm::vec3 bend_{0.f, 0.f, 1.f};   ///< where the middle joint points, in the upper bone's parent frame
    glm::quat endRest_{1.f, 0.f, 0.f, 0.f};   ///< the tip's rotation in that frame
};

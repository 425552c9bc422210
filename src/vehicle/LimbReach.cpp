#include "vehicle/LimbReach.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTiny = 1e-6f;

// The shortest turn taking direction a onto direction b (both non-zero).
glm::quat turnBetween(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 u = glm::normalize(a), v = glm::normalize(b);
    float d = glm::dot(u, v);
    if (d > 1.f - kTiny) return glm::quat(1.f, 0.f, 0.f, 0.f);
    if (d < -1.f + kTiny) {
        glm::vec3 side = std::abs(u.x) < 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(glm::cross(u, side)));
    }
    glm::vec3 axis = glm::cross(u, v);
    return glm::normalize(glm::quat(1.f + d, axis.x, axis.y, axis.z));
}

glm::vec3 awayFrom(const glm::vec3& v, const glm::vec3& unitLine) { return v - glm::dot(v, unitLine) * unitLine; }

}  // namespace

void LimbReach::bind(eng::Transform* upper, eng::Transform* lower, eng::Transform* end) {
    // The turns below are set as local rotations down the chain: it must be one.
    bool chain = upper && lower && end && lower->parent() == upper && end->parent() == lower;
    upper_ = chain ? upper : nullptr;
    lower_ = chain ? lower : nullptr;
    end_ = chain ? end : nullptr;
    if (!chain) return;
    glm::vec3 a = upper->position(), b = lower->position(), c = end->position();
    glm::quat frame = upper->parent() ? upper->parent()->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    endRest_ = glm::inverse(frame) * end->rotation();
    upperLength_ = glm::length(b - a);
    lowerLength_ = glm::length(c - b);
    glm::vec3 line = c - a;
    glm::vec3 bend = glm::length(line) > kTiny ? awayFrom(b - a, glm::normalize(line)) : glm::vec3(0.f);
    if (glm::length(bend) < kTiny) return;   // a straight rest pose keeps the default bend
    glm::vec3 local = upper->parent() ? upper->parent()->inverseTransformDirection(bend) : bend;
    bend_ = glm::normalize(local);
}

void LimbReach::reach(const glm::vec3& target) {
    if (!bound() || upperLength_ < kTiny || lowerLength_ < kTiny) return;
    eng::Transform& upper = *upper_;
    eng::Transform& lower = *lower_;
    // Everything is read before anything turns, and the turns are set as local rotations, so
    // that no world frame is worked out again in between.
    const glm::vec3 a = upper.position(), knee = lower.position(), tip = end_->position();
    const glm::quat frame = upper.parent() ? upper.parent()->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    const glm::quat upperTurn = upper.rotation(), lowerTurn = lower.rotation();
    glm::vec3 toTarget = target - a;
    float distance = glm::length(toTarget);
    if (distance < kTiny) return;
    glm::vec3 line = toTarget / distance;
    // Law of cosines on the reachable distance: the middle joint's angle off the line.
    float reachable = std::clamp(distance, std::abs(upperLength_ - lowerLength_) + 1e-4f, upperLength_ + lowerLength_ - 1e-4f);
    float cosine = (upperLength_ * upperLength_ + reachable * reachable - lowerLength_ * lowerLength_) /
                   (2.f * upperLength_ * reachable);
    float sine = std::sqrt(std::max(0.f, 1.f - cosine * cosine));
    glm::vec3 side = awayFrom(frame * bend_, line);
    if (glm::length(side) < kTiny || glm::length(knee - a) < kTiny) return;   // target along the bend: keep the pose
    side = glm::normalize(side);
    glm::vec3 middle = a + upperLength_ * (cosine * line + sine * side);

    glm::quat u = turnBetween(knee - a, middle - a);
    glm::quat upperNow = u * upperTurn;
    upper.setLocalRotation(glm::inverse(frame) * upperNow);
    // Where the lower bone and the tip went with the upper bone's turn.
    glm::vec3 kneeNow = a + u * (knee - a), tipNow = a + u * (tip - a);
    glm::quat lowerNow = u * lowerTurn;
    if (glm::length(tipNow - kneeNow) > kTiny && glm::length(target - kneeNow) > kTiny)
        lowerNow = turnBetween(tipNow - kneeNow, target - kneeNow) * lowerNow;
    lower.setLocalRotation(glm::inverse(upperNow) * lowerNow);
    end_->setLocalRotation(glm::inverse(lowerNow) * (frame * endRest_));
}

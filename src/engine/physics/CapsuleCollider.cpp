/*
 * Keeps a capsule's sizes as given and turns them into a world-scaled ColliderShape on request;
 * the setters also flag a registered shape for rebuilding.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace eng {

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

ColliderShape CapsuleCollider::shape(const glm::vec3& lossyScale) const {
    glm::vec3 s = glm::abs(lossyScale);
    // The radius follows the larger of the two scales across the capsule's axis.
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    ColliderShape out;
    out.kind = ColliderShape::Kind::Capsule;
    out.axis = direction_;
    // Negative sizes count by magnitude. Radius 0.5 and height 2 along y at scale (1, 1, 3) give
    // radius 1.5 and height max(2, 3) = 3, a plain sphere.
    out.radius = std::abs(radius_) * across;
    out.height = std::max(std::abs(height_) * s[direction_], 2.f * out.radius);
    return out;
}

}  // namespace eng

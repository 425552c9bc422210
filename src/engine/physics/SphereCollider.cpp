/*
 * Sizes a sphere and hands its scaled form over as a ColliderShape; both ways of changing the
 * radius end in a rebuild.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace eng {

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void SphereCollider::fitBounds(const glm::vec3& min, const glm::vec3& max) {
    glm::vec3 half = (max - min) * 0.5f;
    radius_ = std::max({half.x, half.y, half.z});
    setCenter((min + max) * 0.5f);   // also rebuilds the shape
}

ColliderShape SphereCollider::shape(const glm::vec3& lossyScale) const {
    glm::vec3 s = glm::abs(lossyScale);
    ColliderShape out;
    out.kind = ColliderShape::Kind::Sphere;
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    out.radius = std::abs(radius_) * std::max({s.x, s.y, s.z});
    return out;
}

}  // namespace eng

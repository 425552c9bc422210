/*
 * Turns full edge lengths into scaled half extents; size 2 at scale -3 gives 3, mirroring removed
 * by abs.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

void BoxCollider::setSize(const glm::vec3& s) {
    size_ = s;
    shapeChanged();
}

ColliderShape BoxCollider::shape(const glm::vec3& lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::abs(size_ * lossyScale) * 0.5f;
    return s;
}

}  // namespace eng

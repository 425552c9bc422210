// A sphere collider (default radius 0.5). Under a non-uniform scale the radius follows the
// largest scale factor, so the sphere encloses the scaled shape.
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    RF_COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    // Centre and radius of the sphere around a box given by its corners in the object's frame
    // (a mesh's bounds): the radius reaches the farthest face.
    void fitBounds(const glm::vec3& min, const glm::vec3& max);

    ColliderShape shape(const glm::vec3& lossyScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng

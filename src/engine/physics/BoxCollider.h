// A box collider: `size` is the full edge lengths in the object's frame (default 1 × 1 × 1).
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    RF_COMPONENT(BoxCollider)
public:
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& s);

    ColliderShape shape(const glm::vec3& lossyScale) const override;

private:
    glm::vec3 size_{1.f};
};

}  // namespace eng

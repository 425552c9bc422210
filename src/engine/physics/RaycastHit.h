// The nearest hit of a ray cast.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};        ///< surface normal at the hit, facing the ray's origin side
    float distance = 0.f;         ///< from the ray's origin
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;     ///< empty for static colliders
};

}  // namespace eng

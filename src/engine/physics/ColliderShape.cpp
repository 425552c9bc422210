/*
 * Computes a shape's volume from its scaled sizes, exactly for the primitives and from the
 * bounding box for meshes.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

namespace eng {

float ColliderShape::volume() const {
    const float pi = glm::pi<float>();
    switch (kind) {
        case Kind::None: return 0.f;
        case Kind::Box: return 8.f * halfExtents.x * halfExtents.y * halfExtents.z;
        case Kind::Sphere: return 4.f / 3.f * pi * radius * radius * radius;
        case Kind::Capsule:
            // A height below the diameter adds no cylinder, leaving the two caps. Radius 0.5 and
            // height 2 give 0.785 + 0.524 = 1.309.
            return pi * radius * radius * std::max(0.f, height - 2.f * radius) + 4.f / 3.f * pi * radius * radius * radius;
        case Kind::TriangleMesh:
        case Kind::ConvexHull: {
            if (!vertices || vertices->empty()) return 0.f;
            // The bounding box: close enough for sharing a body's mass.
            glm::vec3 lo(vertices->front() * scale), hi = lo;
            // Points are scaled before comparing, so a negative scale still leaves lo below hi. A
            // flat mesh has volume 0.
            for (const glm::vec3& v : *vertices) {
                lo = glm::min(lo, v * scale);
                hi = glm::max(hi, v * scale);
            }
            glm::vec3 e = hi - lo;
            return e.x * e.y * e.z;
        }
    }
    return 0.f;
}

}  // namespace eng

// What a collider collides as, in its object's frame with the world scale already applied.
// Colliders describe themselves with it; the physics world turns it into an engine shape.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, TriangleMesh, ConvexHull };
    Kind kind = Kind::None;
    glm::vec3 halfExtents{0.f};   ///< box
    float radius = 0.f;           ///< sphere, capsule
    float height = 0.f;           ///< capsule: total length including both caps
    int axis = 1;                 ///< capsule: 0 x, 1 y, 2 z
    // Meshes: points in the object's frame (unscaled) and the scale to apply.
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<uint32_t>* indices = nullptr;
    glm::vec3 scale{1.f};

    // Volume, for sharing a body's mass among its colliders.
    float volume() const;
};

}  // namespace eng

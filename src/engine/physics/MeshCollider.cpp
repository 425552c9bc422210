/*
 * Keeps a triangle list and a convex flag, calls shapeChanged whenever either is replaced, and
 * describes them on request as a collider shape.
 */
#include "engine/physics/MeshCollider.h"

namespace eng {

void MeshCollider::setConvex(bool c) {
    if (c == convex_) return;
    convex_ = c;
    shapeChanged();
}

bool MeshCollider::setTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices, std::string* error) {
    auto fail = [&](std::string msg) {
        if (error) *error = "mesh collider: " + msg;
        return false;
    };
    if (indices.size() % 3 != 0)
        return fail(std::to_string(indices.size()) + " indices is not a whole number of triangles");
    // An index equal to the vertex count is already refused: with 4 vertices the highest valid
    // index is 3.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return fail("index " + std::to_string(indices[i]) + " at " + std::to_string(i) + " is past the " +
                        std::to_string(vertices.size()) + " vertices");
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
    return true;
}

ColliderShape MeshCollider::shape(const glm::vec3& lossyScale) const {
    ColliderShape s;
    s.kind = convex_ ? ColliderShape::Kind::ConvexHull : ColliderShape::Kind::TriangleMesh;
    // These point into this collider's own vectors, so the result must not outlive it.
    s.vertices = &vertices_;
    s.indices = &indices_;
    s.scale = lossyScale;
    return s;
}

}  // namespace eng

// A collider made of triangles in the object's frame. Non-convex meshes are for static ground
// and kinematic bodies; as part of a dynamic body (and always when `convex` is set) the mesh
// collides as the convex hull of its points. A mesh with no triangles collides with nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
    RF_COMPONENT(MeshCollider)
public:
    bool convex() const { return convex_; }
    void setConvex(bool c);

    // Three indices per triangle into `vertices`. False, leaving the mesh as it was, with `error`
    // saying what is wrong when the index count is not a multiple of three or an index is out of range.
    bool setTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices, std::string* error = nullptr);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    ColliderShape shape(const glm::vec3& lossyScale) const override;

private:
    bool convex_ = false;
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace eng

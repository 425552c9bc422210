/*
 * Holds the CPU copy of a mesh and keeps its arrays consistent with each other. Positions come
 * first: they fix the vertex count that the other setters check against, and triangles must be set
 * before the submeshes that divide them. Each setter validates before it stores, so a throw leaves
 * the mesh unchanged, and then bumps the version.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

#include "engine/render/GpuMesh.h"

namespace eng {

Mesh::Mesh() = default;
Mesh::Mesh(std::string n) : name(std::move(n)) {}
// gpu_ and version_ are left out, so the copy starts without GL buffers and at version 1.
Mesh::Mesh(const Mesh& o)
    : name(o.name), positions_(o.positions_), normals_(o.normals_), uv_(o.uv_), uv2_(o.uv2_), colors_(o.colors_),
      triangles_(o.triangles_), subMeshes_(o.subMeshes_), bounds_(o.bounds_) {}
// Defined here, where GpuMesh.h is included, because unique_ptr needs the complete type to delete
// it.
Mesh::~Mesh() = default;

std::vector<Mesh::SubMesh> Mesh::subMeshes() const {
    if (!subMeshes_.empty()) return subMeshes_;
    return {SubMesh{0, static_cast<std::uint32_t>(triangles_.size())}};
}

template <class T> void Mesh::checkSize(const std::vector<T>& v, const char* what) const {
    if (!v.empty() && v.size() != positions_.size())
        throw std::invalid_argument("mesh \"" + name + "\": " + std::to_string(v.size()) + " " + what + " for " +
                                    std::to_string(positions_.size()) + " vertices");
}

void Mesh::setPositions(std::vector<glm::vec3> p) {
    // With an unchanged count the other arrays and the indices still fit, so vertices can be moved
    // without setting everything again.
    if (p.size() != positions_.size()) {
        normals_.clear();
        uv_.clear();
        uv2_.clear();
        colors_.clear();
        triangles_.clear();
        subMeshes_.clear();
    }
    positions_ = std::move(p);
    bounds_ = Bounds{};
    for (const glm::vec3& v : positions_) bounds_.encapsulate(v);
    changed();
}

void Mesh::setNormals(std::vector<glm::vec3> n) {
    checkSize(n, "normals");
    normals_ = std::move(n);
    changed();
}

void Mesh::setUv(std::vector<glm::vec2> uv) {
    checkSize(uv, "texture coordinates");
    uv_ = std::move(uv);
    changed();
}

void Mesh::setUv2(std::vector<glm::vec2> uv) {
    checkSize(uv, "light-map coordinates");
    uv2_ = std::move(uv);
    changed();
}

void Mesh::setColors(std::vector<glm::vec4> c) {
    checkSize(c, "colours");
    colors_ = std::move(c);
    changed();
}

void Mesh::setTriangles(std::vector<std::uint32_t> t) {
    if (t.size() % 3 != 0)
        throw std::invalid_argument("mesh \"" + name + "\": index count " + std::to_string(t.size()) + " is not a multiple of 3");
    for (std::uint32_t i : t)
        if (i >= positions_.size())
            throw std::invalid_argument("mesh \"" + name + "\": index " + std::to_string(i) + " beyond " +
                                        std::to_string(positions_.size()) + " vertices");
    triangles_ = std::move(t);
    // The old ranges described the previous index list and might reach past the end of this one.
    subMeshes_.clear();
    changed();
}

void Mesh::setSubMeshes(std::vector<SubMesh> s) {
    for (const SubMesh& m : s)
        if (m.indexCount % 3 != 0 || static_cast<size_t>(m.indexStart) + m.indexCount > triangles_.size())
            throw std::invalid_argument("mesh \"" + name + "\": submesh outside the triangle list");
    subMeshes_ = std::move(s);
    changed();
}

// Const because gpu_ is only a cache of the data; storing it does not bump the version.
void Mesh::setGpu(std::unique_ptr<GpuMesh> g) const { gpu_ = std::move(g); }

}  // namespace eng

// Triangle mesh data: positions, normals, two texture coordinate sets (uv for the picture,
// uv2 for light maps), vertex colours, triangles and optional submeshes (one material each).
// Triangles wind counter-clockwise seen from outside: cross(b - a, c - a) points outward.
// Every change bumps `version()`, and the GL copy is refreshed on the next draw, so texture
// coordinates can be rewritten at run time (start-light lamps, HUD fill strips).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace eng {

class GpuMesh;

class Mesh {
public:
    struct SubMesh {
        std::uint32_t indexStart = 0;
        std::uint32_t indexCount = 0;
    };

    Mesh();
    explicit Mesh(std::string name);
    Mesh(const Mesh& o);   ///< data copy; the copy gets its own GL buffers
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string name;

    int vertexCount() const { return static_cast<int>(positions_.size()); }
    size_t triangleCount() const { return triangles_.size() / 3; }

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec2>& uv2() const { return uv2_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    // Whole-mesh submesh when none were set.
    std::vector<SubMesh> subMeshes() const;

    // A new vertex count drops the other vertex arrays and the triangles.
    void setPositions(std::vector<glm::vec3> p);
    // Per-vertex arrays must hold vertexCount() entries, or none (then defaults are drawn:
    // normal +y, coordinates 0, colour white). A wrong size is a programming error and throws.
    void setNormals(std::vector<glm::vec3> n);
    void setUv(std::vector<glm::vec2> uv);
    void setUv2(std::vector<glm::vec2> uv);
    void setColors(std::vector<glm::vec4> c);
    // Indices must be below vertexCount(); clears submeshes.
    void setTriangles(std::vector<std::uint32_t> t);
    // Ranges must lie inside the triangle list.
    void setSubMeshes(std::vector<SubMesh> s);

    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }

    // GL buffers of this mesh, made by the GL renderer on first draw.
    GpuMesh* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuMesh> g) const;

private:
    void changed() { ++version_; }
    template <class T> void checkSize(const std::vector<T>& v, const char* what) const;

    std::vector<glm::vec3> positions_, normals_;
    std::vector<glm::vec2> uv_, uv2_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint32_t> triangles_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace eng

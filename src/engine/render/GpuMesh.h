// The GL copy of a Mesh: one interleaved vertex buffer, an index buffer and their vertex
// array, refreshed when the mesh's version moves on. Made and used by the GL renderer only.
#pragma once
#include <cstdint>

namespace eng {

class Mesh;

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // The mesh's buffers, made or refreshed as needed, bound for drawing.
    static GpuMesh& bind(const Mesh& mesh);
    void draw(std::uint32_t indexStart, std::uint32_t indexCount) const;

private:
    void upload(const Mesh& mesh);

    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int context_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace eng

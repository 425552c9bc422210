/*
 * Packs a mesh's separate attribute arrays into one vertex buffer and draws index ranges from it.
 * bind is the way in: it replaces a copy made in another context, has upload refill one whose
 * version differs, and leaves the vertex array bound, which draw relies on.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GLContext.h"
#include "engine/render/Mesh.h"

namespace eng {

namespace {
// Colour takes four bytes instead of four floats, which keeps a vertex at 44 bytes.
struct Vertex {
    float pos[3];
    float normal[3];
    float uv[2];
    float uv2[2];
    std::uint8_t colour[4];
};
}  // namespace

GpuMesh::~GpuMesh() {
    if (context_ != GLContext::current()) return;  // the context and its buffers are gone
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

GpuMesh& GpuMesh::bind(const Mesh& mesh) {
    GpuMesh* g = mesh.gpu();
    // The replaced copy's destructor sees that its context is not the live one and deletes
    // nothing.
    if (!g || g->context_ != GLContext::current()) {
        mesh.setGpu(std::make_unique<GpuMesh>());
        g = mesh.gpu();
    }
    // A new copy starts at version 0, so a mesh must carry another number to get its first upload.
    if (g->version_ != mesh.version()) g->upload(mesh);
    glBindVertexArray(g->vao_);
    return *g;
}

void GpuMesh::upload(const Mesh& mesh) {
    // Names and attribute layout are set up once; later versions only refill the same buffers.
    if (!vao_) {
        context_ = GLContext::current();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        auto attrib = [](GLuint loc, GLint n, GLenum type, GLboolean norm, size_t offset) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, n, type, norm, sizeof(Vertex), reinterpret_cast<const void*>(offset));
        };
        attrib(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, pos));
        attrib(1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
        attrib(2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
        attrib(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv2));
        attrib(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, colour));
    }
    const size_t n = static_cast<size_t>(mesh.vertexCount());
    // An array counts only with one entry per vertex. Otherwise normals point up, uvs are 0 and
    // colours are white.
    const bool hasN = mesh.normals().size() == n, hasUv = mesh.uv().size() == n, hasUv2 = mesh.uv2().size() == n,
               hasC = mesh.colors().size() == n;
    std::vector<Vertex> v(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& o = v[i];
        glm::vec3 p = mesh.positions()[i], nr = hasN ? mesh.normals()[i] : glm::vec3(0, 1, 0);
        glm::vec2 t = hasUv ? mesh.uv()[i] : glm::vec2(0.f), t2 = hasUv2 ? mesh.uv2()[i] : glm::vec2(0.f);
        glm::vec4 c = hasC ? glm::clamp(mesh.colors()[i], 0.f, 1.f) : glm::vec4(1.f);
        o = Vertex{{p.x, p.y, p.z}, {nr.x, nr.y, nr.z}, {t.x, t.y}, {t2.x, t2.y},
                   {static_cast<std::uint8_t>(c.r * 255.f + 0.5f), static_cast<std::uint8_t>(c.g * 255.f + 0.5f),
                    static_cast<std::uint8_t>(c.b * 255.f + 0.5f), static_cast<std::uint8_t>(c.a * 255.f + 0.5f)}};
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
    // Goes to ibo_ through the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    version_ = mesh.version();
}

void GpuMesh::draw(std::uint32_t indexStart, std::uint32_t indexCount) const {
    // GL wants a byte offset: an indexStart of 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(indexStart) * sizeof(std::uint32_t)));
}

}  // namespace eng

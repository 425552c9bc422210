/*
 * Draws a list of textured quads with one shader program and one vertex buffer. When attached to a
 * renderer, a registered callback enters through drawLayer, which collects the layer and passes it
 * to draw. There prepare makes sure the GL objects belong to the current context, the batches are
 * flattened into one vertex array, and neighbours with the same texture are joined before upload.
 */
#include "engine/gui/GUIPass.h"

#include <string>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/gui/GUILayer.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

constexpr int kFloatsPerVertex = 8;   // position xy, uv, rgba

// Maps pixels to clip space with y up, matching the bottom-left origin of the quads: on a screen
// 800 wide, x = 200 becomes -0.5.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

void pushVertex(std::vector<float>& out, float x, float y, float u, float v, const glm::vec4& c) {
    out.insert(out.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
}

}  // namespace

GUIPass::GUIPass() = default;

GUIPass::GUIPass(Renderer& renderer) : renderer_(&renderer) {
    // The callback holds `this`, so the pass must stay at one address and the renderer must
    // outlive it; the destructor removes the callback.
    passId_ = renderer_->addInterfacePass([this](glm::ivec2 size) { drawLayer(size); });
}

GUIPass::~GUIPass() {
    if (renderer_) renderer_->removeInterfacePass(passId_);
    releaseGl();
}

void GUIPass::drawLayer(glm::ivec2 screenSize) { draw(GUILayer::drawList(glm::vec2(screenSize)), screenSize); }

void GUIPass::releaseGl() {
    // Buffer and array names mean something only in the context that made them; deleted in another
    // one, the same numbers could hit unrelated objects.
    if (context_ && context_ == GLContext::current()) {
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
    }
    program_.reset();
    vao_ = vbo_ = 0;
    context_ = 0;
}

bool GUIPass::prepare() {
    if (program_ && context_ == GLContext::current()) return true;
    // failed_ starts at 0, so a current context of 0 also stops here until a build has failed
    // elsewhere.
    if (failed_ == GLContext::current()) return false;   // said once per context
    releaseGl();
    std::string error;
    program_ = ShaderProgram::build("interface", kVertex, kFragment, {}, !epoxy_is_desktop_gl(), &error);
    if (!program_) {
        logProblem("interface pass: " + error);
        failed_ = GLContext::current();
        return false;
    }
    // The program must be in use while its sampler is set. Unit 0 matches the GL_TEXTURE0 that
    // draw activates.
    program_->use();
    program_->set("uTexture", 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Each glVertexAttribPointer call records the buffer bound at that moment, so this has to come
    // first. A vertex takes 32 bytes: position at 0, texture coordinates at 8, colour at 16.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    context_ = GLContext::current();
    return true;
}

void GUIPass::draw(const GUIDrawList& list, glm::ivec2 screenSize) {
    drawCalls_ = 0;
    // prepare comes last in the test, so an empty list or screen creates no GL objects.
    if (list.batches.empty() || screenSize.x <= 0 || screenSize.y <= 0 || !prepare()) return;

    // One triangle list for the whole frame; runs of one texture become one draw.
    struct Run {
        const Texture* texture;
        GLint first;
        GLsizei count;
    };
    std::vector<Run> runs;
    vertices_.clear();
    for (const GUIBatch& b : list.batches) {
        // Wholly see-through (a banner faded out): blending it would leave every pixel as it is.
        if (!b.texture || b.quads.empty() || b.color.a <= 0.f) continue;
        // Counted in vertices, not floats: after one quad of 6 vertices the array holds 48 floats
        // and the next batch starts at 6.
        const auto first = static_cast<GLint>(vertices_.size() / kFloatsPerVertex);
        for (const GUIQuad& q : b.quads) {
            const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.xMax(), y1 = q.rect.yMax();
            pushVertex(vertices_, x0, y0, q.uvMin.x, q.uvMin.y, b.color);
            pushVertex(vertices_, x1, y0, q.uvMax.x, q.uvMin.y, b.color);
            pushVertex(vertices_, x1, y1, q.uvMax.x, q.uvMax.y, b.color);
            pushVertex(vertices_, x0, y0, q.uvMin.x, q.uvMin.y, b.color);
            pushVertex(vertices_, x1, y1, q.uvMax.x, q.uvMax.y, b.color);
            pushVertex(vertices_, x0, y1, q.uvMin.x, q.uvMax.y, b.color);
        }
        const auto count = static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex) - first;
        // Only neighbours are joined, since reaching further back would change what overlaps what.
        // Single-quad batches with textures A, A, B, A give three draws of 12, 6 and 6 vertices.
        if (!runs.empty() && runs.back().texture == b.texture)
            runs.back().count += count;
        else
            runs.push_back({b.texture, first, count});
    }
    if (runs.empty()) return;

    program_->use();
    glUniform2f(program_->location("uScreen"), static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Straight alpha over the frame; the destination's alpha gathers coverage the same way.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : runs) {
        glBindTexture(GL_TEXTURE_2D, r.texture->glIdReleasedWhenIdle());
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

}  // namespace eng

// The interface pass: draws the interface layer (every active element of the live scenes,
// back to front by depth) over the finished 3D frame, alpha blended, in screen pixels.
// The application makes one beside its GL renderer: it adds itself to the renderer's interface
// passes and removes itself when destroyed. GL objects are made on first draw in the live
// context and made again after a context change.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gui/GUIDrawList.h"

namespace eng {

class Renderer;
class ShaderProgram;

class GUIPass {
public:
    // Not attached to a renderer: the owner calls drawLayer or draw itself.
    GUIPass();
    explicit GUIPass(Renderer& renderer);
    ~GUIPass();
    GUIPass(const GUIPass&) = delete;
    GUIPass& operator=(const GUIPass&) = delete;

    // Draws the interface layer into the bound framebuffer of the given size (what the
    // renderer calls each frame).
    void drawLayer(glm::ivec2 screenSize);
    void draw(const GUIDrawList& list, glm::ivec2 screenSize);
    // Draw calls of the last draw: consecutive elements sharing a texture go in one.
    int drawCalls() const { return drawCalls_; }

private:
    bool prepare();
    void releaseGl();

    Renderer* renderer_ = nullptr;
    int passId_ = 0;
    std::unique_ptr<ShaderProgram> program_;
    unsigned vao_ = 0, vbo_ = 0;
    int context_ = 0;   ///< GL context the objects above belong to
    int failed_ = 0;    ///< context in which the program did not build
    std::vector<float> vertices_;
    int drawCalls_ = 0;
};

}  // namespace eng

// Where the GL renderer draws: a window's back buffer or an offscreen framebuffer.
#pragma once
#include <glm/glm.hpp>

namespace eng {

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual glm::ivec2 size() const = 0;        ///< drawable pixels
    virtual unsigned framebuffer() const = 0;   ///< GL framebuffer name (0: the window's)
    virtual bool isGles() const = 0;            ///< GLSL ES 3.00 shaders instead of GLSL 3.30
};

}  // namespace eng

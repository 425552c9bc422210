// The interface layer drawn offscreen at a screen size and written to a PNG, for the tests that
// look at whole screens.
#pragma once
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gui/GUIPass.h"
#include "engine/gui/Screen.h"
#include "engine/render/OffscreenContext.h"
#include "ui/ScreenScale.h"

struct InterfaceShot {
    std::unique_ptr<eng::OffscreenContext> context;
    std::unique_ptr<eng::GUIPass> pass;
    glm::ivec2 size{};

    // A context and a pass of that size, and the screen (and its scale) set to it; the reason
    // when no context opens.
    std::string open(glm::ivec2 s) {
        size = s;
        std::string error;
        context = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, size.x, size.y, &error);
        if (!context) return error.empty() ? "no offscreen context" : error;
        pass = std::make_unique<eng::GUIPass>();
        eng::Screen::setSize(size.x, size.y);
        ScreenScale::resetForTests();
        return {};
    }
    // Draws the interface over `clear` and writes it to `file`.
    void write(const std::string& file, glm::vec3 clear) const {
        glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
        glViewport(0, 0, size.x, size.y);
        glClearColor(clear.r, clear.g, clear.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        pass->drawLayer(size);
        std::vector<std::uint8_t> rgba(static_cast<size_t>(size.x) * size.y * 4);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        stbi_flip_vertically_on_write(1);
        stbi_write_png(file.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4);
    }
};

// The renderer of headless runs: culls, sorts and counts exactly what the GL renderer would
// draw, and touches no GL.
#pragma once
#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(glm::ivec2 screen = {800, 480}) : screen_(screen) {}
    void setScreenSize(glm::ivec2 s) { screen_ = s; }

    bool drawsPixels() const override { return false; }
    bool readPixels(std::vector<std::uint8_t>&, glm::ivec2&, std::string* error) override {
        if (error) *error = "the null renderer (--headless) draws no pixels";
        return false;
    }

protected:
    glm::ivec2 surfaceSize() const override { return screen_; }
    bool supportsShadows() const override { return true; }   // counted like the GL renderer's

private:
    glm::ivec2 screen_;
};

}  // namespace eng

// A GL context with no window or display (EGL surfaceless on Mesa), drawing into its own
// framebuffer: for render tests, benchmarks and screenshots on machines with no screen.
#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderSurface.h"

namespace eng {

class OffscreenContext : public RenderSurface {
public:
    enum class Api { DesktopGL33, GLES30 };

    // nullptr with `error` set when EGL or the requested API is not available.
    static std::unique_ptr<OffscreenContext> create(Api api, int width, int height, std::string* error = nullptr);
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    glm::ivec2 size() const override { return size_; }
    unsigned framebuffer() const override { return fbo_; }
    bool isGles() const override { return api_ == Api::GLES30; }

private:
    OffscreenContext() = default;
    void makeFramebuffer();

    Api api_ = Api::DesktopGL33;
    glm::ivec2 size_{0};
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace eng

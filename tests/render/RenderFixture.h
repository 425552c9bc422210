// A GL scene drawn offscreen (EGL surfaceless, Mesa) for render tests: context, renderer, a
// scene of its own, and the picture read back.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenContext.h"

namespace rtest {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;   ///< rows from the top
    // RGB 0..1 at a pixel counted from the bottom-left (screen points).
    glm::vec3 at(glm::vec2 screen) const;
    // Mean RGB over a square of (2r+1)² pixels around a screen point.
    glm::vec3 mean(glm::vec2 screen, int r) const;
    float brightness(glm::vec2 screen, int r = 2) const;
    // Darkest pixel's brightness in that square (spots and speckles show here).
    float darkest(glm::vec2 screen, int r) const;
    // Share of pixels whose RGB differs from `o` by more than `tolerance` (0..255) in a channel.
    double differingShare(const Image& o, int tolerance) const;
};

// Counts like the null renderer and keeps every draw it is handed, in order.
class RecordingRenderer : public eng::NullRenderer {
public:
    using NullRenderer::NullRenderer;
    std::vector<eng::DrawItem> items;
    // Names of the drawn materials, opaque or blended.
    std::vector<std::string> names(bool blended) const;

protected:
    void drawItems(const eng::CameraView&, const std::vector<eng::DrawItem>& drawn, const eng::SceneLights&,
                   const eng::ShadowView&, const eng::RenderSettings&) override {
        items.insert(items.end(), drawn.begin(), drawn.end());
    }
};

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200, kHeight = 150;
    void SetUp() override;
    void TearDown() override;

    eng::GameObject& camera(glm::vec3 position, glm::vec3 target, float fov = 60.f);
    // An unnamed material takes the object's name.
    eng::GameObject& object(const std::string& name, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> m,
                            glm::vec3 position, eng::Transform* parent = nullptr);
    eng::GameObject& sun(glm::vec3 direction, float intensity = 1.f);
    static std::shared_ptr<eng::Material> material(eng::MaterialKind kind, glm::vec4 colour = glm::vec4(1.f));
    // Renders and reads the picture back; also written to <test name>.png in the working folder.
    Image draw(const std::string& suffix = "");

    std::unique_ptr<eng::OffscreenContext> context_;
    std::unique_ptr<eng::GLRenderer> renderer_;
    std::unique_ptr<eng::Scene> scene_;
};

}  // namespace rtest

#include "RenderFixture.h"

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"

#include <epoxy/gl.h>

namespace {

using eng::MaterialKind;

class Passes : public rtest::GlTest {
protected:
    glm::vec2 screen(eng::GameObject& cam, glm::vec3 world) {
        return glm::vec2(cam.getComponent<eng::Camera>()->worldToScreenPoint(world));
    }
    // A quad facing the camera (which looks along +z).
    eng::GameObject& quad(const std::string& name, glm::vec4 colour, float z, MaterialKind kind = MaterialKind::Transparent) {
        return object(name, eng::MeshBuilder::box({2, 2, 0.01f}), material(kind, colour), {0, 0, z});
    }
};

// Transparent surfaces draw far to near whatever order they came in: the near half-red quad
// tints what the far blue one left.
TEST_F(Passes, TransparentSurfacesBlendBackToFront) {
    auto& cam = camera({0, 0, -5}, {0, 0, 0});
    cam.getComponent<eng::Camera>()->clearFlags = eng::CameraClear::SolidColor;
    cam.getComponent<eng::Camera>()->backgroundColor = glm::vec4(0, 0, 0, 1);
    eng::RenderSettings::current().ambientLight = glm::vec4(1.f);
    auto& nearQ = quad("near", {1, 0, 0, 0.5f}, -1);
    quad("far", {0, 0, 1, 1.f}, 1);
    auto a = draw("_a");
    glm::vec3 c = a.at(screen(cam, {0, 0, -1}));
    EXPECT_NEAR(c.r, 0.5f, 0.03f);
    EXPECT_NEAR(c.b, 0.5f, 0.03f);
    // Added last, or moved so that the order flips: still far to near.
    nearQ.transform().setPosition({0, 0, 3});
    auto b = draw("_b");
    glm::vec3 d = b.at(screen(cam, {0, 0, 1}));
    EXPECT_NEAR(d.r, 0.f, 0.03f);
    EXPECT_NEAR(d.b, 1.f, 0.03f);
}

// A sphere around the camera (a sky) is drawn after every other opaque surface, whatever its
// kind, so that only the pixels nothing else covers are shaded for it; the picture is the same.
TEST_F(Passes, WhatSurroundsTheCameraIsDrawnLastOfTheOpaque) {
    auto& cam = camera({0, 0, 0}, {0, 0, 1});
    auto skyMaterial = material(MaterialKind::Unlit, {0, 0, 1, 1});
    skyMaterial->doubleSided = true;
    object("sky", eng::MeshBuilder::sphere(50.f), skyMaterial, {0, 0, 0});
    object("near", eng::MeshBuilder::box({1, 1, 1}), material(MaterialKind::Unlit, {1, 0, 0, 1}), {0, 0, 4});
    object("far", eng::MeshBuilder::box({1, 1, 1}), material(MaterialKind::Lit), {3, 0, 20});
    rtest::RecordingRenderer order({kWidth, kHeight});
    order.render();
    EXPECT_EQ(order.names(false), (std::vector<std::string>{"near", "far", "sky"}));
    renderer_->makeCurrent();
    auto img = draw();
    EXPECT_EQ(img.at(screen(cam, {0, 0, 4})), glm::vec3(1, 0, 0));
    EXPECT_EQ(img.at({5, 5}), glm::vec3(0, 0, 1));
}

// A lamp's texture coordinates rewritten at run time pick another region of its texture.
TEST_F(Passes, RewrittenTextureCoordinatesAreDrawn) {
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255};   // red | green
    auto tex = eng::Texture::fromPixels(2, 1, px, "lamp");
    tex->setFilter(eng::TextureFilter::Nearest);
    auto mat = material(MaterialKind::Unlit);
    mat->texture = tex;
    auto& cam = camera({0, 0, -5}, {0, 0, 0});
    auto& lamp = object("lamp", eng::MeshBuilder::box({2, 2, 0.01f}), mat, {0, 0, 0});
    auto& r = *lamp.getComponent<eng::MeshRenderer>();
    auto shared = r.sharedMesh();
    auto setAll = [&](glm::vec2 uv) { r.mesh().setUv(std::vector<glm::vec2>(r.mesh().uv().size(), uv)); };
    setAll({0.25f, 0.5f});
    EXPECT_EQ(draw("_red").at(screen(cam, {0, 0, -0.01f})), glm::vec3(1, 0, 0));
    setAll({0.75f, 0.5f});
    EXPECT_EQ(draw("_green").at(screen(cam, {0, 0, -0.01f})), glm::vec3(0, 1, 0));
    EXPECT_NE(r.sharedMesh(), shared);   // the renderer's own copy; the shared mesh is untouched
    EXPECT_NE(shared->uv()[0], glm::vec2(0.75f, 0.5f));
}

// A glow adds light around its object, scaled by brightness; brightness 0 draws nothing.
TEST_F(Passes, LensFlareGlowsWithItsBrightness) {
    auto& cam = camera({0, 0, -10}, {0, 0, 0});
    cam.getComponent<eng::Camera>()->clearFlags = eng::CameraClear::SolidColor;
    cam.getComponent<eng::Camera>()->backgroundColor = glm::vec4(0, 0, 0, 1);
    auto& go = scene_->createObject("RedFlare");
    auto& f = go.addComponent<eng::LensFlare>();
    f.color = {1, 0, 0, 1};
    f.brightness = 0.5f;
    glm::vec2 centre = screen(cam, {0, 0, 0});
    auto half = draw("_half");
    EXPECT_GT(half.at(centre).r, 0.3f);
    EXPECT_LE(half.at(centre).r, 0.5f + 0.01f);
    EXPECT_LT(half.at(centre).g, 0.02f);
    // Size follows brightness: 0.25 × 0.5 of the 150-pixel height across, about ±9 pixels.
    EXPECT_LT(half.at(centre + glm::vec2(14, 0)).r, 0.02f);
    f.brightness = 1.f;
    auto full = draw("_full");
    EXPECT_GT(full.at(centre).r, half.at(centre).r);
    EXPECT_GT(full.at(centre + glm::vec2(14, 0)).r, 0.02f);
    f.brightness = 0.f;
    EXPECT_LT(draw("_off").at(centre).r, 0.02f);
}

// Two cameras: the main view and an overlay drawing only the "ui" layer into the top-right
// quarter, keeping the picture beneath (depth-only clear).
TEST_F(Passes, CamerasDrawInDepthOrderIntoTheirRectangles) {
    eng::Layers::setName(5, "ui");
    auto& main = camera({0, 0, -5}, {0, 0, 0});
    main.getComponent<eng::Camera>()->cullingMask = ~eng::Layers::mask("ui");
    auto& overlayObj = scene_->createObject("uiCamera");
    overlayObj.transform().setPosition({100, 0, -5});
    auto& overlay = overlayObj.addComponent<eng::Camera>();
    overlay.depth = 1;
    overlay.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    overlay.clearFlags = eng::CameraClear::DepthOnly;
    overlay.cullingMask = eng::Layers::mask("ui");
    object("scene box", eng::MeshBuilder::box({20, 20, 1}), material(MaterialKind::Unlit, {0, 0, 1, 1}), {0, 0, 2});
    auto& marker = object("marker", eng::MeshBuilder::box({0.5f, 0.5f, 0.5f}), material(MaterialKind::Unlit, {1, 1, 0, 1}),
                          {100, 0, 0});
    marker.setLayer(5);
    auto img = draw();
    EXPECT_EQ(img.at(screen(overlayObj, {100, 0, 0})), glm::vec3(1, 1, 0));
    EXPECT_GT(screen(overlayObj, {100, 0, 0}).x, kWidth * 0.5f);
    EXPECT_EQ(img.at({kWidth * 0.75f, kHeight * 0.6f}), glm::vec3(0, 0, 1));   // beneath the overlay
    EXPECT_EQ(img.at({kWidth * 0.25f, kHeight * 0.25f}), glm::vec3(0, 0, 1));
    eng::Layers::resetForTests();
}

TEST_F(Passes, SkyGradientAndSolidClear) {
    auto& rs = eng::RenderSettings::current();
    rs.sky.top = {0, 0, 1, 1};
    rs.sky.horizon = {1, 1, 1, 1};
    rs.sky.bottom = {0, 1, 0, 1};
    auto& cam = camera({0, 0, 0}, {0, 0, 1}, 170.f);
    auto sky = draw("_sky");
    EXPECT_GT(sky.at({kWidth / 2.f, kHeight - 1.f}).b, 0.9f);
    EXPECT_LT(sky.at({kWidth / 2.f, kHeight - 1.f}).r, 0.3f);
    EXPECT_GT(sky.at({kWidth / 2.f, 0.f}).g, 0.9f);
    EXPECT_LT(sky.at({kWidth / 2.f, 0.f}).r, 0.3f);
    const float horizon = sky.brightness({kWidth / 2.f, kHeight / 2.f}, 0);
    EXPECT_GT(horizon, 0.75f);
    EXPECT_GT(horizon, sky.brightness({kWidth / 2.f, kHeight * 0.75f}, 0));
    EXPECT_GT(horizon, sky.brightness({kWidth / 2.f, kHeight * 0.25f}, 0));
    cam.getComponent<eng::Camera>()->clearFlags = eng::CameraClear::SolidColor;
    cam.getComponent<eng::Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    EXPECT_NEAR(draw("_solid").at({10, 10}).b, 0.6f, 0.01f);
    EXPECT_EQ(renderer_->stats().drawCalls, 0);
}

// A sky picture wraps around the view: its top row is straight up, its bottom straight down.
TEST_F(Passes, SkyTextureWrapsAroundTheView) {
    auto sky = eng::Texture::fromPixels(1, 2, {0, 0, 255, 255, 0, 255, 0, 255}, "sky");
    sky->setFilter(eng::TextureFilter::Nearest);
    eng::RenderSettings::current().sky.texture = sky;
    auto& cam = camera({0, 0, 0}, {0, 1, 0.001f});
    EXPECT_EQ(draw("_up").at({kWidth / 2.f, kHeight / 2.f}), glm::vec3(0, 0, 1));
    cam.transform().lookAt({0, -1, 0.001f});
    EXPECT_EQ(draw("_down").at({kWidth / 2.f, kHeight / 2.f}), glm::vec3(0, 1, 0));
}

// Interface passes run after every camera with the screen size, over the 3D picture; the
// null renderer runs none.
TEST_F(Passes, InterfacePassesRunLastOverTheScene) {
    camera({0, 0, -5}, {0, 0, 0});
    object("wall", eng::MeshBuilder::box({20, 20, 1}), material(MaterialKind::Unlit, {0, 0, 1, 1}), {0, 0, 0});
    glm::ivec2 seen{0};
    int id = renderer_->addInterfacePass([&](glm::ivec2 size) {
        seen = size;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 20, 20);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    auto img = draw();
    EXPECT_EQ(seen, glm::ivec2(kWidth, kHeight));
    EXPECT_EQ(img.at({5, 5}), glm::vec3(1, 0, 0));
    EXPECT_EQ(img.at({50, 50}), glm::vec3(0, 0, 1));
    renderer_->removeInterfacePass(id);
    EXPECT_EQ(draw("_removed").at({5, 5}), glm::vec3(0, 0, 1));

    eng::NullRenderer null;
    bool ran = false;
    null.addInterfacePass([&](glm::ivec2) { ran = true; });
    null.render();
    EXPECT_FALSE(ran);
    std::string err;
    std::vector<std::uint8_t> px;
    glm::ivec2 size;
    EXPECT_FALSE(null.readPixels(px, size, &err));
    EXPECT_NE(err.find("null renderer"), std::string::npos);
    renderer_->makeCurrent();
}

}  // namespace

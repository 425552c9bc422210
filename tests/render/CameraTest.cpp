/*
 * Checks camera geometry and camera selection without drawing a picture. Points are converted
 * between world, viewport and pixel space and compared within a tolerance, and cameras are listed
 * and picked by depth, tag and active state. The cameras share one scene and take the screen size
 * from a null renderer, 800 by 480 unless a test changes it, so a new size alters their results
 * with no render call in between.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"

namespace {

class Cameras : public ::testing::Test {
protected:
    eng::Camera& camera(glm::vec3 pos, glm::vec3 target, float fov = 60.f) {
        auto& go = scene_.createObject("cam");
        go.transform().setPosition(pos);
        // The aim depends on where the camera stands, so the position has to be set first.
        go.transform().lookAt(target);
        auto& c = go.addComponent<eng::Camera>();
        c.fieldOfView = fov;
        return c;
    }
    // Declared before the scene, so it is built first and outlives the cameras in it.
    eng::NullRenderer renderer_{{800, 480}};
    eng::Scene scene_{"cameras"};
};

void expectNear(glm::vec3 a, glm::vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(Cameras, ViewportAndWorldRoundTrip) {
    auto& c = camera({14, 2, -3}, {0, 1, 0}, 22.f);   // the chase camera's side view
    c.rect = {0.1f, 0.2f, 0.5f, 0.6f};
    // x and y are fractions of the camera's rect and z is the distance ahead. The last point lies
    // outside 0..1 and must come back unclamped.
    const glm::vec3 viewport[] = {{0.5f, 0.5f, 10.f}, {0.f, 0.f, 1.f}, {1.f, 1.f, 50.f}, {0.9169999f, 0.32f, 10.f}, {-0.2f, 1.3f, 3.f}};
    for (glm::vec3 v : viewport) {
        glm::vec3 w = c.viewportToWorldPoint(v);
        expectNear(c.worldToViewportPoint(w), v, 1e-4f, "viewport");
        glm::vec3 s = c.worldToScreenPoint(w);
        expectNear(c.screenToWorldPoint(s), w, 1e-3f, "screen");
    }
}

TEST_F(Cameras, KnownPoints) {
    auto& c = camera({0, 0, 0}, {0, 0, 1}, 90.f);
    renderer_.setScreenSize({400, 400});
    expectNear(c.worldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 5.f}, 1e-5f, "ahead");
    // At 90° vertical on a square screen the edges are at 45°; +x is the picture's right.
    expectNear(c.worldToViewportPoint({5, 5, 5}), {1.f, 1.f, 5.f}, 1e-5f, "top right corner");
    expectNear(c.worldToScreenPoint({-5, -5, 5}), {0.f, 0.f, 5.f}, 1e-3f, "bottom left pixel");
    // At depth 2 the 90° view reaches 2 units to each side; 0.75 is halfway from the centre to the
    // right edge, hence x = 1.
    expectNear(c.viewportToWorldPoint({0.75f, 0.5f, 2.f}), {1.f, 0.f, 2.f}, 1e-5f, "off centre");
}

TEST_F(Cameras, AspectFollowsThePixelRectUnlessSet) {
    auto& c = camera({0, 0, 0}, {0, 0, 1});
    EXPECT_FLOAT_EQ(c.aspect(), 800.f / 480.f);
    c.rect = {0, 0, 0.5f, 1.f};
    EXPECT_FLOAT_EQ(c.aspect(), 400.f / 480.f);
    c.setAspect(1.6666666f);   // the interface model camera's 5:3
    EXPECT_FLOAT_EQ(c.aspect(), 1.6666666f);
    renderer_.setScreenSize({1280, 720});
    EXPECT_FLOAT_EQ(c.aspect(), 1.6666666f);
    c.resetAspect();
    // The aspect follows the current screen again: half of 1280 is 640, over 720.
    EXPECT_FLOAT_EQ(c.aspect(), 640.f / 720.f);
}

TEST_F(Cameras, MainIsTheTaggedOneElseTheFirstByDepth) {
    auto& a = camera({0, 0, 0}, {0, 0, 1});
    auto& b = camera({0, 0, 0}, {0, 0, 1});
    a.depth = 5;
    b.depth = -1;
    // The lower depth wins, -1 over 5, even though a was created first.
    EXPECT_EQ(eng::Camera::main(), &b);
    a.gameObject().tag = "MainCamera";
    EXPECT_EQ(eng::Camera::main(), &a);
    a.setEnabled(false);
    EXPECT_EQ(eng::Camera::main(), &b);
    EXPECT_EQ(eng::Camera::allCameras(), std::vector<eng::Camera*>{&b});
}

TEST_F(Cameras, RenderedInDepthOrderOnlyWhileActive) {
    auto& a = camera({0, 0, 0}, {0, 0, 1});
    auto& b = camera({0, 0, 0}, {0, 0, 1});
    a.depth = 1;
    EXPECT_EQ(eng::Camera::allCameras(), (std::vector<eng::Camera*>{&b, &a}));
    b.gameObject().setActive(false);
    EXPECT_EQ(eng::Camera::allCameras(), std::vector<eng::Camera*>{&a});
    // A destroyed camera must leave the list at once, or callers would get a dangling pointer.
    scene_.destroyImmediate(a.gameObject());
    EXPECT_TRUE(eng::Camera::allCameras().empty());
    EXPECT_EQ(eng::Camera::main(), nullptr);
}

}  // namespace

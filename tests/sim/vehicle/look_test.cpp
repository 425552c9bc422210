// The motorcycles and the rider as a player sees them: side-on from the camera's side (+x),
// lit by the sun. Each picture is written beside the test as <test>.<motorcycle>.png.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RideFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSettings.h"

using namespace ride_test;

namespace {

constexpr int kWidth = 640, kHeight = 480;

struct Picture {
    std::vector<std::uint8_t> rgba;   // rows from the top
    glm::vec3 at(int x, int yFromTop) const {
        // Four bytes a pixel, row after row: (1, 1) starts at byte (640 + 1) · 4 = 2564. The alpha
        // byte is not read.
        const std::uint8_t* p = &rgba[(static_cast<size_t>(yFromTop) * kWidth + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.f;
    }
};

// Gives each test its own off-screen context and renderer. A failed assertion in SetUp skips the
// test body, so draw can count on both being there.
class Look : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        context_ = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, kWidth, kHeight, &err);
        ASSERT_TRUE(context_) << err;
        renderer_ = eng::GLRenderer::create(*context_, &err);
        ASSERT_TRUE(renderer_) << err;
        // Render settings are shared by the process, so they are put back before each test.
        eng::RenderSettings::reset();
    }
    void TearDown() override {
        // The renderer was created on the context and has to go first.
        renderer_.reset();
        context_.reset();
    }

    // Adds a camera and a sun to the ride's scene on every call, so use a fresh Ride for each
    // picture. Checks inside are EXPECT, since ASSERT cannot be used in a function that returns a
    // value.
    Picture draw(Ride& ride, const std::string& name) {
        eng::Scene& s = ride.scene();
        eng::GameObject& cam = s.createObject("camera");
        cam.transform().setPosition({4.2f, 1.0f, 0.1f});
        cam.transform().lookAt({0.f, 0.85f, 0.1f});
        cam.tag = "MainCamera";
        auto& c = cam.addComponent<eng::Camera>();
        // From 4.2 m away, 40° covers 2 · 4.2 · tan 20°, about 3.1 m, at the motorcycle.
        c.fieldOfView = 40.f;
        c.clearFlags = eng::CameraClear::SolidColor;
        c.backgroundColor = glm::vec4(background, 1.f);
        eng::GameObject& sun = s.createObject("sun");
        sun.transform().lookAt({-1.f, -1.5f, -0.6f});
        sun.addComponent<eng::Light>().type = eng::LightType::Directional;
        renderer_->render();
        Picture p;
        glm::ivec2 size;
        std::string err;
        EXPECT_TRUE(renderer_->readPixels(p.rgba, size, &err)) << err;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        EXPECT_TRUE(renderer_->saveScreenshot(std::string(info->test_suite_name()) + "." + name + ".png", &err)) << err;
        return p;
    }

    // Both the clear colour and the reference by which the test tells sky from motorcycle.
    glm::vec3 background{0.55f, 0.7f, 0.85f};
    std::unique_ptr<eng::OffscreenContext> context_;
    std::unique_ptr<eng::GLRenderer> renderer_;
};

}  // namespace

TEST_F(Look, EveryMotorcycleAndItsRiderReadSideOn) {
    std::vector<glm::vec3> mainColours;
    for (int m = 0; m < 5; ++m) {
        Selection s;
        s.motor = m;
        Ride ride(Tracks::flat(), s);
        Picture p = draw(ride, "motor" + std::to_string(m));
        // Columns that are not sky, across the picture: the motorcycle spans about 2 m of the
        // 3 m in view, wheel to wheel.
        int left = kWidth, right = -1, top = kHeight, bottom = -1;
        // The bounds start inside out, so an empty picture leaves right at −1 and the assertion
        // below catches it. The 0.08 tolerance is far above the rounding of a colour to 8 bits
        // (0.55 becomes 140/255).
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (glm::length(p.at(x, y) - background) > 0.08f) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "motorcycle " << m << " is not drawn";
        // Shares of the picture, not metres: 0.45 of the width is 288 pixels and 0.9 is 576.
        float across = static_cast<float>(right - left) / kWidth;
        float tall = static_cast<float>(bottom - top) / kHeight;
        EXPECT_GT(across, 0.45f) << "motorcycle " << m;
        EXPECT_LT(across, 0.9f) << "motorcycle " << m;
        EXPECT_GT(tall, 0.55f) << "motorcycle " << m << ": rider and motorcycle stand over half the picture";
        // The tank, over the engine and a little ahead of the middle, wears the main colour.
        glm::vec3 tank(0.f);
        // Averages a 5 × 5 patch around pixel (339, 220), so that a single edge or highlight pixel
        // does not decide the colour.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) tank += p.at(kWidth * 53 / 100 + dx, kHeight * 46 / 100 + dy) / 25.f;
        mainColours.push_back(tank);
    }
    // Compares each pair once, ten pairs for five motorcycles.
    for (size_t a = 0; a < mainColours.size(); ++a)
        for (size_t b = a + 1; b < mainColours.size(); ++b)
            EXPECT_GT(glm::length(mainColours[a] - mainColours[b]), 0.1f) << "motorcycles " << a << " and " << b << " look alike";
}

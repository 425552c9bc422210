// The race screen drawn by the interface pass over a frame: the buttons, the clock, the road and
// the nitro gauge show where the layout puts them, in their art's colours. The frame is also
// written to the test's temporary folder (race_screen.png) for a look.
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include "RaceScreenFixture.h"
#include "engine/gui/GUIPass.h"
#include "engine/gui/GUIText.h"
#include "engine/render/OffscreenContext.h"

namespace {

constexpr int kW = 800, kH = 480;

class RaceScreenDrawTest : public RaceScreenFixture {
protected:
    std::unique_ptr<eng::OffscreenContext> context;
    eng::GUIPass pass;
    std::vector<std::uint8_t> rgba;

    void prepare() override {
        std::string error;
        context = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, kW, kH, &error);
        ASSERT_TRUE(context) << error;
    }
    void draw() {
        glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
        glViewport(0, 0, kW, kH);
        glClearColor(0.45f, 0.65f, 0.85f, 1.f);   // a sky
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        pass.drawLayer({kW, kH});
        rgba.assign(static_cast<size_t>(kW) * kH * 4, 0);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    // Screen pixels, from the bottom-left.
    glm::ivec3 at(glm::vec2 p) const {
        const size_t i = (static_cast<size_t>(p.y) * kW + static_cast<size_t>(p.x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    glm::vec2 corner(const eng::Component* element, glm::vec2 share) const {
        const eng::Rect r = element->gameObject().getComponent<eng::GUIElement>()->getScreenRect();
        return {r.x + r.width * share.x, r.y + r.height * share.y};
    }
};

TEST_F(RaceScreenDrawTest, ButtonsHudAndGaugeAreDrawnInTheirColours) {
    if (!context) GTEST_SKIP();
    ready();
    display->displayRoadMessage({0, 0, 0}, {{0, 0, 50}}, {{0, 0, 25}}, {0, 0, 100});
    display->initUIOnce();
    display->displaySpendTime(83.f);
    display->displayLifves(3);
    display->displayFlamePush(2.f);
    display->displayBikerLocation({0, 0, 40});
    frame();
    draw();
    stbi_flip_vertically_on_write(1);
    stbi_write_png((::testing::TempDir() + "race_screen.png").c_str(), kW, kH, 4, rgba.data(), kW * 4);

    // Button faces, sampled near the top of the face, beside the icon.
    const glm::ivec3 green = at(corner(controls->accButton.get(), {0.2f, 0.75f}));
    EXPECT_GT(green.g, green.r + 60) << "throttle green";
    const glm::ivec3 red = at(corner(controls->brakeButton.get(), {0.2f, 0.75f}));
    EXPECT_GT(red.r, red.g + 60) << "brake red";
    const glm::ivec3 blue = at(corner(controls->pitchUpButton.get(), {0.2f, 0.7f}));
    EXPECT_GT(blue.b, blue.r + 60) << "lean blue";
    const glm::ivec3 orange = at(corner(controls->raiseButton.get(), {0.2f, 0.75f}));
    EXPECT_GT(orange.r, orange.b + 80) << "raise orange";
    const glm::ivec3 purple = at(corner(controls->flamePushButton.get(), {0.15f, 0.75f}));
    EXPECT_GT(purple.b, purple.g + 60) << "nitro purple";
    // The clock's dark panel with white digits on it.
    const eng::Rect clock = display->spendAllTime->getScreenRect();
    int white = 0;
    for (int x = static_cast<int>(clock.x); x < static_cast<int>(clock.xMax()); ++x)
        for (int y = static_cast<int>(clock.y); y < static_cast<int>(clock.yMax()); ++y)
            if (const glm::ivec3 c = at({x, y}); c.r > 200 && c.g > 200 && c.b > 200) ++white;
    EXPECT_GT(white, 40) << "the clock's digits";
    EXPECT_EQ(display->spendAllTime->text(), "01:23");
    // The nitro strip fills two thirds of its gauge: cyan low in it, the dark tube above.
    const eng::Rect strip = display->flamePlameMesh->getScreenRect();
    const glm::ivec3 fill = at({strip.x + strip.width / 2.f, strip.y + 5.f});
    EXPECT_GT(fill.b, 180) << "nitro fill";
    const glm::ivec3 empty = at({strip.x + strip.width / 2.f, strip.y + 76.f * 0.98f});
    EXPECT_LT(empty.b, 120) << "the empty part of the gauge";
}

}  // namespace

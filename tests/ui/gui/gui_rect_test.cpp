/*
 * Checks where GUI elements land on screen, when a point hits them, which quads they draw and in
 * what order the layer lists them. Rectangles come from a normalised position, a normalised scale
 * and a pixel inset, with y growing upwards. The first fixture builds elements in a scene of its
 * own, while the second uses the scenes held by SceneManager, because GUILayer gathers its
 * elements from there. Screen size and SceneManager are global state, so the fixtures put them
 * back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/gui/GUILayer.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

struct RectCase {
    const char* what;
    glm::vec2 screen;
    glm::vec3 position;
    glm::vec3 scale;
    Rect inset;
    Rect expected;
};

class GUIRectTest : public ::testing::Test {
protected:
    Scene scene{"gui"};
    // Some tests resize the global Screen, and a size left behind would shift the results of later
    // tests that rely on the current screen.
    void TearDown() override { Screen::setSize(800, 480); }

    // Position and scale are fractions of the screen, the inset is in pixels. The returned
    // reference belongs to a component owned by the fixture's scene, so it lives as long as the
    // test.
    GUITexture& element(glm::vec3 position, glm::vec3 scale, Rect inset) {
        GameObject& go = scene.createObject("element");
        go.transform().setLocalPosition(position);
        go.transform().setLocalScale(scale);
        auto& t = go.addComponent<GUITexture>();
        t.setPixelInset(inset);
        return t;
    }
};

TEST_F(GUIRectTest, ScreenRectFollowsPositionScaleAndInsetOnEveryScreenSize) {
    // Width is scale * screen + inset width, and x is position * screen - half the scaled width +
    // inset x. For "scale adds to the inset", x is 0.25 * 240 - 0.5 * 240 / 2 + 0 = 0 and width is
    // 120 + 10 = 130. The z of position and scale plays no part.
    const std::vector<RectCase> cases = {
        {"inset only at the origin", {800, 480}, {0, 0, 0}, {0, 0, 0}, {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"centred inset", {1280, 720}, {0.5f, 0.5f, 3}, {0, 0, 0}, {-50, -25, 100, 50}, {590, 335, 100, 50}},
        {"full-screen by scale", {1280, 720}, {0.5f, 0.5f, 0}, {1, 1, 1}, {0, 0, 0, 0}, {0, 0, 1280, 720}},
        {"top-right corner", {480, 320}, {1, 1, 0}, {0, 0, 0}, {-64, -64, 64, 64}, {416, 256, 64, 64}},
        {"scale adds to the inset", {240, 144}, {0.25f, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, 10, 30}, {0, 72, 130, 30}},
        {"design screen button", {800, 480}, {0.9f, 0.1f, 1}, {0, 0, 1}, {0, 0, 87, 87}, {720, 48, 87, 87}},
        {"off-screen stays off", {800, 480}, {1.2f, -0.5f, 0}, {0, 0, 0}, {0, 0, 10, 10}, {960, -240, 10, 10}},
    };
    for (const RectCase& c : cases) {
        const Rect r = element(c.position, c.scale, c.inset).screenRect(c.screen);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.what;
    }
}

TEST_F(GUIRectTest, GetScreenRectUsesTheCurrentScreenAndWorldPosition) {
    GameObject& panel = scene.createObject("panel");
    panel.transform().setLocalPosition({0.1f, 0.2f, 0});
    GUITexture& t = element({0.3f, 0.1f, 0}, {0, 0, 0}, {0, 0, 40, 20});
    // Passing false keeps the local position, so the element moves by the panel's offset: (0.1 +
    // 0.3, 0.2 + 0.1) = (0.4, 0.3), which is (400, 150) on a 1000 by 500 screen. The pixel inset
    // does not grow with the screen.
    t.transform().setParent(&panel.transform(), false);

    Screen::setSize(1000, 500);
    EXPECT_EQ(t.getScreenRect(), (Rect{400, 150, 40, 20}));
    Screen::setSize(2000, 1000);
    EXPECT_EQ(t.getScreenRect(), (Rect{800, 300, 40, 20}));
    // Scrolling the panel moves the element with it (list rows under a scrolled parent).
    panel.transform().setLocalPosition({0.1f, 0.4f, 0});
    // World y is now 0.4 + 0.1 = 0.5, so the rectangle starts at 0.5 * 1000 = 500.
    EXPECT_EQ(t.getScreenRect(), (Rect{800, 500, 40, 20}));
}

TEST_F(GUIRectTest, HitTestIsStrictlyInsideTheRectangle) {
    Screen::setSize(800, 480);
    GUITexture& t = element({0, 0, 0}, {0, 0, 0}, {100, 50, 200, 100});
    struct Probe {
        glm::vec2 p;
        bool inside;
    };
    // The rectangle spans x 100 to 300 and y 50 to 150. Points on any of the four edges or on a
    // corner miss, and a hundredth of a pixel inwards is enough to hit.
    const std::vector<Probe> probes = {
        {{200, 100}, true},     {{100, 100}, false},    {{100.01f, 100}, true}, {{300, 100}, false},
        {{299.99f, 100}, true}, {{200, 50}, false},     {{200, 50.01f}, true},  {{200, 150}, false},
        {{200, 149.99f}, true}, {{100, 50}, false},     {{300, 150}, false},    {{99, 100}, false},
        {{200, 151}, false},
    };
    for (const Probe& pr : probes) EXPECT_EQ(t.hitTest(pr.p), pr.inside) << pr.p.x << "," << pr.p.y;
}

TEST_F(GUIRectTest, ZeroSizedElementIsNeverHit) {
    GUITexture& t = element({0.5f, 0.5f, 0}, {0, 0, 0}, {0, 0, 0, 0});
    // No point lies strictly between two equal edges, so even the element's own position misses.
    EXPECT_FALSE(t.hitTest({400, 240}));
}

TEST_F(GUIRectTest, PlainPictureIsOneQuadCoveringItsRectangle) {
    GUITexture& t = element({0.5f, 0.5f, 0}, {0, 0, 0}, {-10, -10, 20, 20});
    GUIDrawList list;
    t.draw(list, {800, 480});
    EXPECT_TRUE(list.batches.empty()) << "no texture, nothing drawn";

    t.setTexture(Texture::solid({1, 0, 0, 1}));
    t.setColor({1, 1, 1, 0.5f});
    // The list still holds whatever the first draw added, so finding exactly one batch here also
    // confirms that the untextured draw left nothing behind.
    t.draw(list, {800, 480});
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].color, glm::vec4(1, 1, 1, 0.5f));
    ASSERT_EQ(list.batches[0].quads.size(), 1u);
    const GUIQuad& q = list.batches[0].quads[0];
    // The corner is 0.5 * 800 - 10 = 390 and 0.5 * 480 - 10 = 230.
    EXPECT_EQ(q.rect, (Rect{390, 230, 20, 20}));
    EXPECT_EQ(q.uvMin, glm::vec2(0, 0));
    EXPECT_EQ(q.uvMax, glm::vec2(1, 1));
}

TEST_F(GUIRectTest, BorderSlicesKeepEdgesUnstretched) {
    GUITexture& t = element({0, 0, 0}, {0, 0, 0}, {0, 0, 100, 60});
    t.setTexture(Texture::fromPixels(20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 255)));
    t.setBorder({4, 6, 2, 3});   // left, right, top, bottom
    GUIDrawList list;
    t.draw(list, {800, 480});
    ASSERT_EQ(list.batches.size(), 1u);
    const auto& quads = list.batches[0].quads;
    // Three columns by three rows. The checks below fix index 0 as bottom left, 4 as the centre
    // and 8 as top right, so a change in the order of emission breaks them.
    ASSERT_EQ(quads.size(), 9u);
    float area = 0;
    for (const GUIQuad& q : quads) area += q.rect.width * q.rect.height;
    // Columns of 4, 90 and 6 pixels and rows of 3, 55 and 2 pixels add up to 100 by 60. A gap or
    // an overlap would change the sum.
    EXPECT_FLOAT_EQ(area, 100 * 60) << "slices tile the rectangle";
    // Bottom-left corner: 4 × 3 screen pixels showing the texture's 4 × 3 corner.
    EXPECT_EQ(quads[0].rect, (Rect{0, 0, 4, 3}));
    EXPECT_FLOAT_EQ(quads[0].uvMax.x, 4.f / 20);
    EXPECT_FLOAT_EQ(quads[0].uvMax.y, 3.f / 10);
    // Top-right corner.
    EXPECT_EQ(quads[8].rect, (Rect{94, 58, 6, 2}));
    // The right border is 6 of 20 texels, so u starts at 0.7; the top border is 2 of 10, so v
    // starts at 0.8.
    EXPECT_FLOAT_EQ(quads[8].uvMin.x, 1 - 6.f / 20);
    EXPECT_FLOAT_EQ(quads[8].uvMin.y, 1 - 2.f / 10);
    // Centre stretches.
    EXPECT_EQ(quads[4].rect, (Rect{4, 3, 90, 55}));
}

TEST_F(GUIRectTest, BordersWiderThanTheRectangleShrinkWithoutOverlap) {
    GUITexture& t = element({0, 0, 0}, {0, 0, 0}, {0, 0, 10, 10});
    t.setTexture(Texture::fromPixels(32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255)));
    // Left and right borders together ask for 20 pixels of a 10 pixel width, and likewise in
    // height, so they must give way.
    t.setBorder({10, 10, 10, 10});
    GUIDrawList list;
    t.draw(list, {800, 480});
    ASSERT_EQ(list.batches.size(), 1u);
    float area = 0;
    for (const GUIQuad& q : list.batches[0].quads) {
        // A centre slice computed as 10 - 20 would be negative; together with the bounds and the
        // total area this rules out inverted or overlapping slices.
        EXPECT_GE(q.rect.width, 0.f);
        EXPECT_GE(q.rect.x, 0.f);
        EXPECT_LE(q.rect.xMax(), 10.f);
        area += q.rect.width * q.rect.height;
    }
    EXPECT_FLOAT_EQ(area, 100.f);
}

TEST_F(GUIRectTest, InstantiatedCopyKeepsItsSettings) {
    GUITexture& t = element({0.25f, 0.75f, 2}, {0, 0, 0}, {1, 2, 3, 4});
    t.setColor({0.2f, 0.4f, 0.6f, 0.8f});
    t.setBorder({1, 1, 1, 1});
    t.setTexture(Texture::solid({1, 1, 1, 1}));
    GameObject& copy = scene.instantiate(t.gameObject());
    auto* c = copy.getComponent<GUITexture>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pixelInset(), t.pixelInset());
    EXPECT_EQ(c->color(), t.color());
    EXPECT_EQ(c->border(), t.border());
    // Compares identity: the copy shares the texture object and does not get a duplicate.
    EXPECT_EQ(c->texture(), t.texture());
    EXPECT_EQ(c->screenRect({800, 480}), t.screenRect({800, 480}));
    // Depth is read from the z of the position, here 2.
    EXPECT_FLOAT_EQ(c->depth(), 2.f);
}

}  // namespace

namespace {

class GUILayerTest : public ::testing::Test {
protected:
    // Resetting before and after keeps objects from other tests out of the layer's list, and this
    // fixture's objects out of theirs.
    void SetUp() override { SceneManager::instance().resetForTests(); }
    void TearDown() override { SceneManager::instance().resetForTests(); }

    GUITexture& picture(Scene& scene, const char* name, float depth) {
        GameObject& go = scene.createObject(name);
        go.transform().setLocalPosition({0.5f, 0.5f, depth});
        go.transform().setLocalScale(glm::vec3(0.f));
        auto& t = go.addComponent<GUITexture>();
        t.setPixelInset({0, 0, 10, 10});
        t.setTexture(Texture::solid({1, 1, 1, 1}));
        return t;
    }
    // Names in the order GUILayer returns them, which is the drawing order from back to front.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (GUIElement* e : GUILayer::elements()) out.push_back(e->gameObject().name());
        return out;
    }
};

TEST_F(GUILayerTest, ElementsOfLiveScenesBackToFrontByDepth) {
    Scene& active = SceneManager::instance().active();
    Scene& kept = SceneManager::instance().persistent();
    // Created out of depth order and across two scenes, so the result can't simply echo creation
    // order. "middle" and "middle2" share depth 3 and keep the order in which they were created.
    picture(active, "top", 9);
    picture(kept, "kept", 0);
    picture(active, "middle", 3);
    picture(active, "bottom", -2);
    picture(active, "middle2", 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"bottom", "kept", "middle", "middle2", "top"}));
}

TEST_F(GUILayerTest, HiddenAndDisabledElementsAreNotDrawn) {
    Scene& active = SceneManager::instance().active();
    GameObject& panel = active.createObject("panel");
    picture(active, "shown", 1);
    picture(active, "child", 2).transform().setParent(&panel.transform());
    picture(active, "disabled", 3).setEnabled(false);
    picture(active, "inactive", 4).gameObject().setActive(false);
    // The child stays active itself and is left out only because its parent is inactive, so it
    // returns as soon as the panel does.
    panel.setActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"shown"}));
    panel.setActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"shown", "child"}));
    const GUIDrawList list = GUILayer::drawList({800, 480});
    // One batch for each of the two visible pictures.
    EXPECT_EQ(list.batches.size(), 2u);
}

}  // namespace

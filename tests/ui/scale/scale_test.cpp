// From the 800 × 480 design screen to the real one: the screen scale, the three resizers and the
// narrow-screen layout of the race's driving buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "level/GlobalDefine.h"
#include "ui/ClickButton.h"
#include "ui/GUI_Scale.h"
#include "ui/GUI_Scale_Group.h"
#include "ui/GUI_Scale_Middle.h"
#include "ui/GUI_Scale_Same.h"
#include "ui/PlayGameUIPosition.h"
#include "ui/ScreenScale.h"

namespace {

// Checks how sizes and places meant for 800 × 480 become those of a real screen, using a bare
// scene and set screen sizes, without drawing. A test sets the size with screen() and then makes
// its pictures, because a resizer does its work when it is added, from the scale known at that
// moment. The driving-button tests also build the layout component, which acts in the scene's
// update, so they run one update before measuring.
class ScaleTest : public ::testing::Test {
protected:
    eng::Scene scene{"ui"};

    void SetUp() override { ScreenScale::resetForTests(); }
    void TearDown() override {
        // Screen size and scale outlive the scene, so both are put back for the tests that come
        // after.
        eng::Screen::setSize(800, 480);
        ScreenScale::resetForTests();
    }
    void screen(int w, int h) {
        eng::Screen::setSize(w, h);
        // The scale is taken only once, so without this reset a second size within one test would
        // be ignored.
        ScreenScale::resetForTests();
    }
    // A picture, resized by R when R is given.
    template <class R = void>
    eng::GUITexture& picture(const std::string& name, glm::vec3 position, eng::Rect inset) {
        eng::GameObject& go = scene.createObject(name);
        go.transform().setLocalPosition(position);
        // With no scale of its own the picture's size comes from its pixel inset alone, which is
        // what the resizers change.
        go.transform().setLocalScale(glm::vec3(0.f));
        auto& t = go.addComponent<eng::GUITexture>();
        t.setPixelInset(inset);
        // Added last, since the resizer reads the name, position and inset as soon as it is
        // attached. With void the picture keeps its design inset.
        if constexpr (!std::is_void_v<R>) go.addComponent<R>();
        return t;
    }
};

TEST_F(ScaleTest, TheScreenScaleIsTakenOnceFromTheFirstScreen) {
    // Each axis has its own factor against 800 × 480: 2400 / 800 = 3 and 1080 / 480 = 2.25.
    struct Case {
        int w, h;
        glm::vec2 scale;
    } cases[] = {{800, 480, {1.f, 1.f}}, {1280, 720, {1.6f, 1.5f}}, {240, 144, {0.3f, 0.3f}}, {2400, 1080, {3.f, 2.25f}}};
    for (const Case& c : cases) {
        screen(c.w, c.h);
        ScreenScale::init();
        EXPECT_FLOAT_EQ(GlobalDefine::screenScale.x, c.scale.x) << c.w;
        EXPECT_FLOAT_EQ(GlobalDefine::screenScale.y, c.scale.y) << c.h;
    }
    // Set without the reset on purpose: neither another init nor a new resizer may replace the 3
    // of the last case with 640 / 800 = 0.8.
    eng::Screen::setSize(640, 360);
    ScreenScale::init();
    picture<GUI_Scale>("later", {}, {0, 0, 10, 10});
    EXPECT_FLOAT_EQ(GlobalDefine::screenScale.x, 3.f) << "a later screen size changes nothing";
}

TEST_F(ScaleTest, ResizersTurnDesignInsetsIntoScreenInsets) {
    // Ordinary pictures use the smaller factor for both sides: 1280 × 720 has 1.6 and 1.5, so 100
    // × 40 becomes 150 × 60. A side that fills the design screen follows its own axis instead, so
    // at 2340 × 1080 the band of 800 × 60 becomes 2340 wide and 60 × 2.25 = 135 high.
    struct Case {
        const char* what;
        int w, h;
        const char* name;
        int resizer;   ///< 0 GUI_Scale, 1 GUI_Scale_Middle, 2 GUI_Scale_Same
        eng::Rect inset, expected;
    } cases[] = {
        {"design screen keeps the size, offsets zeroed", 800, 480, "x", 0, {5, 7, 64, 32}, {0, 0, 64, 32}},
        {"scaled to the right and up, keeping its shape", 1280, 720, "x", 0, {0, 0, 100, 40}, {0, 0, 150, 60}},
        {"by the smaller factor on a tall screen", 1024, 768, "x", 0, {0, 0, 100, 50}, {0, 0, 128, 64}},
        {"and on a long one", 2340, 1080, "x", 0, {0, 0, 100, 40}, {0, 0, 225, 90}},
        {"a backdrop spans the screen both ways", 1024, 768, "x", 0, {0, 0, 800, 480}, {0, 0, 1024, 768}},
        {"a band spans it across", 2340, 1080, "x", 0, {0, 0, 800, 60}, {0, 0, 2340, 135}},
        {"at least a pixel", 80, 48, "x", 0, {0, 0, 5, 2}, {0, 0, 1, 1}},
        {"20 × 20 on a 240 × 144 screen", 240, 144, "x", 0, {0, 0, 20, 20}, {0, 0, 6, 6}},
        {"centred on its position", 1280, 720, "x", 1, {0, 0, 100, 40}, {-75, -30, 150, 60}},
        {"square: the larger side", 1280, 720, "x", 2, {0, 0, 100, 80}, {0, 0, 150, 150}},
        {"square: never below 55", 240, 144, "Acc", 2, {0, 0, 20, 20}, {0, 0, 55, 55}},
        {"the brake may be smaller", 240, 144, "Brake", 2, {0, 0, 20, 20}, {0, 0, 6, 6}},
        {"so may the nitro", 240, 144, "Nitro", 2, {0, 0, 20, 20}, {0, 0, 6, 6}},
        {"and the death screen's", 240, 144, "Die", 2, {0, 0, 20, 20}, {0, 0, 6, 6}},
        {"and pause and help beside the clock", 240, 144, "Reset", 2, {0, 0, 20, 20}, {0, 0, 6, 6}},
    };
    for (const Case& c : cases) {
        screen(c.w, c.h);
        // The resizer is a template argument, so the table's number has to be turned into a type
        // here.
        eng::GUITexture* t = c.resizer == 0   ? &picture<GUI_Scale>(c.name, {}, c.inset)
                             : c.resizer == 1 ? &picture<GUI_Scale_Middle>(c.name, {}, c.inset)
                                              : &picture<GUI_Scale_Same>(c.name, {}, c.inset);
        EXPECT_EQ(t->pixelInset(), c.expected) << c.what;
        // Removed before the next case, so that pictures of the same name never stand in the scene
        // together.
        scene.destroyImmediate(t->gameObject());
    }
}

TEST_F(ScaleTest, TextsScaleTheirFontAndOffsetAndCopiesAreNotResizedTwice) {
    screen(1280, 720);
    eng::GameObject& label = scene.createObject("label");
    auto& text = label.addComponent<eng::GUIText>();
    text.setFontSize(20);
    text.setPixelOffset({10, 4});
    label.addComponent<GUI_Scale>();
    // The smaller factor, 1.5, applies to texts as well: font 20 becomes 30 and the offset (10, 4)
    // becomes (15, 6).
    EXPECT_EQ(text.fontSize(), 30);
    EXPECT_EQ(text.pixelOffset(), glm::vec2(15, 6));

    eng::GUITexture& original = picture<GUI_Scale>("pic", {}, {0, 0, 100, 40});
    eng::GameObject& copy = scene.instantiate(original.gameObject());
    // The copy brings its resizer along with an inset already scaled; a second pass would make it
    // 225 × 90.
    EXPECT_EQ(copy.getComponent<eng::GUITexture>()->pixelInset(), (eng::Rect{0, 0, 150, 60}));
}

// Raised to the smallest pressable size on a small screen, a button at an edge or a corner is
// moved back onto the screen by its inset.
TEST_F(ScaleTest, AButtonRaisedToThePressableSizeStaysOnTheScreen) {
    // The factors are 0.6 and 0.667, so a side of 56 would shrink to 33.6 and is raised to the
    // smallest size of 55.
    screen(480, 320);
    struct Case {
        const char* name;
        glm::vec3 position;
    } cases[] = {{"FlamePush", {0.95f, 0.95f, 0}}, {"PitchUp", {0.01f, 0.9f, 0}}, {"Raise", {0.f, 0.f, 0}}};
    for (const Case& c : cases) {
        eng::GUITexture& t = picture<GUI_Scale_Same>(c.name, c.position, {0, 0, 56, 56});
        // The screen rectangle is measured because the shift is made in the inset and does not
        // show in the object's position.
        const eng::Rect r = t.getScreenRect();
        EXPECT_FLOAT_EQ(r.width, 55.f) << c.name;
        EXPECT_TRUE(r.x >= 0.f && r.y >= 0.f && r.xMax() <= 480.f && r.yMax() <= 320.f)
            << c.name << " at " << r.x << "," << r.y;
        // FlamePush would start at 0.95 × 480 = 456 and is pulled back to 480 - 55 = 425; PitchUp
        // at 4.8 already fits across and keeps its x.
        EXPECT_NEAR(r.x, std::min(c.position.x * 480.f, 480.f - 55.f), 1e-3f) << c.name << " moves no further than needed";
        EXPECT_NEAR(r.y, std::min(c.position.y * 320.f, 320.f - 55.f), 1e-3f) << c.name;
        scene.destroyImmediate(t.gameObject());
    }
}

// On a 4:3 screen a panel's title keeps its distance from the panel's middle in proportion to
// the panel's size; a label on a button and the members of a placed sub-group stay as they are.
TEST_F(ScaleTest, AGroupKeepsItsMembersInShapeAroundItsPivot) {
    screen(1024, 768);   // scale (1.28, 1.6)
    eng::GameObject& group = scene.createObject("Left");
    // The pivot is set before any member is made, because members are placed around it when their
    // resizer is added.
    group.addComponent<GUI_Scale_Group>().pivot = {0.31f, 0.5f};
    auto member = [&](const std::string& name, glm::vec3 at, eng::Transform& parent) -> eng::GUITexture& {
        // The parent is given at creation, so the group can already be found when the resizer is
        // attached.
        eng::GameObject& go = scene.createObject(name, &parent);
        go.transform().setLocalPosition(at);
        auto& t = go.addComponent<eng::GUITexture>();
        t.setPixelInset({0, 0, 10, 10});
        go.addComponent<GUI_Scale_Middle>();
        return t;
    };
    eng::GUITexture& title = member("Title", {0.31f, 0.758f, 2}, group.transform());
    // The panel grows by 1.28 while the screen grows by 1.6 in height, so the distance of 0.258
    // shrinks by 0.8 and the title ends at 0.7064.
    EXPECT_NEAR(title.transform().localPosition().y, 0.5f + 0.258f * 1.28f / 1.6f, 1e-5f);
    EXPECT_NEAR(title.transform().localPosition().x, 0.31f, 1e-6f) << "on the pivot's line";
    EXPECT_FLOAT_EQ(title.transform().localPosition().z, 2.f);
    // A sub-group left at the origin does not shield its members: they are still shaped around the
    // outer group's pivot.
    eng::GameObject& rows = scene.createObject("Mission", &group.transform());
    EXPECT_NEAR(member("Tick", {0.11f, 0.57f, 1}, rows.transform()).transform().localPosition().x, 0.31f - 0.2f, 1e-5f)
        << "across, the smaller factor is the width's";
    eng::GUITexture& label = member("Text", {0.f, 0.f, 1}, title.transform());
    EXPECT_EQ(label.transform().localPosition(), glm::vec3(0.f, 0.f, 1.f)) << "a label stays on its button";
    eng::GameObject& bar = scene.createObject("Top", &group.transform());
    // Having a position of its own is what sets this sub-group apart from "Mission" above; its
    // members' places are relative to it and stay unchanged.
    bar.transform().setLocalPosition({0.f, 0.85f, 5.f});
    EXPECT_EQ(member("Coins", {0.7f, 0.f, 0}, bar.transform()).transform().localPosition(), glm::vec3(0.7f, 0.f, 0.f))
        << "a placed sub-group's members follow it";
    // Set before "Back" is made, since the list has to hold the name by the time that member's
    // resizer runs.
    group.getComponent<GUI_Scale_Group>()->keep = {"Back"};
    EXPECT_EQ(member("Back", {0.06f, 0.09f, 1}, group.transform()).transform().localPosition(), glm::vec3(0.06f, 0.09f, 1.f))
        << "a member the group keeps stays in its corner";
}

TEST_F(ScaleTest, TheThrottleIsKeptOnTheScreenAndTheBrakeFollows) {
    screen(800, 480);
    // The brake is made first, so that it is there to be moved along when the throttle is added.
    eng::GUITexture& brake = picture<GUI_Scale_Same>("Brake", {0.8f, 0.03f, 0}, {0, 0, 84, 84});
    eng::GUITexture& acc = picture<GUI_Scale_Same>("Acc", {0.95f, 0.03f, 0}, {0, 0, 96, 96});
    // The throttle is 96 / 800 = 0.12 of the screen wide, so 0.95 would run past the edge; 1 -
    // 0.12 = 0.88 is the furthest place that fits.
    EXPECT_FLOAT_EQ(acc.transform().position().x, 0.88f);
    EXPECT_FLOAT_EQ(brake.transform().position().x, 0.73f) << "moved by the same 0.07";
    EXPECT_EQ(GUI_Scale_Same::m_Acc.get(), &acc);
    scene.destroyImmediate(acc.gameObject());
    // The reference is static and outlives the scene object, so it has to turn empty instead of
    // pointing at a destroyed throttle.
    EXPECT_FALSE(GUI_Scale_Same::m_Acc) << "gone with its scene object";
}

// Adds the five driving buttons at their design places and the layout component that moves them.
// The pointers are not owners: the scene holds the objects, and they are valid only until
// destroyed there or built anew.
class NarrowLayoutTest : public ScaleTest {
protected:
    eng::GUITexture *pitchUp = nullptr, *pitchDown = nullptr, *acc = nullptr, *brake = nullptr, *raise = nullptr;
    PlayGameUIPosition* layout = nullptr;

    void build(int w, int h) {
        screen(w, h);
        pitchUp = &picture<GUI_Scale_Same>("PitchUp", {0.025f, 0.03f, 0}, {0, 0, 84, 84});
        // The design gap between the pitch buttons is (0.14375 - 0.025) × 800 = 95 pixels; that of
        // brake and throttle below is 0.14 × 800 = 112. The expected gaps on narrow screens start
        // from these two.
        pitchDown = &picture<GUI_Scale_Same>("PitchDown", {0.14375f, 0.03f, 0}, {0, 0, 84, 84});
        raise = &picture<GUI_Scale_Same>("Raise", {0.025f, 0.22f, 0.5f}, {0, 0, 72, 72});
        brake = &picture<GUI_Scale_Same>("Brake", {0.72f, 0.03f, 0}, {0, 0, 84, 84});
        acc = &picture<GUI_Scale_Same>("Acc", {0.86f, 0.03f, 0}, {0, 0, 96, 96});
        layout = &scene.createObject("layout").addComponent<PlayGameUIPosition>();
        // The layout finds nothing by itself here: it works on the buttons handed to it, which
        // must be set before the first update.
        layout->pitchUp = pitchUp;
        layout->pitchDown = pitchDown;
        layout->acc = acc;
        layout->brake = brake;
        layout->raise = raise;
    }
    // The position in pixels without the inset, so a shift made in the inset is not counted in the
    // gaps.
    float px(const eng::GUITexture* t) const { return t->transform().position().x * static_cast<float>(eng::Screen::width()); }
};

TEST_F(NarrowLayoutTest, OnTheDesignScreenNothingMoves) {
    build(800, 480);
    // At a scale of 1 the update must leave the design places exactly as build() set them.
    scene.runUpdate();
    EXPECT_FLOAT_EQ(pitchDown->transform().position().x, 0.14375f);
    EXPECT_FLOAT_EQ(brake->transform().position().x, 0.72f);
    EXPECT_FLOAT_EQ(raise->transform().position().y, 0.22f);
}

TEST_F(NarrowLayoutTest, NarrowScreensPullTheControlsTogether) {
    // The gaps are in pixels, and so is raiseX, but raiseY is a fraction of the height. For 400 ×
    // 240 the pitch gap is 95 × 0.5 × 1.6 = 76, the throttle's 112 × 0.5 × 1.5 = 84, and raise
    // stands at 76 × 0.3 = 22.8.
    struct Case {
        int w, h;
        float pitchGap, accGap, raiseX, raiseY;
    } cases[] = {
        {480, 288, 71.25f, 73.92f, 71.25f * 0.35f, 0.22f},          // 95 × 0.6 × 1.25 and 112 × 0.6 × 1.1
        {400, 240, 95 * 0.5f * 1.6f, 112 * 0.5f * 1.5f, 95 * 0.5f * 1.6f * 0.3f, 0.28f},
    };
    for (const Case& c : cases) {
        build(c.w, c.h);
        scene.runUpdate();
        EXPECT_NEAR(px(pitchDown) - px(pitchUp), c.pitchGap, 1e-3f) << c.w;
        EXPECT_NEAR(px(acc) - px(brake), c.accGap, 1e-3f) << c.w;
        EXPECT_NEAR(px(raise), c.raiseX, 1e-3f) << c.w;
        EXPECT_NEAR(raise->transform().position().y, c.raiseY, 1e-5f) << c.w;
        // Built at a depth of 0.5, the raise button is brought to 0 when the layout places it.
        EXPECT_FLOAT_EQ(raise->transform().position().z, 0.f);
        // The throttle's right edge has to stop short of the screen's: at 470.4 of 480 pixels, and
        // at 384 of 400.
        const float edge = c.w >= 480 ? 0.98f : 0.96f;
        EXPECT_LE(acc->transform().position().x + acc->pixelInset().width / c.w, edge + 1e-6f) << c.w;
        // All five buttons and the layout go before the next size, so the next build() does not
        // share the scene with an old set.
        for (auto* t : {pitchUp, pitchDown, acc, brake, raise}) scene.destroyImmediate(t->gameObject());
        scene.destroyImmediate(layout->gameObject());
    }
}

TEST_F(NarrowLayoutTest, HitRectanglesFollowTheNewPlacesWithTheirMargins) {
    build(480, 288);
    auto& button = pitchDown->gameObject().addComponent<ClickButton>();
    // The margin widens the pressable area to the right by 80 × 0.6 = 48 pixels and is given
    // before the layout moves the button.
    button.addExtarRect({0, 0, 80 * 0.6f, 0});
    scene.runUpdate();
    const eng::Rect r = pitchDown->getScreenRect();
    // The pressable area must sit at the button's new place and still carry its 48 extra pixels; a
    // rectangle kept from before the update would miss the moved picture.
    EXPECT_EQ(button.rect, (eng::Rect{r.x, r.y, r.width + 48.f, r.height}));
}

}  // namespace

/*
 * Plays one clip over two GUI components on the same object and checks the fields it drives.
 * Components are registered first, then curves are bound by component type and property path, and
 * a single manual step moves the clip to a known time. The getters must then show the interpolated
 * values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Scene.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/GuiComponents.h"

using namespace eng;

namespace {

struct Track {
    const char* type;
    const char* property;
    float from, to;
};

TEST(GUIAnimTest, ClipsDriveInsetColourOffsetAndFontSize) {
    registerGuiComponents();
    Scene scene("gui");
    GameObject& go = scene.createObject("button");
    auto& pic = go.addComponent<GUITexture>();
    auto& text = go.addComponent<GUIText>();
    pic.setPixelInset({0, 0, 50, 50});

    auto clip = std::make_shared<AnimationClip>("press");
    const Track tracks[] = {
        {"GUITexture", "pixelInset.x", -400, 0},  {"GUITexture", "pixelInset.height", 50, 70},
        {"GUITexture", "color.a", 0, 1},          {"GUIText", "color.g", 1, 0},
        {"GUIText", "pixelOffset.y", 0, 20},      {"GUIText", "fontSize", 10, 30},
    };
    // The empty first argument binds each curve to the object that carries the Animation.
    for (const Track& t : tracks) clip->setCurve("", t.type, t.property, AnimationCurve::linear(0, t.from, 1, t.to));
    auto& anim = go.addComponent<Animation>();
    anim.playAutomatically = false;
    anim.setUpdateMode(AnimationUpdateMode::Manual);
    anim.addClip(clip);
    ASSERT_TRUE(anim.play("press"));
    // A quarter of each 0 to 1 second line gives from + 0.25 * (to - from): x is -400 + 100 =
    // -300, fontSize is 10 + 5 = 15.
    anim.step(0.25f);

    EXPECT_NEAR(pic.pixelInset().x, -300, 1e-3);
    EXPECT_NEAR(pic.pixelInset().height, 55, 1e-3);
    EXPECT_FLOAT_EQ(pic.pixelInset().width, 50) << "fields the clip does not name keep their value";
    EXPECT_NEAR(pic.color().a, 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(pic.color().r, 1.f);
    EXPECT_NEAR(text.color().g, 0.75f, 1e-4);
    EXPECT_NEAR(text.pixelOffset().y, 5, 1e-3);
    EXPECT_EQ(text.fontSize(), 15);
}

}  // namespace

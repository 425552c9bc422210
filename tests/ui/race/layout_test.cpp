// The race screen's layout file: it loads, wires both screens and every element they use, and
// its elements fit the screen at the design size and on a wide phone.
#include "RaceScreenFixture.h"
#include "engine/gui/GUILayer.h"
#include "engine/gui/GUIText.h"

namespace {

class LayoutTest : public RaceScreenFixture {};

// A part the layout fails to supply leaves an empty reference. Checking them all here names the
// gap directly, where other tests would only stumble over it.
TEST_F(LayoutTest, EveryElementTheScreensUseIsInTheLayout) {
    ASSERT_TRUE(controls && display);
    // Identity matters here: the hub, the controls and the motor must refer to the same objects
    // the tests use, or presses would drive a different motor.
    EXPECT_EQ(hub->gamingClickUI.get(), controls);
    EXPECT_EQ(controls->ct_motor.get(), motor);
    for (int sign = 0; sign <= 7; ++sign) EXPECT_TRUE(button(sign)) << sign;
    ASSERT_TRUE(controls->skipPic);
    EXPECT_FALSE(shown(controls->skipPic.get())) << "skip belongs to the tutorial";
    EXPECT_FALSE(controls->skipButton) << "and is a button only there";
    // The list holds addresses of the references, so no texture reference is copied; `*pic` then
    // asks whether it is set.
    for (auto* pic : {&controls->accButtonClickPic, &controls->brakeButtonClickPic, &controls->pitchUpButtonClickPic,
                      &controls->pitchDownButtonClickPic, &controls->raiseButtonClickPic, &controls->accButtonPic})
        EXPECT_TRUE(*pic);
    EXPECT_TRUE(display->retryCount && display->retryCountSign && display->spendAllTime && display->extraSpendTime);
    EXPECT_TRUE(display->inAirTime && display->inAirTimeSign && display->rotateCount && display->levelCount);
    EXPECT_TRUE(display->rotateCountSign[0] && display->rotateCountSign[1]);
    EXPECT_TRUE(display->reachPointTips && display->reachPointTipsSign && display->flameFullBackground);
    EXPECT_TRUE(display->flamePushBackground && display->shakeBackground && display->flamePlane && display->flamePlameMesh);
    EXPECT_TRUE(display->flameClickBackground && display->dieGray && display->RoadAllObj && display->biker);
    EXPECT_TRUE(display->checkPointBase && display->coinBase);
    EXPECT_TRUE(display->checkPointIsReachSign[0] && display->checkPointIsReachSign[1]);
}

// Each button is compared with those before it, which covers every pair once. Two pictures overlap
// only if they do so both across and upwards, and the strict comparisons let edges touch. The
// pictures are measured here, not the wider areas in which buttons react.
TEST_F(LayoutTest, TheButtonsLieOnTheScreenWithoutOverlapping) {
    std::vector<eng::Rect> rects;
    for (int sign = 0; sign <= 7; ++sign) {
        const eng::Rect r = button(sign)->gameObject().getComponent<eng::GUITexture>()->getScreenRect();
        EXPECT_GE(r.x, 0.f) << sign;
        EXPECT_GE(r.y, 0.f) << sign;
        EXPECT_LE(r.xMax(), 800.f) << sign;
        EXPECT_LE(r.yMax(), 480.f) << sign;
        for (const eng::Rect& o : rects)
            EXPECT_FALSE(r.x < o.xMax() && o.x < r.xMax() && r.y < o.yMax() && o.y < r.yMax()) << sign;
        rects.push_back(r);
    }
}

class WideLayoutTest : public RaceScreenFixture {
protected:
    // 2400 / 800 = 3 and 1080 / 480 = 2.25, so the two factors differ and a test can tell which
    // one was used.
    void prepare() override { eng::Screen::setSize(2400, 1080); }
};

// The smaller factor counts for pictures and texts alike: a button 96 wide becomes 216, and a font
// of 24 becomes 54. Growing by 3 would give 288 and 72.
TEST_F(WideLayoutTest, PicturesAndTextsGrowWithTheScreen) {
    const eng::Rect acc = controls->accButton->gameObject().getComponent<eng::GUITexture>()->getScreenRect();
    EXPECT_FLOAT_EQ(acc.width, 96.f * 2.25f) << "by the smaller factor of 3 × 2.25";
    EXPECT_LE(acc.xMax(), 2400.f);
    EXPECT_EQ(display->spendAllTime->fontSize(), 54) << "24 design pixels × 2.25";
}

// Uses no fixture, because it needs a scene without a loaded layout and a resource folder that
// does not hold one.
TEST(RaceLayoutFile, AMissingLayoutIsAnErrorNamingTheFile) {
    eng::SceneManager::instance().resetForTests();
    eng::Resources::setRoot(::testing::TempDir());
    Controler hubOnly;
    std::string error;
    EXPECT_FALSE(RaceLayout::load(hubOnly, &error));
    EXPECT_NE(error.find("GUI/Race/GamingUI"), std::string::npos) << error;
    // The root is set through a static call and outlives this test, so it has to point at the real
    // assets again for the tests that follow.
    eng::Resources::setRoot(RF_ASSET_DIR);
}

}  // namespace

// The overlays' texts stay inside their panels whatever the screen's shape: texts grow with the
// screen's height, panels with its width and height.
class OverlayLayoutTest : public RaceScreenFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // The size comes from the test's parameter and is set in prepare, ahead of the test body that
    // measures the overlays.
    void prepare() override { eng::Screen::setSize(GetParam().x, GetParam().y); }
};

// Goes through the groups of both overlays, shows them one at a time, finds their panels by name
// and compares each panel with the texts that belong to it.
TEST_P(OverlayLayoutTest, EveryTextFitsItsPanel) {
    int panels = 0;
    // The casts give both overlays their common base type, which the braced list needs to have a
    // single element type.
    for (eng::Component* overlay : {static_cast<eng::Component*>(teach), static_cast<eng::Component*>(help)}) {
        for (eng::Transform* group : overlay->transform().children()) {
            group->gameObject().setActive(true);   // its resizers act when it is first shown
            frame();
            for (eng::GUITexture* picture : group->gameObject().getComponentsInChildren<eng::GUITexture>(true)) {
                if (picture->gameObject().name() != "panel") continue;
                ++panels;
                const eng::Rect p = picture->getScreenRect();
                // The panel's text, and a keys line beside it that sits on the panel.
                eng::Transform* message = picture->transform().parent();
                // The panel hangs under its message, so the text is looked up on the parent. If
                // there is none, an empty pointer enters the list and the assertion below reports
                // the message by name.
                std::vector<eng::GUIText*> texts{message->gameObject().getComponent<eng::GUIText>()};
                for (eng::Transform* sibling : message->parent()->children()) {
                    auto* keys = sibling->gameObject().name() == "keys" ? sibling->gameObject().getComponent<eng::GUIText>() : nullptr;
                    if (!keys) continue;
                    const eng::Rect k = keys->getScreenRect();
                    // A keys line belongs to the panel if its middle lies between the panel's
                    // bottom and top. With a panel from 100 to 200 and a line from 180 to 210, the
                    // middle is 195: the line is tested and fails by sticking out. Asking for the
                    // whole line here would skip just that case.
                    if (k.y + k.height / 2.f > p.y && k.y + k.height / 2.f < p.yMax()) texts.push_back(keys);
                }
                for (eng::GUIText* text : texts) {
                    ASSERT_TRUE(text) << message->gameObject().name();
                    const eng::Rect t = text->getScreenRect();
                    EXPECT_TRUE(t.x >= p.x && t.xMax() <= p.xMax() && t.y >= p.y && t.yMax() <= p.yMax())
                        << group->gameObject().name() << "/" << text->gameObject().name() << " \"" << text->text()
                        << "\" leaves its panel at " << GetParam().x << "x" << GetParam().y << ": text " << t.x << ","
                        << t.y << " " << t.width << "x" << t.height << ", panel " << p.x << "," << p.y << " " << p.width
                        << "x" << p.height;
                }
            }
            // Hidden again before the next group is shown, so each is laid out and measured
            // without the others.
            group->gameObject().setActive(false);
        }
    }
    // Guards against passing with nothing measured, as would happen if the pictures were no longer
    // named "panel".
    EXPECT_GE(panels, 12);
}

// Three shapes, 5:3, 4:3 and 20:9, since texts follow the height alone while panels follow the
// width as well, and a text may fit in one shape but not in another.
INSTANTIATE_TEST_SUITE_P(Screens, OverlayLayoutTest,
                         ::testing::Values(glm::ivec2(800, 480), glm::ivec2(1024, 768), glm::ivec2(2400, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& p) {
                             // Gives names such as 800x480, using only letters and digits, as
                             // GoogleTest requires of parameter names.
                             return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

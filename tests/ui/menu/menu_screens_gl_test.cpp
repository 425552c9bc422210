// Every menu screen drawn at the design's 800 × 480, at 1280 × 720, at a phone's 20 : 9 and at a
// tablet's 4 : 3: each text lies inside its panel or button and inside the screen, and each
// screen is written to the test's temporary folder (menu_<screen>_<width>.png) for a look.
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "InterfaceShot.h"
#include "ScreenBounds.h"
#include "screens/menu/BoundsUI.h"
#include "screens/menu/LimitUI.h"
#include "engine/gui/GUIPass.h"
#include "engine/gui/GUIText.h"
#include "engine/render/OffscreenContext.h"
#include "screens/menu/ChooseLevelDisplay.h"
#include "screens/menu/ChooseLevelList.h"
#include "screens/menu/ControlsPage.h"
#include "screens/menu/SettingClickUI.h"
#include "screens/menu/SmallLevelUnit.h"
#include "ui/ControlBindings.h"

namespace {

// Draws the interface at the frame's render step, where the window would, so that a scene that
// shows its screen for one frame only (the transition scene) is seen too.
class Shooter : public eng::System {
public:
    // The request for the next render step, left here by shoot(). Empty means there is nothing to
    // draw, and calling an empty std::function would throw.
    std::function<void()> pending;
    // Drops the request after running it, so that later frames do not draw over the picture.
    void render() override {
        if (pending) pending();
        pending = nullptr;
    }
};

// Runs the menu at the screen size given as the parameter. shoot() leaves a request in the Shooter
// and runs a frame, whose render step then calls draw().
struct MenuScreensDrawn : MenuFixture, ::testing::WithParamInterface<glm::ivec2> {
    InterfaceShot shot;
    glm::ivec2 size{};

    void SetUp() override {
        MenuFixture::SetUp();
        size = GetParam();
        // open() returns an error text, empty on success. On an error the test is skipped and not
        // failed, and shooter stays null because the rest of SetUp() does not run.
        if (std::string error = shot.open(size); !error.empty()) GTEST_SKIP() << error;
        auto s = std::make_unique<Shooter>();
        // The pointer is taken before the move: afterwards the app owns the Shooter and s is
        // empty.
        shooter = s.get();
        app->addSystem(std::move(s));
    }
    void TearDown() override {
        shot.pass.reset();
        MenuFixture::TearDown();
    }

    Shooter* shooter = nullptr;

    // The next frame, drawn and checked (unless `check` is false: a list caught mid-slide).
    void shoot(const std::string& name, bool check = true) {
        shooter->pending = [this, name, check] { draw(name, check); };
        // The request is used up inside this frame, so the picture has been written when shoot()
        // returns.
        frame();
    }
    void draw(const std::string& name, bool check) {
        // "main" at 800 wide becomes menu_main_800.png; the sizes below differ in width, so no run
        // overwrites another's pictures. Writing comes before the check, which leaves a picture to
        // look at when a text does not fit.
        shot.write(::testing::TempDir() + "menu_" + name + "_" + std::to_string(size.x) + ".png", glm::vec3(0.f));
        if (check) screenbounds::expectTextsFit(size, name);
    }

    void settle() { runFor(0.5f); }
};

// One long walk through the menu, into the race and back. Each step starts from the screen that
// the step before it left open, so the order cannot be changed freely.
TEST_P(MenuScreensDrawn, EveryScreenKeepsItsTextsInside) {
    if (!shot.context) GTEST_SKIP();
    FileData::setSmallMapSituation(0, 7, 0b011);
    FileData::setSmallMapSituation(0, 2, 0b111);
    FileData::setSmallMapLessTime(0, 2, 95.5f);
    FileData::setSmallMapLessCount(0, 2, 3);
    // Six digits make the coin text wide.
    FileData::coinCount = 987654;
    FileData::saveCoin();
    GameData::smallMapIndex = 7;
    openMenu();
    settle();
    shoot("main");

    tap(*menu()->lift);
    settle();
    shoot("offer");
    tap(*menu()->limitUi->exitPic);
    // The bonus is put up directly here: the main buttons are hidden, the screen is started, and
    // the state is set to match.
    menu()->unDisplayButton();
    menu()->boundsUi->start(3);
    menu()->state = MainUI::STATE::bounds;
    settle();
    shoot("bonus");
    tap(*menu()->boundsUi->okPic);
    settle();

    key(eng::Key::Escape);
    settle();
    shoot("exit");
    key(eng::Key::Escape);

    // The first key only brings up the focus frame, which is what this shot is for.
    key(eng::Key::Down);
    shoot("focus");

    tap(*menu()->settingButton);
    settle();
    shoot("settings");
    SettingClickUI& settings = *menu()->settingClickUI;
    tap(*settings.gravityButton);
    shoot("settings_tilt");
    tap(*settings.peopleButton);
    settle();
    shoot("credits");
    tap(*settings.creditBackButton);
    tap(*settings.keysButton);
    shoot("controls");
    tap(*settings.controlsPage->slot(ControlBindings::NITRO, true, 1)->button);
    shoot("controls_waiting");
    key(eng::Key::Escape);
    // Two presses: the first for the slot that waits for a key, this one for the controls page, so
    // that the settings' back button can be tapped next.
    key(eng::Key::Escape);
    tap(*settings.backButton);
    settle();

    tap(*menu()->careerButton);
    settle();
    shoot("levels");
    ChooseLevelList& list = *menu()->chooseLevelDisplay->chooseLevelList;
    tap(*list.nextIndexListButton);
    runFor(0.3f);
    shoot("levels_swiping", false);
    // The slide is over when isCanTouch turns true; the tile is tapped only after that.
    ASSERT_TRUE(runUntil([&] { return list.isCanTouch; }, 1.f));
    shoot("levels_closed");
    tap(*list.clickButton[1][0]);
    runFor(0.3f);
    shoot("levels_tip");
    // Gives the tip time to go, about 1.9 s in all since the tap.
    runFor(1.6f);
    tap(*list.beforeIndexListButton);
    ASSERT_TRUE(runUntil([&] { return list.isCanTouch; }, 1.f));
    tap(*list.clickButton[0][7]);
    settle();
    // (Shown as it is once the level has a best run.)
    loading()->bestPic->gameObject().setActive(true);
    shoot("start");

    Platform::isShowADReward = true;
    settle();
    shoot("reward");
    // Cleared by hand, so that the tap on next is not taken as the touch that pays out the reward.
    Platform::isShowADReward = false;

    tap(*loading()->nextButton);
    GarageDisplayUI& garage = *menu()->garageDisplayUi;
    settle();
    shoot("garage");
    garage.displayMotorIndex = 4;
    // A changed displayMotorIndex is brought to the screen by this call, so the two go together.
    garage.displayThisMotor();
    settle();
    shoot("garage_locked");
    garage.displayMotorIndex = 0;
    garage.displayThisMotor();
    tap(*garage.upgradePic);
    settle();
    shoot("upgrade");
    tap(*garage.upgradePic);
    tap(*garage.commonClickUI->addCoinPic);
    settle();
    shoot("store");
    key(eng::Key::Escape);
    settle();
    tap(*garage.ok_nextPic);
    // Kept short, so that the shot falls before the race scene replaces the loading screen.
    runFor(0.1f);
    shoot("loadrace");
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    runUntilReady();
    GamingStorageData::reset();
    GameData::isRestartScene = 0;
    hub()->loadingUI->displyLoading(LoadingUI::LEAVE_RACE);
    runFor(0.1f);
    shoot("leave");
    ASSERT_TRUE(runUntil([&] { return scene() == ApplicationLevel::MIDDLE; }, 1.f));
    // No settle() here: the transition scene would be gone by then.
    shoot("transition");
    ASSERT_TRUE(runUntil([&] { return menu() != nullptr; }, 1.f));
    waitForMainPage();
    tap(*menu()->quickStartButton);
    runFor(0.1f);
    shoot("teach");
}

// Each size becomes a test of its own, named for example 800x480; the letter x is used because
// gtest allows only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreensDrawn, ::testing::Values(glm::ivec2(800, 480), glm::ivec2(1280, 720), glm::ivec2(1200, 540), glm::ivec2(1024, 768)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace

// The race's interface over a table of screen sizes, from a small phone to a large monitor and
// from 4:3 to 19.5:9: the heads-up display with every notice up at once and the driving
// buttons, then the pause, death and results screens. Every shown element lies on the screen,
// every text inside what holds it, and no two of the display's elements overlap. Each screen
// is written to the test's temporary folder (race_layout_<screen>_<w>x<h>.png) for a look.
#include <string>
#include <vector>

#include "InterfaceShot.h"
#include "MenuFixture.h"
#include "ScreenBounds.h"
#include "screens/race/DieClickUI.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/PauseClickUI.h"
#include "screens/race/ResultClickUI.h"
#include "vehicle/Motor_Biker.h"

namespace {

// Takes one race at each screen size of the table through the heads-up display, pause, death and
// results screens. SetUp opens an offscreen shot of the parameter's size, check() draws the
// current screen and tests its texts and pictures, and bounds() gives the rectangles that the
// overlap test compares. All screens share a single race, so each stage starts from the state the
// stage before it left behind, and their order matters.
struct RaceLayoutDrawn : MenuFixture, ::testing::WithParamInterface<glm::ivec2> {
    InterfaceShot shot;
    glm::ivec2 size{};

    void SetUp() override {
        MenuFixture::SetUp();
        size = GetParam();
        // A shot that cannot be opened skips the test instead of failing it; TearDown still runs
        // after such a skip.
        if (std::string error = shot.open(size); !error.empty()) GTEST_SKIP() << error;
    }
    void TearDown() override {
        // The pass is dropped here, while the rest of `shot` is still alive and before the fixture
        // takes the scene down.
        shot.pass.reset();
        MenuFixture::TearDown();
    }
    std::string tag() const { return std::to_string(size.x) + "x" + std::to_string(size.y); }

    // The screen drawn, its texts inside their holders and every shown picture on the screen.
    void check(const std::string& name) {
        // The tag in the file name keeps the pictures of one size from overwriting those of
        // another.
        shot.write(::testing::TempDir() + "race_layout_" + name + "_" + tag() + ".png", {0.45f, 0.65f, 0.85f});
        screenbounds::expectTextsFit(size, name + " at " + tag());
        for (eng::GameObject* go : eng::SceneManager::instance().active().objects()) {
            const eng::GUITexture* t = go ? go->getComponent<eng::GUITexture>() : nullptr;
            // An object without a picture, an inactive one, or one that `sliding` reports has no
            // resting place to judge and is passed over.
            if (!t || !go->activeInHierarchy() || !t->texture() || screenbounds::sliding(*go)) continue;
            EXPECT_TRUE(screenbounds::onScreen(t->getScreenRect(), size))
                << name << " at " << tag() << ": " << go->name() << " at " << screenbounds::describe(t->getScreenRect());
        }
    }

    // The screen rectangle of everything shown under `root`.
    static bool bounds(eng::GameObject& root, eng::Rect& out) {
        // `any` makes the first rectangle start the union, so the caller's initial zero rectangle
        // never pulls it towards the origin. With nothing shown the result is false and `out` is
        // left untouched.
        bool any = false;
        auto add = [&](const eng::Rect& r) {
            if (!any) {
                out = r;
                any = true;
                return;
            }
            const float x = std::min(out.x, r.x), y = std::min(out.y, r.y);
            // Width and height come from the far edges: {10, 10, 20, 20} joined with {50, 5, 10,
            // 10} gives {10, 5, 50, 25}.
            out = {x, y, std::max(out.xMax(), r.xMax()) - x, std::max(out.yMax(), r.yMax()) - y};
        };
        if (!root.activeInHierarchy()) return false;
        for (const eng::GUITexture* t : root.getComponentsInChildren<eng::GUITexture>(false))
            if (t->texture()) add(t->getScreenRect());
        for (const eng::GUIText* t : root.getComponentsInChildren<eng::GUIText>(false))
            if (!t->text().empty()) add(t->getScreenRect());
        return any;
    }
};

TEST_P(RaceLayoutDrawn, EveryScreenOfTheRaceFitsAndTheDisplayDoesNotOverlap) {
    if (!shot.context) GTEST_SKIP();
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
    // The hub is null until the race scene is up, so nothing may be reached through it before this
    // wait succeeds.
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    runUntilReady();
    controls().command.acc = true;
    runFor(1.f);

    // Every notice at once, with long texts, at rest.
    GamingDisplayUI& hud = *hub()->gamingDisplayUI;
    hud.displaySpendTime(605.f);
    hud.displayInAirTime(12.345f);
    hud.displsyRatateCount(3, false);
    hud.reachCheckPoint(1, true);
    hud.extraAddTime();
    // Written straight into the label, so a two-digit level number is measured without loading
    // such a level.
    hud.levelCount->setText("Level : 61");
    eng::GameObject* hudParts[] = {&hud.levelCount->gameObject(), &hud.reachPointTips->gameObject(),
                                   &hud.reachPointTipsSign->gameObject(), &hud.inAirTime->gameObject(),
                                   &hud.inAirTimeSign->gameObject(), &hud.rotateCount->gameObject(),
                                   &hud.rotateCountSign[1]->gameObject(), &hud.extraSpendTime->gameObject()};
    runFor(0.1f);
    // Clips are stopped, those of inactive children included, and the scale is zeroed, so each
    // notice is measured at rest and not at some moment of its animation. The test steps no more
    // time until the overlap check is done.
    for (eng::GameObject* go : hudParts) {
        go->setActive(true);
        for (eng::Animation* clip : go->getComponentsInChildren<eng::Animation>(true)) clip->stop();
        go->transform().setLocalScale(glm::vec3(0.f));
    }
    check("hud");

    // The display's parts, each with what belongs to it: none may meet another.
    GamingClickUI& buttons = *hub()->gamingClickUI;
    // Objects within one part may cover each other, as the nitro's stacked layers do; only
    // different parts are held apart.
    struct Part {
        const char* name;
        std::vector<eng::GameObject*> objects;
    };
    // An empty reference becomes a null pointer, which the loop over the parts skips.
    auto go = [](const auto& ref) -> eng::GameObject* { return ref ? &ref->gameObject() : nullptr; };
    const Part parts[] = {
        {"clock", {go(hud.spendAllTime)}},
        {"retries", {go(hud.retryCount), go(hud.retryCountSign)}},
        {"penalty", {go(hud.extraSpendTime)}},
        {"road", {hud.RoadAllObj.get()}},
        {"level banner", {go(hud.levelCount)}},
        {"checkpoint notice", {go(hud.reachPointTips), go(hud.reachPointTipsSign)}},
        {"soar time", {go(hud.inAirTime), go(hud.inAirTimeSign)}},
        {"flips", {go(hud.rotateCount), go(hud.rotateCountSign[0]), go(hud.rotateCountSign[1])}},
        {"nitro", {hud.flamePushBackground.get(), hud.flamePlane.get(), hud.shakeBackground.get(), hud.flameFullBackground.get(),
                   go(hud.flameClickBackground), go(buttons.flamePushButton)}},
        {"throttle", {go(buttons.accButton)}},
        {"brake", {go(buttons.brakeButton)}},
        {"pitch up", {go(buttons.pitchUpButton)}},
        {"pitch down", {go(buttons.pitchDownButton)}},
        {"raise", {go(buttons.raiseButton)}},
        {"pause", {go(buttons.resetButton)}},
        {"help", {go(buttons.helpButton)}},
    };
    std::vector<std::pair<const char*, eng::Rect>> placed;
    for (const Part& p : parts) {
        eng::Rect all{};
        bool any = false;
        for (eng::GameObject* o : p.objects) {
            eng::Rect r{};
            // One hidden or missing object does not fail its part, as long as another object of
            // that part is shown.
            if (!o || !bounds(*o, r)) continue;
            all = any ? eng::Rect{std::min(all.x, r.x), std::min(all.y, r.y),
                                  std::max(all.xMax(), r.xMax()) - std::min(all.x, r.x),
                                  std::max(all.yMax(), r.yMax()) - std::min(all.y, r.y)}
                      : r;
            any = true;
        }
        // Without this a part that vanished would pass the overlap test unnoticed. It is then left
        // out of `placed`, since it has no rectangle to compare.
        EXPECT_TRUE(any) << p.name << " is not shown at " << tag();
        if (!any) continue;
        EXPECT_TRUE(screenbounds::onScreen(all, size)) << p.name << " at " << screenbounds::describe(all) << " on " << tag();
        // Each part is compared only with those placed before it, so a pair is tested once: 16
        // shown parts make 120 pairs.
        for (const auto& [other, r] : placed)
            EXPECT_FALSE(screenbounds::overlap(all, r)) << p.name << " (" << screenbounds::describe(all) << ") meets " << other
                                                        << " (" << screenbounds::describe(r) << ") at " << tag();
        placed.emplace_back(p.name, all);
    }

    key(eng::Key::Escape);
    runFor(0.6f);
    ASSERT_TRUE(hub()->pauseDisplayUI->isShowing());
    check("pause");
    key(eng::Key::Escape);
    runFor(0.5f);

    // A crash after a checkpoint restart with one free continue left: the panel with its continue.
    GamingStorageData::isStartPlay = false;
    // One less than the number of free retries leaves exactly one of them for this crash.
    GamingStorageData::retryCount = hub()->dieClickUI->freeRetries() - 1;
    FileData::coinCount = 20;
    controls().motorBiker->breakUp();
    ASSERT_TRUE(runUntil([&] { return hub()->dieClickUI->isPanelShown(); }, 10.f));
    runFor(0.5f);
    check("death");

    tap(*hub()->dieClickUI->restartButton);
    // The restart may leave no hub for a while, so the pointer is tested before use; the wait ends
    // once the ride is ready and the failure flag is cleared.
    ASSERT_TRUE(runUntil([&] { return hub() && hub()->ct_game->isGetReady && !GameData::isFail; }, 10.f));
    controls().command.acc = true;
    ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f));
    // Taken only after the restart, so that it refers to the results screen of the ride now under
    // way.
    ResultClickUI& click = *hub()->resultClickUI;
    // Nothing is tapped here: the count-up is left to run out by itself before the finished list
    // is drawn.
    ASSERT_TRUE(runUntil([&] { return click.resultState == ResultClickUI::STATE::accountListShow; }, 15.f));
    runFor(0.5f);
    check("results_list");
    tap(*click.accountNextButton);
    ASSERT_TRUE(runUntil([&] { return click.resultState == ResultClickUI::STATE::lastUIShow; }, 3.f));
    runFor(0.5f);
    check("results_last");
}

// GoogleTest allows only letters, digits and underscores in these names, hence "800x480" for a
// size.
INSTANTIATE_TEST_SUITE_P(Screens, RaceLayoutDrawn,
                         ::testing::Values(glm::ivec2(800, 480), glm::ivec2(480, 320), glm::ivec2(1024, 768),
                                           glm::ivec2(1280, 800), glm::ivec2(1920, 1080), glm::ivec2(2340, 1080),
                                           glm::ivec2(2560, 1440)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& p) {
                             return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

}  // namespace

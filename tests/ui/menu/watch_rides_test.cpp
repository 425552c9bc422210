// Watching rides from the pages that offer them, through the real scenes: the start page's
// "show me how" rides the level's stored solution on a scratch save and comes back to the start
// page with the player's save untouched (and the next race of the player's is the player's);
// once the level has a best run both the start page and the results' last page offer it, and
// leaving it comes back to the page it was watched from.
#include <filesystem>

#include "MenuFixture.h"
#include "camera/FollowMotor.h"
#include "engine/prefs/PlayerPrefs.h"
#include "replay/InputTrack.h"
#include "replay/ReplayControls.h"
#include "replay/ReplayViewer.h"
#include "replay/RideDriver.h"
#include "replay/RunRecord.h"
#include "replay/RunRecorder.h"
#include "screens/race/ResultClickUI.h"
#include "screens/race/ResultDisplayUI.h"
#include "vehicle/Motor.h"

namespace {

using STATE = ResultClickUI::STATE;

struct WatchRides : MenuFixture {
    std::filesystem::path saves = std::filesystem::temp_directory_path() / ("rf_watch_" + std::to_string(::getpid()));

    void SetUp() override {
        MenuFixture::SetUp();
        std::filesystem::remove_all(saves);
        RunRecorder::install(saves, RF_VERSION);
    }
    void TearDown() override {
        RunRecorder::install({}, {});   // later tests keep no best runs
        MenuFixture::TearDown();
        std::filesystem::remove_all(saves);
    }
    template <class T> static bool inRace() { return scene() == ApplicationLevel::PLAY_GAME && inActive<T>() != nullptr; }
    ReplayViewer* viewer() const { return scene() == ApplicationLevel::PLAY_GAME ? inActive<ReplayViewer>() : nullptr; }
    // By the Back key, or by the viewer's own button (a phone without a Back key, a mouse).
    void backToTheStartPage(bool byButton = false) {
        if (byButton) tap(*viewer()->controls()->leavePic);
        else key(eng::Key::Escape);
        ASSERT_TRUE(runUntil([&] { return menu() && loading() && loading()->isDisplay; }, 4.f));
        EXPECT_FALSE(levels()->isDisplay) << "the start page, not the level list";
        EXPECT_EQ(menu()->state, MainUI::STATE::other);
    }
    // From the start page by the garage into the race, full throttle to the goal.
    void rideFromTheStartPage() {
        tap(*loading()->nextButton);
        ASSERT_TRUE(runUntil([&] { return menu()->garageDisplayUi->isDisplay; }, 0.5f));
        tap(*menu()->garageDisplayUi->ok_nextPic);
        ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 2.f));
        runUntilReady();
        EXPECT_FALSE(inRace<RideDriver>()) << "the player rides the player's race";
        EXPECT_FALSE(inRace<ReplayViewer>());
        controls().command.acc = true;
        ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f));
    }
};

TEST_F(WatchRides, ShowMeHowRidesTheSolutionOnAScratchSaveAndComesBackToTheStartPage) {
    InputTrack solution;
    std::string error;
    ASSERT_TRUE(InputTrack::load(ReplayViewer::solutionFile(0, 0), solution, error)) << error;
    if (solution.arch != InputTrack::buildArch() || solution.floatMode != InputTrack::buildFloatMode())
        GTEST_SKIP() << "the stored solution was recorded on " << solution.arch << " " << solution.floatMode
                     << ", this build is " << InputTrack::buildArch() << " " << InputTrack::buildFloatMode();
    FileData::coinCount = 4321;
    FileData::saveCoin();
    eng::PlayerPrefs* players = &eng::PlayerPrefs::current();
    openMenu();
    openLevels();
    openStartPage(0);
    ASSERT_TRUE(shown(loading()->howPic.get())) << "level 0-0 has a stored solution";
    EXPECT_FALSE(shown(loading()->bestPic.get())) << "no best run yet";

    for (int watch = 0; watch < 2; ++watch) {
        SCOPED_TRACE(watch);
        tap(*loading()->howButton);
        ASSERT_TRUE(runUntil([&] { return viewer() != nullptr; }, 3.f));
        EXPECT_EQ(viewer()->leave, ReplayViewer::Leave::StartPage);
        EXPECT_FALSE(viewer()->poses) << "the solution is ridden by the simulation";
        EXPECT_TRUE(inRace<RideDriver>());
        EXPECT_NE(&eng::PlayerPrefs::current(), players) << "a scratch save";
        EXPECT_NE(FileData::coinCount, 4321) << "from defaults";
        runUntilReady();
        const glm::vec3 from = body().position();
        runFor(2.f);
        EXPECT_GT(glm::distance(body().position(), from), 1.f) << "the solution rides";
        backToTheStartPage(watch == 1);
        EXPECT_EQ(&eng::PlayerPrefs::current(), players);
        EXPECT_EQ(FileData::coinCount, 4321) << "the player's save again";
        EXPECT_TRUE(shown(loading()->howPic.get()));
    }

    // The player's own race afterwards, and its best run offered on the start page next time.
    rideFromTheStartPage();
    EXPECT_TRUE(std::filesystem::is_regular_file(RunRecord::bestFile(saves, 0, 0)));
    GameData::isToLevel = GameData::isToGarage = false;
    GameData::isToStartPage = true;   // (as a watched ride would leave it)
    ApplicationLevel::LoadLevel(ApplicationLevel::CHOOSE_LEVEL);
    ASSERT_TRUE(runUntil([&] { return menu() && loading() && loading()->isDisplay; }, 4.f));
    ASSERT_TRUE(shown(loading()->bestPic.get()));
    tap(*loading()->bestButton);
    ASSERT_TRUE(runUntil([&] { return viewer() != nullptr; }, 3.f));
    EXPECT_TRUE(viewer()->poses) << "the best run plays from its poses";
    runUntilReady();
    runFor(1.f);
    EXPECT_TRUE(viewer()->figure().built());
    EXPECT_FALSE(motor().motor->activeSelf()) << "the live motorcycle is hidden";
    // The on-screen buttons: pause holds the ride's clock, again starts it over.
    ReplayControls& buttons = *viewer()->controls();
    tap(*buttons.pausePic);
    EXPECT_EQ(ReplayControls::label(*buttons.pausePic).substr(0, 4), "PLAY");
    const float held = viewer()->clock;
    runFor(0.5f);
    EXPECT_EQ(viewer()->clock, held) << "paused";
    ASSERT_TRUE(shown(buttons.againPic.get())) << "a pose replay can start over";
    tap(*buttons.againPic);
    EXPECT_LT(viewer()->clock, held);
    backToTheStartPage(true);
    EXPECT_GT(FileData::coinCount, 4321) << "the player's race was credited, watching credits nothing more";
}

TEST_F(WatchRides, TheResultsBestRunIsWatchedInTheRaceAndLeavingComesBackToTheLastPage) {
    GameData::bigMapIndex = 0;
    GameData::smallMapIndex = 2;
    rideToTheGoal();
    ResultClickUI& click = *hub()->resultClickUI;
    ResultDisplayUI& display = *hub()->resultDisplayUI;
    ASSERT_TRUE(runUntil([&] { return click.resultState == STATE::accountListDisplaying; }, 3.f));
    tap(*click.accountNextButton);
    ASSERT_TRUE(runUntil([&] { return click.resultState == STATE::accountListShow; }, 5.f));
    tap(*click.accountNextButton);
    ASSERT_TRUE(runUntil([&] { return click.resultState == STATE::lastUIShow; }, 3.f));
    ASSERT_TRUE(shown(display.bestRunPic.get())) << "the run just ridden is the level's best";

    const int coins = FileData::coinCount;
    tap(*click.bestRunButton);
    ReplayViewer* v = viewer();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->leave, ReplayViewer::Leave::Back);
    EXPECT_EQ(click.resultState, STATE::wait) << "the page takes no input meanwhile";
    runFor(1.f);
    EXPECT_FALSE(shown(display.resultAllGui.get()));
    EXPECT_FALSE(motor().motor->activeSelf());
    EXPECT_EQ(hub()->followMotor->follow.get(), v->figure().part(0));
    EXPECT_GT(v->clock, v->poses->startTime());
    tap(*click.menuButton);
    EXPECT_EQ(scene(), ApplicationLevel::PLAY_GAME) << "a hidden button does nothing";

    key(eng::Key::Escape);
    EXPECT_FALSE(viewer()) << "the viewer is gone";
    EXPECT_EQ(scene(), ApplicationLevel::PLAY_GAME) << "the same race scene";
    EXPECT_TRUE(shown(display.lastPage.get()));
    EXPECT_EQ(click.resultState, STATE::lastUIShow);
    EXPECT_TRUE(motor().motor->activeSelf()) << "the race's own motorcycle is back";
    EXPECT_EQ(hub()->followMotor->follow.get(), nullptr);
    EXPECT_EQ(FileData::coinCount, coins);
    tap(*click.menuButton);
    ASSERT_TRUE(runUntil([&] { return scene() == ApplicationLevel::CHOOSE_LEVEL; }, 3.f));
}

}  // namespace

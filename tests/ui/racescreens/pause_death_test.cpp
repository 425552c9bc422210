// The pause and death screens in the real race scene (on a test track behind the real menu
// scene), driven by synthetic touches, keys and the controller between frames.
#include "MenuFixture.h"
#include "core/Func.h"
#include "screens/menu/SettingClickUI.h"
#include "screens/menu/StoreUI.h"
#include "screens/race/DieClickUI.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/PauseClickUI.h"
#include "vehicle/Motor_Biker.h"

namespace {

using eng::Key;
using eng::PadButton;

// Loads the race from the menu scene, brings it to a pause or a crash, and leaves that screen
// again by touch, key or controller. The screens are looked up through hub(), which is null until
// the race scene is up, so enterRace() comes first and runUntilReady() then sees the countdown
// out. What a restart does shows in GamingStorageData: isStartPlay tells a start from the
// beginning from a continue, and retryCount holds the crashes so far. Coins and stars live in
// FileData and in the saved preferences, and the tests check both.
struct RaceScreens : MenuFixture {
    void enterRace() {
        ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
        // Loading takes some frames, so the hub is awaited for up to a second. Everything after
        // this reads through it.
        ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
        ASSERT_TRUE(hub()->pauseDisplayUI && hub()->dieClickUI) << "the race layout carries both screens";
    }
    PauseClickUI& pauseScreen() { return *hub()->pauseDisplayUI; }
    DieClickUI& dieScreen() { return *hub()->dieClickUI; }
    bool paused() { return hub()->ct_pause->myState == CT_Pause::STATE::pause; }
    void crash() {
        GamingStorageData::isStartPlay = false;   // the rider has moved: a continue resumes the ride
        // The frame after the break lets the death screen react, so a test can read its state as
        // soon as crash() returns.
        controls().motorBiker->breakUp();
        frame();
    }
    // Frames of real time: the screen's clips run on it while game time stands still.
    void waitReal(float seconds) { runFor(seconds); }
};

// Six runs in one scene: the first three pause and resume by the same means during the ride, the
// last three mix the means during the countdown.
TEST_F(RaceScreens, PausedByTouchKeyAndControllerAlsoDuringTheCountdownAndResumedEachWay) {
    enum class By { Touch, Key, Pad };
    struct Case {
        By pause, resume;
        bool countdown;
    } cases[] = {{By::Touch, By::Touch, false}, {By::Key, By::Key, false}, {By::Pad, By::Pad, false},
                 {By::Touch, By::Key, true},   {By::Pad, By::Touch, true}, {By::Key, By::Pad, true}};
    enterRace();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pause " << int(c.pause) << " resume " << int(c.resume) << " countdown " << c.countdown);
        restartInScene(1);
        // Set between the two restarts, so the second one begins the level from its start with a
        // countdown, whatever the ride before left in the flag.
        GamingStorageData::isStartPlay = true;
        restartInScene(1);
        if (!c.countdown) {
            runUntilReady();
            runFor(GamingClickUI::ARM_DELAY);
        } else {
            // Lands inside the countdown; the check below stops the test if the race has already
            // begun, since the case would then test nothing new.
            runFor(0.8f);
            ASSERT_FALSE(hub()->ct_game->isGetReady);
        }
        switch (c.pause) {
            // On the race screen it is resetButton that pauses.
            case By::Touch: tap(*hub()->gamingClickUI->resetButton); break;
            case By::Key: key(Key::Escape); break;
            case By::Pad: pad(PadButton::Start); break;
        }
        ASSERT_TRUE(runUntil([&] { return paused(); }, 0.1f));
        EXPECT_EQ(eng::Time::timeScale, 0.f);
        // Taken once the pause holds, and compared exactly after half a second of frames: the
        // panels move on real time, the game clock must not.
        const double clock = eng::Time::time;
        waitReal(0.5f);
        EXPECT_TRUE(pauseScreen().isShowing());
        EXPECT_TRUE(shown(pauseScreen().resumeButton.get()));
        EXPECT_TRUE(shown(pauseScreen().missions.missionText[0].get()));
        EXPECT_FALSE(pauseScreen().missions.missionText[0]->text().empty());
        EXPECT_EQ(eng::Time::time, clock) << "game time stands still";
        switch (c.resume) {
            case By::Touch: tap(*pauseScreen().resumeButton); break;
            case By::Key:
                key(Key::Down);   // the focus frame onto the first button (Resume), then Enter presses it
                // Enter presses whatever has the focus, so a wrong focus has to end the test here
                // and not press another button.
                ASSERT_EQ(pauseScreen().navigator->current(), pauseScreen().resumeButton.get());
                key(Key::Enter);
                break;
            case By::Pad: pad(PadButton::Start); break;
        }
        EXPECT_FALSE(paused());
        EXPECT_EQ(eng::Time::timeScale, 1.f);
        // Gives the panels time to leave; they are checked as hidden only after that.
        runFor(0.5f);
        EXPECT_FALSE(shown(pauseScreen().left.get())) << "the panels have gone";
        EXPECT_FALSE(shown(pauseScreen().gray.get()));
        // A pause during the countdown resumes into the countdown, so it has to run out before the
        // race controls are looked for.
        if (c.countdown) runUntilReady();
        EXPECT_TRUE(shown(hub()->gamingClickUI->accButton.get())) << "the race controls are back";
    }
}

TEST_F(RaceScreens, RestartFromThePauseScreenStartsTheLevelOverAndMenuLeavesForTheMenus) {
    enterRace();
    runUntilReady();
    runFor(GamingClickUI::ARM_DELAY);
    // These two lines stand for a rider past the start, who would be continued from a checkpoint.
    // The isStartPlay found true after the tap can then come only from Restart.
    GamingStorageData::checkPointMaxIndex = 0;
    GamingStorageData::isStartPlay = false;
    key(Key::Escape);
    ASSERT_TRUE(paused());
    // Lets the panels come in before the button is tapped; this runs on real time, as the race is
    // stopped.
    waitReal(0.4f);
    tap(*pauseScreen().restartButton);
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    EXPECT_EQ(GameData::isRestartScene, 1);
    EXPECT_TRUE(GamingStorageData::isStartPlay) << "from the beginning, not the checkpoint";
    // isGetReady false together with isStart true means that the countdown is running, so this
    // waits for the level to begin again and not just for the pause to end.
    ASSERT_TRUE(runUntil([&] { return !hub()->ct_game->isGetReady && hub()->ct_getReady->isStart; }, 1.f))
        << "the level started over with its countdown";
    EXPECT_EQ(scene(), ApplicationLevel::PLAY_GAME);

    runUntilReady();
    key(Key::Escape);
    ASSERT_TRUE(paused());
    waitReal(0.4f);
    tap(*pauseScreen().menuButton);
    // Time must run again before the scene is left, or the next one would start frozen.
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    EXPECT_TRUE(GameData::isToLevel);
    ASSERT_TRUE(runUntil([&] { return scene() == ApplicationLevel::CHOOSE_LEVEL; }, 2.f));
}

TEST_F(RaceScreens, SettingsFromThePauseScreenAreSavedAndLeadBackToThePausedRace) {
    enterRace();
    runUntilReady();
    runFor(GamingClickUI::ARM_DELAY);
    for (int round = 0; round < 2; ++round) {   // the second time reuses the screen made the first
        SCOPED_TRACE(round);
        key(Key::Escape);
        ASSERT_TRUE(paused());
        waitReal(0.4f);
        ASSERT_TRUE(shown(pauseScreen().settingButton.get()));
        tap(*pauseScreen().settingButton);
        // Fetched after the tap, because the settings screen is made on first use and there may be
        // none before it.
        SettingClickUI* settings = hub()->settingClickUI.get();
        ASSERT_NE(settings, nullptr) << "made from its template for the race";
        EXPECT_TRUE(settings->isDisplay);
        EXPECT_TRUE(hub()->ct_pause->isInSetting);
        EXPECT_FALSE(pauseScreen().isShowing()) << "the pause buttons give way to the settings";
        EXPECT_TRUE(paused());

        // Only a change is checked, not a value, so the test works from either setting and the
        // second round switches it back.
        const int sounds = FileData::sounds;
        tap(*settings->soundButton);
        EXPECT_NE(FileData::sounds, sounds) << "switched and saved at once";
        // Escape goes to the topmost screen: with the settings open it returns to the pause, and
        // the race stays stopped.
        key(Key::Escape);   // Back closes the settings, not the pause
        EXPECT_TRUE(paused());
        EXPECT_FALSE(hub()->ct_pause->isInSetting);
        EXPECT_TRUE(pauseScreen().isShowing());
        EXPECT_TRUE(shown(pauseScreen().resumeButton.get()));
        tap(*pauseScreen().resumeButton);
        EXPECT_FALSE(paused());
        runFor(0.5f);
    }
}

TEST_F(RaceScreens, FreeContinuesUntilUsedUpThenEachPaidContinueCostsOneStepMoreAndTooFewCoinsAreRefused) {
    // Enough for exactly two paid continues, with 7 over. If a step were 100 coins, 307 would pay
    // 100 and leave 207, then pay 200 and leave 7, and the third at 300 is refused.
    FileData::coinCount = 3 * Func::getDieCoin() + 7;
    FileData::saveCoin();
    enterRace();
    runUntilReady();
    // The crash counts itself before the screen decides: a motorcycle allowing a retries gives
    // a - 1 free continues.
    const int free = dieScreen().freeRetries() - 1;
    // With no free continue the loop below would not run and would pass without testing anything.
    ASSERT_GT(free, 0);
    for (int i = 0; i < free; ++i) {
        crash();
        EXPECT_TRUE(dieScreen().isListen);
        // The small margin puts the check just past the moment the button appears.
        runFor(DieClickUI::LISTEN_DELAY + 0.05f);
        EXPECT_TRUE(shown(dieScreen().listenButtonPic.get()));
        // The first continue is taken by a tap and any later ones by waiting, so both ways lead to
        // the same restart.
        if (i == 0) {
            tap(*dieScreen().listenButton);   // skips the wait
        } else {
            runFor(DieClickUI::PANEL_DELAY);
        }
        ASSERT_TRUE(runUntil([&] { return !GameData::isFail && hub()->ct_game->isGetReady; }, 1.f)) << "free continue " << i;
        EXPECT_FALSE(dieScreen().isPanelShown());
        // One crash is counted in each round and a continue does not clear it, so after round i
        // the count is i + 1.
        EXPECT_EQ(GamingStorageData::retryCount, i + 1);
        EXPECT_FALSE(GamingStorageData::isStartPlay) << "from the snapshot";
        runFor(GamingClickUI::ARM_DELAY);
    }
    EXPECT_EQ(FileData::coinCount, 3 * Func::getDieCoin() + 7) << "free continues cost nothing";

    // Used up: the panel with its price, one step of getDieCoin, then two.
    const int start = FileData::coinCount;
    int paid = 0;
    for (int step = 1; step <= 2; ++step) {
        crash();
        runFor(DieClickUI::PANEL_DELAY + 0.1f);
        ASSERT_TRUE(dieScreen().isPanelShown()) << "step " << step;
        EXPECT_TRUE(shown(dieScreen().continueCost.get()));
        EXPECT_FALSE(shown(dieScreen().continueSign_haveRetry.get()));
        // The price grows by one step with each paid continue, so the label shows one step, then
        // two.
        EXPECT_EQ(dieScreen().continueCost->text(), std::to_string(step * Func::getDieCoin()));
        ASSERT_TRUE(dieScreen().commonClickUI);
        EXPECT_TRUE(shown(dieScreen().commonClickUI.get()));
        EXPECT_TRUE(shown(dieScreen().missions.missionText[2].get()));
        tap(*dieScreen().continueButton);
        // The running total after two continues is three steps: one plus two.
        paid += step * Func::getDieCoin();
        EXPECT_EQ(FileData::coinCount, start - paid) << "debited once, at the tap";
        eng::PlayerPrefs& store = eng::PlayerPrefs::current();
        EXPECT_EQ(store.getInt("coinCount", -1), start - paid) << "and saved";
        ASSERT_TRUE(runUntil([&] { return !GameData::isFail && hub()->ct_game->isGetReady; }, 1.f));
        // Read again after the restart, which would show a second charge made there.
        EXPECT_EQ(FileData::coinCount, start - paid) << "nothing more on the restart";
        runFor(GamingClickUI::ARM_DELAY);
    }
    // 7 coins left, the third costs three steps: refused, the store opens, nothing taken.
    crash();
    // The panel comes up as before; the refusal happens only at the tap.
    runFor(DieClickUI::PANEL_DELAY + 0.1f);
    ASSERT_TRUE(dieScreen().isPanelShown());
    tap(*dieScreen().continueButton);
    EXPECT_EQ(FileData::coinCount, 7);
    EXPECT_TRUE(GameData::isFail) << "no continue";
    CommonClickUI& bar = *dieScreen().commonClickUI;
    EXPECT_TRUE(bar.isPurchase);
    ASSERT_TRUE(bar.storeUi);
    EXPECT_TRUE(bar.storeUi->isDisplay) << "the store over the death screen";
    tap(*bar.storeUi->exitPic);
    EXPECT_FALSE(bar.isPurchase);
    // A full second with the store closed shows that the refused continue does not start late.
    runFor(1.f);
    EXPECT_TRUE(dieScreen().isPanelShown()) << "the panel stays for another choice";
}

TEST_F(RaceScreens, LeavingFromTheDeathPanelByKeysReturnsToTheMenuAndLosesNothing) {
    FileData::coinCount = 500;
    // Saved as well as set, because the end of the test loads the counts again.
    FileData::saveCoin();
    FileData::starCount = 4;
    FileData::saveStar();
    enterRace();
    runUntilReady();
    // One below the limit. With a limit of 3 this sets 2, the crash makes it 3, and the panel
    // comes up with no free continue.
    GamingStorageData::retryCount = dieScreen().freeRetries() - 1;   // no free continue left
    crash();
    runFor(DieClickUI::LISTEN_DELAY + 0.05f);
    key(Key::Escape);   // Back skips the wait
    runFor(0.2f);
    ASSERT_TRUE(dieScreen().isPanelShown());
    EXPECT_FALSE(shown(hub()->gamingClickUI->accButton.get())) << "the race controls are hidden";
    // Continue, Restart, Menu from the top: down twice frames Menu.
    key(Key::Down);
    // The first press only brings the focus frame onto Continue, so Menu takes three presses in
    // all.
    key(Key::Down);
    key(Key::Down);
    ASSERT_EQ(dieScreen().navigator->current(), dieScreen().menuButton.get());
    key(Key::Enter);
    ASSERT_TRUE(runUntil([&] { return scene() == ApplicationLevel::CHOOSE_LEVEL; }, 2.f));
    EXPECT_TRUE(GameData::isToLevel);
    EXPECT_EQ(GamingStorageData::retryCount, 0) << "the race's statistics are dropped";
    // Loads the saved values again, so the two checks below cover what is stored and not just what
    // was in memory.
    FileData::init();
    EXPECT_EQ(FileData::coinCount, 500);
    EXPECT_EQ(FileData::starCount, 4);
}

TEST_F(RaceScreens, RestartFromTheDeathPanelStartsTheLevelOverWithItsFreeContinues) {
    enterRace();
    runUntilReady();
    // Uses up the free continues, so the crash leads to the panel and not to a restart of its own.
    GamingStorageData::retryCount = dieScreen().freeRetries() - 1;
    crash();
    runFor(DieClickUI::PANEL_DELAY + 0.1f);
    ASSERT_TRUE(dieScreen().isPanelShown());
    tap(*dieScreen().restartButton);
    // The countdown marks a start from the beginning; a continue would go on from the snapshot.
    ASSERT_TRUE(runUntil([&] { return hub()->ct_getReady->isStart; }, 1.f)) << "the countdown again";
    // Back at zero, so the new attempt has all its free continues again.
    EXPECT_EQ(GamingStorageData::retryCount, 0);
    EXPECT_FALSE(dieScreen().isPanelShown());
    EXPECT_FALSE(shown(dieScreen().allObj.get()));
}

}  // namespace

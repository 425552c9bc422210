/*
 * Checks what pauses a race and what resumes it: the back key, a direct call, the app going to the
 * background, and the separate skip path of the teaching level. Pausing sets the time scale to 0,
 * which freezes game time while frames go on running, so a later key press can still be handled.
 */
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "core/EndTrigger.h"

namespace {

using Pause = RaceFixture;

bool paused(const Controler& hub) { return hub.ct_pause->myState == CT_Pause::STATE::pause; }

TEST_F(Pause, BackKeyDuringTheCountdownPausesAndTheCountdownHoldsUntilResumed) {
    startRace();
    runFor(1.f);
    ASSERT_FALSE(hub->ct_game->isGetReady);
    pressEscape();
    ASSERT_TRUE(paused(*hub));
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    // The countdown takes about 3.5 seconds and one has passed, so these five would finish it if
    // it were still running.
    runFor(5.f);
    EXPECT_FALSE(hub->ct_game->isGetReady) << "the countdown stands still while paused";
    pressEscape();
    EXPECT_FALSE(paused(*hub));
    runUntilReady();
}

TEST_F(Pause, BackKeyPausesGameTimeAndResumesIt) {
    startRace();
    runUntilReady();
    riderMoves();
    pressEscape();
    ASSERT_TRUE(paused(*hub));
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    const double frozen = eng::Time::time;
    float clockAtPause = CT_Game::raceTime();
    runFor(2.f);
    EXPECT_EQ(eng::Time::time, frozen) << "game time, the clock and delayed calls stand still";
    EXPECT_EQ(CT_Game::raceTime(), clockAtPause);
    pressEscape();
    EXPECT_FALSE(paused(*hub));
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    runFor(1.f);
    // The expected value adds one 0.02 s step to the full second, and the tolerance allows about a
    // step either way.
    EXPECT_NEAR(CT_Game::raceTime(), clockAtPause + 1.f + 0.02f, 0.03f);
}

TEST_F(Pause, PauseReadsTheLevelsSavedMissions) {
    GameData::bigMapIndex = 1;
    GameData::smallMapIndex = 4;
    FileData::setSmallMapSituation(1, 4, 0b101);   // the save store; the race reloads it
    startRace();
    runUntilReady();
    hub->ct_pause->pause();
    EXPECT_EQ(hub->ct_pause->situation, 0b101);
    // The stored bits expand to one entry per mission: 0b101 gives 1, 0, 1.
    EXPECT_EQ(hub->ct_pause->completeSituation, (std::array<int, 3>{1, 0, 1}));
    // Puts the entry back to 0 so that the saved missions do not reach later tests.
    FileData::setSmallMapSituation(1, 4, 0);
}

TEST_F(Pause, TeachingLevelNeverPausesButCanBeSkipped) {
    GameData::smallMapIndex = GameData::TEACH_SMALL_MAP;
    GameData::isTeach = true;
    startRace();
    runUntilReady();
    // The tutorial holds the buttons after the countdown; releasing them here shows that the level
    // itself refuses the pause.
    hub->gamingClickUI->isTeach = false;
    pressEscape();
    hub->ct_pause->pause();
    EXPECT_FALSE(paused(*hub));
    EXPECT_EQ(eng::Time::timeScale, 1.f);

    eng::GameObject& skip = *hub->pauseDisplayUI->skipObj;
    hub->ct_pause->skip();
    EXPECT_TRUE(paused(*hub));
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    EXPECT_TRUE(skip.activeSelf());
    pressEscape();
    EXPECT_TRUE(paused(*hub)) << "the back key does not resume the teaching level";
    hub->ct_pause->skipResume();
    EXPECT_FALSE(paused(*hub));
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    EXPECT_FALSE(skip.activeSelf());
}

TEST_F(Pause, SkipOutsideTheTeachingLevelAndResumeWhenNotPausedDoNothing) {
    startRace();
    runUntilReady();
    hub->ct_pause->skip();
    EXPECT_FALSE(paused(*hub));
    hub->ct_pause->resume();
    EXPECT_EQ(eng::Time::timeScale, 1.f);
}

TEST_F(Pause, BackKeyAfterTheGoalOrACrashDoesNothing) {
    for (bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "crash" : "goal");
        // A fresh race per pass, as the goal and the crash each leave a flag set.
        TearDown();
        SetUp();
        startRace();
        runUntilReady();
        riderMoves();
        if (crash) GameData::isFail = true;
        else hub->ct_end->endTrigger->onTriggerEnter(*motorPart);
        pressEscape();
        EXPECT_FALSE(paused(*hub));
    }
}

TEST_F(Pause, GoingToTheBackgroundPausesTheRaceOnEveryPlatform) {
    startRace();
    runUntilReady();
    input->background = true;
    frame();
    EXPECT_TRUE(paused(*hub));
}

TEST_F(Pause, LosingFocusOffAndroidDoesNothingAndLeavesAPausedRacePaused) {
    startRace();
    runUntilReady();
    input->focusLost = true;
    frame();
    EXPECT_FALSE(paused(*hub));
    hub->ct_pause->pause();
    // Raised again with the race paused: losing focus must not act as a toggle and resume it.
    input->focusLost = true;
    frame();
    EXPECT_TRUE(paused(*hub));
}

}  // namespace

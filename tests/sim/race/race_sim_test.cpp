/*
 * Rides simulated races on short test tracks and checks what the game makes of them: scoring,
 * clock, checkpoint resume, engine sound, pause, restart and the finish area. Most tests load the
 * race, wait out the countdown, hold the throttle through the motorcycle's command and step frames
 * until a condition holds. Outcomes are read from the static GameData, GamingStorageData and
 * FileData, or from scene components reached through hub(). That static state outlives a scene, so
 * each test depends on SetUp having cleared it.
 */
#include <gtest/gtest.h>

#include "SimRace.h"
#include "core/AdjustData.h"
#include "core/CT_CheckPoint.h"
#include "core/CT_End.h"
#include "core/CT_Result.h"
#include "core/CheckPointTrigger.h"
#include "audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "vehicle/Motor_Biker.h"

namespace {

// Coins along the way at the motorcycle's height, a checkpoint half-way, the goal at 80 m.
std::shared_ptr<TestTrack> flatRace() {
    auto t = TestTrack::flat(80.f);
    t->checkPoints = {40.f};
    // Two coins lie before the checkpoint and one beyond it. The tests count on this split: 2
    // coins in the checkpoint's snapshot, 3 at the goal.
    t->coins = {20.f, 30.f, 60.f};
    return t;
}

TEST_F(SimRace, FullThrottleReachesTheGoalAndTheRaceIsScored) {
    startRace(flatRace());
    runUntilReady();
    controls().command.acc = true;
    ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f)) << "body at z " << body().position().z;
    EXPECT_FALSE(GameData::isFail);
    // An index, not a count: 0 is the track's only checkpoint.
    EXPECT_EQ(GamingStorageData::checkPointMaxIndex, 0);
    // The checkpoint at 40 m stored 2 coins, so a 3 here shows that the goal stores the progress
    // once more. The race time below is read from the same stored values.
    EXPECT_EQ(GamingStorageData::checkPointGetCoinCount, 3);
    float raceTime = GamingStorageData::checkPointReachTime;
    EXPECT_GT(raceTime, 3.f);
    EXPECT_LT(raceTime, 30.f);
    // Scored at the goal: the first finish earns the first mission's star and a best time.
    CT_Result& result = *hub()->ct_result;
    EXPECT_EQ(result.completeSituation[0], 2);
    EXPECT_GE(result.getStarCount, 1);
    EXPECT_TRUE(result.isFlushCompleteTime);
    // SetUp wiped the save, so there is no older time to beat and this race's own time must be the
    // one kept. For the same reason the star total below equals this race's stars.
    EXPECT_FLOAT_EQ(FileData::smallMapLessTime[0][0], raceTime);
    EXPECT_EQ(FileData::starCount, result.getStarCount);
}

TEST_F(SimRace, TheMotorcycleBrakesToAHaltInTheFinishArea) {
    startRace(flatRace());
    runUntilReady();
    controls().command.acc = true;
    ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f));
    // From top speed at the goal the brakes need about 35 m and 7 s to bring it to walking pace.
    runFor(8.f);
    ASSERT_FALSE(motor().isDie) << "crashed after the goal";
    // The test never lets go of the throttle, so the halt has to come from the game taking over
    // after the goal.
    EXPECT_LT(std::abs(body().velocity().z), 1.f);
    EXPECT_LT(body().position().z, 80.f + 40.f);
}

TEST_F(SimRace, CountdownHandsOverAboutThreeAndAHalfSecondsAfterTheStart) {
    startRace(flatRace());
    float start = eng::Time::time;
    float readyAt = -1.f;
    // If the countdown never ends, the loop stops after 300 frames with readyAt still at -1, and
    // the time check below fails instead of the test hanging.
    for (int i = 0; i < 300 && readyAt < 0.f; ++i) {
        frame();
        if (hub()->ct_game->isGetReady) readyAt = eng::Time::time;
    }
    EXPECT_NEAR(readyAt - start, 3.55f, 0.1f);
    EXPECT_TRUE(body().isKinematic()) << "the motorcycle waits for the rider's first input";
    EXPECT_LT(std::abs(body().position().z), 0.3f);
    // A second without input: a clock that started at the end of the countdown would read about 1
    // s below, not 0.
    runFor(1.f);
    controls().command.acc = true;
    frame();   // the step that takes the command
    EXPECT_NEAR(CT_Game::raceTime(), 0.f, 1e-4f) << "the clock starts at the first input";
    runFor(2.f);
    EXPECT_FALSE(body().isKinematic());
    EXPECT_GT(body().position().z, 1.f);
    EXPECT_NEAR(CT_Game::raceTime(), 2.f, 0.05f);
}

TEST_F(SimRace, CrashAfterACheckpointResumesFromItsSnapshotWithFiveSecondsAdded) {
    startRace(flatRace());
    runUntilReady();
    controls().command.acc = true;
    ASSERT_TRUE(runUntil([] { return GamingStorageData::checkPointMaxIndex == 0; }, 30.f));
    // Copied now because reaching the goal overwrites the stored time, and the checks after the
    // restart need the checkpoint's value.
    float snapshot = GamingStorageData::checkPointReachTime;
    glm::vec3 checkPoint = GamingStorageData::checkPointStartPosition;
    EXPECT_EQ(GamingStorageData::checkPointGetCoinCount, 2);
    // Stunts and nitro after the checkpoint, then the coin beyond it, then a crash.
    GamingStorageData::forwardRotationCount += 1;
    GamingStorageData::addFlamePush(1.5f);
    // The coin at 60 m has to be in hand before the crash, or the restart would have nothing to
    // give back.
    ASSERT_TRUE(runUntil([] { return GamingStorageData::getCoinCount == 3; }, 20.f));
    controls().motorBiker->breakUp();
    EXPECT_TRUE(GameData::isFail);
    EXPECT_EQ(GamingStorageData::retryCount, 1);
    runFor(3.f);

    restartInScene(1);
    EXPECT_EQ(GamingStorageData::getCoinCount, 2);
    EXPECT_EQ(GamingStorageData::forwardRotationCount, 0);
    EXPECT_EQ(GamingStorageData::flamePushTime, GamingStorageData::checkPointFlamePushTime);
    // One flag per coin in track order: those at 20 m and 30 m were stored with the checkpoint,
    // the one at 60 m is open again.
    EXPECT_EQ(GamingStorageData::pickUpCoin, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(hub()->ct_coin->coinList[2]->transform().child(0)->gameObject().getComponent<Coin>()->isDie);
    EXPECT_TRUE(hub()->ct_game->isGetReady) << "no countdown on a resume";
    runFor(0.5f);
    EXPECT_NEAR(body().position().z, checkPoint.z, 1.5f) << "placed at the checkpoint";
    EXPECT_FALSE(GameData::isFail);
    controls().command.acc = true;
    frame();   // the step that takes the command
    // The clock goes on from the stored time plus the penalty: with five seconds added, a
    // checkpoint reached at 4 s resumes at 9 s. The time ridden between checkpoint and crash is
    // dropped.
    EXPECT_NEAR(CT_Game::raceTime(), snapshot + AdjustData::retryExtraTime, 0.001f);
    ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 30.f));
    EXPECT_GT(GamingStorageData::checkPointReachTime, snapshot + AdjustData::retryExtraTime);
    EXPECT_EQ(GamingStorageData::checkPointGetCoinCount, 3);
}

// The engine is heard while the motorcycle is ridden and never after a crash or the goal, while
// the throttle is still held and the controls go on asking for the idle loop.
TEST_F(SimRace, TheEngineFallsSilentAtACrashAndAtTheGoal) {
    auto engineHeard = [this] {
        Audio& a = *hub()->myAudio;
        // A channel without a source counts as silent, and so does one that plays at zero volume:
        // the test asks what can be heard, not which loops are running.
        for (const Audio::Channel* c : {&a.OBJ_MOTOR_ACC, &a.OBJ_MOTOR_THROTTLE, &a.OBJ_MOTOR_NOT_ACC, &a.OBJ_MOTOR_NOTIR})
            if (eng::AudioSource* s = Audio::source(*c); s && s->isPlaying() && s->volume() > 0.f) return true;
        return false;
    };
    startRace(flatRace());
    runUntilReady();
    controls().command.acc = true;
    runFor(2.f);
    EXPECT_TRUE(engineHeard());
    controls().motorBiker->breakUp();
    runFor(1.f);
    EXPECT_FALSE(engineHeard()) << "after the crash";
    runFor(2.f);
    EXPECT_FALSE(engineHeard()) << "still, two seconds on";

    restartInScene(1);
    controls().command.acc = true;
    runFor(1.f);
    EXPECT_TRUE(engineHeard()) << "the continued race has its engine back";
    ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f));
    runFor(2.f);
    EXPECT_FALSE(engineHeard()) << "after the goal";
    runFor(3.f);
    EXPECT_FALSE(engineHeard()) << "still, as the motorcycle rolls out";
}

TEST_F(SimRace, PauseStopsTheRideAndResumeLetsItGoOn) {
    startRace(flatRace());
    runUntilReady();
    controls().command.acc = true;
    runFor(2.f);
    hub()->ct_pause->pause();
    ASSERT_EQ(eng::Time::timeScale, 0.f);
    glm::vec3 at = body().position();
    float clockAt = CT_Game::raceTime();
    // runFor counts frames, not game time, so it ends even with the time scale at 0.
    runFor(2.f);
    // Compared exactly, since a single physics step during the pause would already be a failure.
    EXPECT_EQ(body().position(), at);
    EXPECT_EQ(CT_Game::raceTime(), clockAt);
    hub()->ct_pause->resume();
    runFor(1.f);
    EXPECT_GT(body().position().z, at.z + 1.f);
    EXPECT_NEAR(CT_Game::raceTime(), clockAt + 1.f, 0.05f);
}

TEST_F(SimRace, RestartInsideTheSceneStartsTheLevelAfresh) {
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        // The fixture has already been set up once, and the second mode must not inherit the first
        // one's scene or save, so each mode gets a new runtime.
        TearDown();
        SetUp();
        startRace(flatRace());
        runUntilReady();
        controls().command.acc = true;
        ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f));
        runFor(1.f);
        // A reference that turns false once its motorcycle is destroyed, which is how the rebuild
        // is detected below.
        eng::Ref<Motor> oldMotor = controls().myMotor;

        // The crash test restarts with mode 1 too, but keeps its stored progress and resumes at
        // the checkpoint. Here the progress is cleared first, so a countdown and three open coins
        // are expected.
        GamingStorageData::reset();
        // Mode 3 moves on to the next level index, yet the registered test track still serves it,
        // hence the same three coins at the end.
        if (mode == 3) ++GameData::smallMapIndex;
        restartInScene(mode);
        EXPECT_FALSE(GameData::isOver);
        EXPECT_FALSE(oldMotor) << "the motorcycle is assembled anew";
        EXPECT_FALSE(hub()->ct_game->isGetReady) << "a fresh start counts down again";
        EXPECT_EQ(GamingStorageData::pickUpCoin, (std::vector<bool>{false, false, false}));
        EXPECT_EQ(hub()->ct_checkPoint->checkPointTrigger->isUse, true);
        runUntilReady();
        EXPECT_LT(std::abs(body().position().z), 0.5f) << "back at the start";
        controls().command.acc = true;
        ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f)) << "and it can be ridden to the goal again";
        EXPECT_EQ(GamingStorageData::checkPointGetCoinCount, 3);
    }
}

TEST_F(SimRace, FinishAreaDecorationsStandOnTheGround) {
    auto track = TestTrack::ramp30(2.f, 50.f);
    startRace(track);
    runFor(0.2f);
    CT_End& end = *hub()->ct_end;
    ASSERT_TRUE(end.lineClone && end.doorClone);
    float groundAtGoal = track->groundY(50.f);
    EXPECT_NEAR(end.lineClone->transform().position().y, groundAtGoal - 0.2f, 1e-3f);
    for (int k = 0; k < CT_End::LAUNCHER_COUNT; ++k) {
        ASSERT_TRUE(end.smallLanucher[static_cast<size_t>(k)]) << k;
        glm::vec3 p = end.smallLanucher[static_cast<size_t>(k)]->transform().position();
        // Measured at each launcher's own z, because on a sloping track the height at the goal
        // need not be the height beside it.
        EXPECT_NEAR(p.y, track->groundY(p.z), 1e-3f) << k;
        EXPECT_NEAR(std::abs(p.x), CT_End::SIDE_X, 1e-4f);
    }
    for (int k = 0; k < CT_End::SIDE_COUNT; ++k) EXPECT_TRUE(end.lanuchSide[static_cast<size_t>(k)]) << k;
}

TEST_F(SimRace, FireworksGoOffInPairsAfterTheGoal) {
    startRace(flatRace());
    runUntilReady();
    controls().command.acc = true;
    ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f));
    CT_End& end = *hub()->ct_end;
    // runUntil steps no further frame once its condition holds, so this is the goal's own frame:
    // the first pair is already off. The second follows within 0.45 s, all eight are gone by 1.45
    // s, and the index then stays at 8.
    EXPECT_EQ(end.smallLanucherIndex, 2);
    runFor(0.45f);
    EXPECT_EQ(end.smallLanucherIndex, 4);
    runFor(1.f);
    EXPECT_EQ(end.smallLanucherIndex, 8);
    runFor(1.f);
    EXPECT_EQ(end.smallLanucherIndex, 8);
}

}  // namespace

/*
 * Takes a race through the countdown, the rider's first move, checkpoints, the goal and restarts,
 * and checks the clock, the snapshot and the controllers along the way. The usual order is
 * startRace, runUntilReady, riderMoves: the last of these restarts the clock and lets checkpoints
 * count. Progress lives in the statics GameData and GamingStorageData, which outlast a rebuilt
 * scene, and a resume starts from the snapshot kept there. Separate tests cover analytics
 * messages, scene changes and the decorations at the goal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RaceFixture.h"
#include "core/AdjustData.h"
#include "engine/host/RecordingHost.h"
#include "host/Platform.h"
#include "objects/StopMotorTrigger.h"
#include "core/CheckPointTrigger.h"
#include "core/EndTrigger.h"

namespace {

using RaceFlow = RaceFixture;

// Inside this namespace the name is found before the C library's clock(), so the calls below read
// the race time in seconds, not processor time.
float clock() { return CT_Game::raceTime(); }

TEST_F(RaceFlow, CountdownStepsTheLightEverySecondAndThenStartsTheClock) {
    startRace();
    CT_GetReady& ready = *hub->ct_getReady;
    EXPECT_FALSE(ready.isStart);   // the countdown waits half a second
    std::vector<float> steps;      // game time of each step 3 -> 2 -> 1 -> 0
    int last = ready.index;
    float readyAt = -1.f;
    // The limit makes a countdown that never finishes fail the checks below instead of looping
    // forever.
    for (int i = 0; i < 300 && readyAt < 0.f; ++i) {
        frame();
        if (ready.index != last) {
            steps.push_back(eng::Time::time);
            last = ready.index;
        }
        if (game->isGetReady) readyAt = eng::Time::time;
    }
    ASSERT_EQ(steps.size(), 3u);
    // Half a second of waiting plus one second for the first step gives 1.5.
    EXPECT_NEAR(steps[0], 0.5f + 1.f, 0.06f);
    EXPECT_NEAR(steps[1] - steps[0], 1.f, 0.03f);
    EXPECT_NEAR(steps[2] - steps[1], 1.f, 0.03f);
    EXPECT_TRUE(ready.isReady);
    EXPECT_FALSE(ready.isStart);
    // The controls go live with the last step; 0.021 is just over one 0.02 s frame.
    EXPECT_NEAR(readyAt, steps[2], 0.021f);
    EXPECT_TRUE(game->isStart);
    EXPECT_NEAR(clock(), 0.f, 0.021f);   // the clock reads zero when the controls go live
    EXPECT_FALSE(hub->gamingClickUI->isTeach);
}

TEST_F(RaceFlow, TeachingLevelHandsTheButtonsToTheTutorialAfterTheCountdown) {
    GameData::smallMapIndex = GameData::TEACH_SMALL_MAP;
    GameData::isTeach = true;
    startRace();
    runUntilReady();
    EXPECT_TRUE(hub->gamingClickUI->isTeach);
}

TEST_F(RaceFlow, TheClockRestartsFromZeroWhenTheRiderFirstMoves) {
    startRace();
    runUntilReady();
    runFor(2.f);
    riderMoves();
    runFor(3.f);
    // The two idle seconds are dropped: the clock reads 3, not 5.
    EXPECT_NEAR(clock(), 3.f, 0.03f);
}

TEST_F(RaceFlow, ResumeSkipsTheCountdownAndEachResumeAddsFiveSeconds) {
    track->checkPoints = {40.f};
    startRace();
    runUntilReady();
    riderMoves();
    runFor(12.f);
    hub->ct_checkPoint->checkPointTrigger->onTriggerStay(*motorPart);
    float snapshot = GamingStorageData::checkPointReachTime;
    EXPECT_NEAR(snapshot, 12.f, 0.03f);

    // Each resume stores its penalty back into checkPointReachTime, so the penalties add up. With
    // the five seconds named in the test, 12 becomes 17 and then 22.
    float expected = snapshot;
    for (int resume = 0; resume < 2; ++resume) {
        GameData::isFail = true;   // a crash
        runFor(1.f);
        restartInScene(1);
        EXPECT_TRUE(game->isGetReady) << "no countdown on a resume";
        runFor(1.f);
        EXPECT_FALSE(hub->ct_getReady->isStart);
        EXPECT_FALSE(game->isStart) << "the clock waits for the rider";
        riderMoves();
        expected += AdjustData::retryExtraTime;
        EXPECT_NEAR(clock(), expected, 0.001f);
        EXPECT_NEAR(GamingStorageData::checkPointReachTime, expected, 0.001f);
    }
    // One build for the first race and one for each of the two resumes; only the resumes reset the
    // track.
    EXPECT_EQ(track->builds, 3);
    EXPECT_EQ(track->resets, 2);
}

TEST_F(RaceFlow, CheckpointsCountOnlyForwardsAndOnlyOnceTheRiderHasMoved) {
    track->checkPoints = {50.f, 20.f, 80.f};
    startRace();
    runUntilReady();
    // The hub's checkPointTrigger field holds a single trigger, so with three markers a given one
    // is found through its marker, where it is the child at index 1.
    auto triggerOf = [&](int i) { return checkPoint(i)->transform().child(1)->gameObject().getComponent<CheckPointTrigger>(); };

    triggerOf(1)->onTriggerStay(*motorPart);   // not started yet
    EXPECT_EQ(GamingStorageData::checkPointMaxIndex, -1);
    // A refused touch leaves the trigger in use, so it can still count later.
    EXPECT_TRUE(triggerOf(1)->isUse);

    riderMoves();
    triggerOf(1)->onTriggerStay(*riderPart);   // only the motorcycle reaches checkpoints
    EXPECT_EQ(GamingStorageData::checkPointMaxIndex, -1);

    runFor(1.f);
    // Numbers may be skipped: the sorted places are 20, 50 and 80, and going straight to number 2
    // raises the maximum from -1 to 2.
    triggerOf(2)->onTriggerStay(*motorPart);
    EXPECT_EQ(GamingStorageData::checkPointMaxIndex, 2);
    EXPECT_EQ(GamingStorageData::checkPointStartPosition, glm::vec3(0.f, 0.f, 80.f));
    float at2 = GamingStorageData::checkPointReachTime;
    EXPECT_FALSE(triggerOf(2)->isUse);

    // Lets time pass, so that a snapshot taken a second time would show a different time from at2.
    runFor(1.f);
    triggerOf(1)->onTriggerStay(*motorPart);   // a lower-numbered one changes nothing
    triggerOf(2)->trigger();                   // nor does a second pass
    EXPECT_EQ(GamingStorageData::checkPointMaxIndex, 2);
    EXPECT_EQ(GamingStorageData::checkPointReachTime, at2);
}

TEST_F(RaceFlow, CheckpointAfterACrashIsIgnored) {
    track->checkPoints = {20.f};
    startRace();
    runUntilReady();
    riderMoves();
    GameData::isFail = true;
    // Calls the game directly, past the trigger, so the refusal has to come from reachCheckPoint
    // and not from the trigger.
    game->reachCheckPoint(*checkPoint(0));
    EXPECT_EQ(GamingStorageData::checkPointMaxIndex, -1);
}

TEST_F(RaceFlow, GoalSnapshotsTheRaceAndOpensTheResultTwoAndAHalfSecondsLater) {
    startRace();
    runUntilReady();
    riderMoves();
    runFor(7.f);
    GamingStorageData::getCoinCount = 2;
    EndTrigger& goal = *hub->ct_end->endTrigger;
    goal.onTriggerEnter(*riderPart);   // the rider's body does not finish the race
    EXPECT_FALSE(GameData::isOver);
    goal.onTriggerEnter(*motorPart);
    EXPECT_TRUE(GameData::isOver);
    EXPECT_FALSE(goal.isUse);
    EXPECT_NEAR(GamingStorageData::checkPointReachTime, 7.f, 0.03f);
    EXPECT_EQ(GamingStorageData::checkPointGetCoinCount, 2);
    StopMotorTrigger& stop = *hub->ct_end->stopMotorTrigger;
    // 2.4 and then 2.6 seconds after the goal lie on either side of the 2.5 second delay.
    runFor(2.4f);
    EXPECT_TRUE(stop.isUse);
    runFor(0.2f);
    EXPECT_FALSE(stop.isUse) << "the results screen opening brakes the motorcycle";
}

TEST_F(RaceFlow, GoalAfterACrashDoesNothing) {
    startRace();
    runUntilReady();
    riderMoves();
    GameData::isFail = true;
    hub->ct_end->endTrigger->onTriggerEnter(*motorPart);
    EXPECT_FALSE(GameData::isOver);
    runFor(3.f);
    EXPECT_TRUE(hub->ct_end->stopMotorTrigger->isUse);
}

TEST_F(RaceFlow, TriggersAreBuiltAtTheGoalAndBeyondIt) {
    startRace();
    CT_End& end = *hub->ct_end;
    ASSERT_TRUE(end.endTrigger && end.stopMotorTrigger);
    EXPECT_EQ(end.endTrigger->gameObject().name(), "CT_End_trigger");
    EXPECT_EQ(end.stopMotorTrigger->gameObject().name(), "CT_End_trigger_motorStop");
    EXPECT_EQ(end.endTrigger->transform().position(), glm::vec3(0.f, 0.f, 100.f));
    EXPECT_EQ(end.stopMotorTrigger->transform().position(), glm::vec3(0.f, 0.f, 104.f));
    EXPECT_EQ(end.endTrigger->ct_game.get(), game);
}

// Restarting inside the scene (resume from the snapshot, retry, next small map) returns every
// race controller to its pre-race state before the race is initialised again.
TEST_F(RaceFlow, RestartInsideTheSceneResetsEveryController) {
    // mode is passed to restartInScene. Resume and retry share mode 1 and differ only in whether
    // the statistics are cleared first; mode 3 goes with a raised smallMapIndex.
    struct Case {
        const char* name;
        int mode;
        bool resetStatistics;
    };
    for (Case c : {Case{"resume", 1, false}, Case{"retry", 1, true}, Case{"next small map", 3, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        track->checkPoints = {30.f};
        track->coins = {10.f, 60.f};
        startRace();
        runUntilReady();
        riderMoves();
        hub->ct_checkPoint->checkPointTrigger->onTriggerStay(*motorPart);
        coin(1)->onTriggerEnter(*motorPart);
        hub->ct_end->endTrigger->onTriggerEnter(*motorPart);
        hub->ct_result->isLockNewLevel = true;
        runFor(0.5f);
        ASSERT_TRUE(GameData::isOver);
        eng::GameObject* oldCheckPoint = checkPoint(0);
        // A Ref turns false once its object is destroyed, which is tested further down;
        // oldCheckPoint is a plain pointer and is only compared, never dereferenced.
        eng::Ref<eng::GameObject> oldEnd = hub->ct_end->endTransform;

        // Must come before the restart, which goes by the statistics to tell a resume from a fresh
        // start.
        if (c.resetStatistics) GamingStorageData::reset();
        if (c.mode == 3) ++GameData::smallMapIndex;
        restartInScene(c.mode);
        EXPECT_FALSE(GameData::isOver);
        EXPECT_FALSE(hub->ct_result->isLockNewLevel);
        EXPECT_EQ(hub->ct_checkPoint->checkPointList.size(), 1u);
        EXPECT_NE(checkPoint(0), oldCheckPoint);
        EXPECT_NE(hub->ct_end->endTransform.get(), oldEnd.get());
        EXPECT_EQ(hub->ct_end->smallLanucherIndex, 0);
        EXPECT_EQ(hub->ct_end->frame, 1);
        EXPECT_FALSE(hub->ct_getReady->isReady);
        EXPECT_EQ(hub->ct_getReady->index, CT_GetReady::STEPS);
        EXPECT_EQ(game->isGetReady, !c.resetStatistics);
        // The goal's result call was still pending, with about 2 of its 2.5 seconds left, so three
        // seconds are enough for it to fire if it had survived the restart.
        runFor(3.f);
        EXPECT_TRUE(hub->ct_end->stopMotorTrigger->isUse) << "the old race's result call was cancelled";
        EXPECT_FALSE(oldEnd) << "the old goal is gone";
        // Coins the snapshot had taken stay taken; the one after it comes back.
        EXPECT_EQ(coin(0)->isDie, false);
        // Coin 1 was touched before the goal, whose snapshot includes it, so a resume keeps it
        // taken; cleared statistics bring it back. Coin 0 was never touched in this test.
        EXPECT_EQ(coin(1)->isDie, !c.resetStatistics);
    }
}

TEST_F(RaceFlow, AnalyticsAtSceneStartAndAtEveryInitialisation) {
    eng::RecordingHost host;
    auto cls = host.defineClass(Platform::HOST_PLAYER_CLASS);
    auto activity = host.defineObject();
    host.setStaticField(cls, Platform::CURRENT_ACTIVITY_FIELD, activity);
    eng::HostBridge::setCurrent(&host);
    Platform::resetForTests();
    Platform::platFormInit();
    // Drops the calls made by the platform setup, so the counts below cover the race alone.
    host.clearCalls();
    GameData::bigMapIndex = 1;
    GameData::smallMapIndex = 2;
    GameData::isGravity = true;   // the message is sent before the save is reloaded
    eng::Input::setAcceleration(glm::vec3(0.f), true);   // tilt mode needs an accelerometer
    startRace();
    eng::Input::setAcceleration(glm::vec3(0.f), false);
    EXPECT_EQ(host.textArgs("startGameFlurrySend"),
              std::vector<std::string>{"start level:18 use car : 0  modeIsGravity : True"});
    ASSERT_EQ(host.textArgs("soundFlurrySend").size(), 1u);
    EXPECT_EQ(host.textArgs("soundFlurrySend")[0].rfind("music : 1  sound : 1.  Screen : ", 0), 0u);
    restartInScene(1);
    ASSERT_EQ(host.textArgs("startGameFlurrySend").size(), 2u);
    // By the restart the reloaded setting has replaced the value set above, hence False. The level
    // message goes out again, the sound message does not.
    EXPECT_EQ(host.textArgs("startGameFlurrySend")[1], "start level:18 use car : 0  modeIsGravity : False");
    EXPECT_EQ(host.textArgs("soundFlurrySend").size(), 1u);
    // The bridge points at the local host object, so it must be cleared before that object goes
    // out of scope.
    eng::HostBridge::setCurrent(nullptr);
    Platform::resetForTests();
}

TEST_F(RaceFlow, EverySceneChangePassesThroughTheTransitionScene) {
    auto& scenes = eng::SceneManager::instance();
    std::vector<int> loaded;
    scenes.onSceneLoaded.push_back([&](eng::Scene& s) { loaded.push_back(s.index()); });
    scenes.registerScene(ApplicationLevel::CHOOSE_LEVEL, "menu", [](eng::Scene&) {});
    RaceScene::registerScenes(track);
    scenes.registerScene(ApplicationLevel::PLAY_GAME, "race", [this](eng::Scene& s) { build(s); });
    scenes.loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
    EXPECT_EQ(ApplicationLevel::toLevel, ApplicationLevel::PLAY_GAME);
    for (int i = 0; i < 3; ++i) frame();
    // 0 is the menu, 1 the race and 2 the transition scene, which comes between them in both
    // directions.
    EXPECT_EQ(loaded, (std::vector<int>{0, 2, 1}));
    ApplicationLevel::LoadLevel(ApplicationLevel::CHOOSE_LEVEL);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(loaded, (std::vector<int>{0, 2, 1, 2, 0}));
}

}  // namespace

namespace {

// With no ground under the goal both ground rays miss; the decorations then stay level
// instead of taking the angle of 0 / 0.
TEST_F(RaceFlow, FinishAreaWithoutGroundStaysLevel) {
    startRace();
    CT_End& end = *hub->ct_end;
    std::string error;
    ASSERT_TRUE(end.loadTemplates(error)) << error;
    end.loadLanuch();
    runFor(0.1f);
    ASSERT_TRUE(end.lineClone && end.doorClone);
    glm::vec3 line = end.lineClone->transform().eulerAngles();
    EXPECT_FALSE(std::isnan(line.x) || std::isnan(line.y) || std::isnan(line.z));
    // Compares turned directions rather than Euler angles, since different angle triples can
    // describe one rotation.
    EXPECT_NEAR(glm::length(end.lineClone->transform().rotation() * glm::vec3(0, 1, 0) - glm::vec3(0, 1, 0)), 0.f, 1e-5f);
    EXPECT_EQ(end.lineClone->transform().parent(), &end.endTransform->transform());
    // The arch is modelled standing along +z and turned up.
    EXPECT_NEAR(glm::length(end.doorClone->transform().rotation() * glm::vec3(0, 0, 1) - glm::vec3(0, 1, 0)), 0.f, 1e-5f);
    for (int k = 0; k < CT_End::LAUNCHER_COUNT; ++k) EXPECT_TRUE(end.smallLanucher[static_cast<size_t>(k)]) << k;
}

}  // namespace

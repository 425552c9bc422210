#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "SimRace.h"
#include "replay/PhysicsHash.h"
#include "replay/Ghost.h"
#include "replay/ReplayControls.h"
#include "replay/ReplayViewer.h"
#include "camera/FollowMotor.h"
#include "../../ui/ScriptedInput.h"
#include "engine/input/Input.h"
#include "replay/RideDriver.h"
#include "replay/RunRecorder.h"

namespace {

constexpr const char* kVersion = "test-build";

struct RaceRun {
    std::string json;
    InputTrack recorded;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

struct Replay : SimRace {
    // One headless race on the track, from start to end of the run.
    RaceRun race(std::shared_ptr<TestTrack> track, const std::string& inputs = "", float maxTime = 90.f) {
        TearDown();
        SetUp();
        RaceScene::registerScenes(std::move(track));
        RaceRunner runner;
        RaceRunner::Config c;
        c.inputsFile = inputs;
        c.maxTime = maxTime;
        c.gameVersion = kVersion;
        std::string error;
        EXPECT_TRUE(runner.start(*app, c, error)) << error;
        app->run();
        RaceRun r;
        r.json = runner.report().toJson();
        r.recorded = runner.recorded();
        if (Controler* h = hub())
            if (h->ct_motor && h->ct_motor->myMotor && h->ct_motor->myMotor->motorRigidbody) {
                r.position = body().position();
                r.rotation = body().rotation();
            }
        return r;
    }
    std::string save(const InputTrack& t, const char* name) {
        auto path = std::filesystem::temp_directory_path() / name;
        std::string error;
        EXPECT_TRUE(t.save(path, error)) << error;
        return path.string();
    }
};

std::shared_ptr<TestTrack> kickerRace() {
    auto t = TestTrack::kicker2m(120.f);
    t->checkPoints = {60.f};
    t->coins = {20.f, 80.f};
    return t;
}

TEST_F(Replay, TheBuiltInRiderFinishesTheTestTracks) {
    struct Case {
        const char* name;
        std::shared_ptr<TestTrack> track;
    };
    for (const Case& c : {Case{"flat", TestTrack::flat(100.f)}, Case{"30° ramp", TestTrack::ramp30(8.f, 80.f)},
                          Case{"2 m kicker", kickerRace()}, Case{"drop", TestTrack::drop(6.f, 80.f)}}) {
        SCOPED_TRACE(c.name);
        RaceRun r = race(c.track);
        auto j = nlohmann::json::parse(r.json);
        EXPECT_TRUE(j["finished"].get<bool>()) << r.json;
        EXPECT_EQ(j["level"], "0-0");
        EXPECT_GT(j["race_time"].get<double>(), 1.0);
        EXPECT_GE(j["sim_time"].get<double>(), j["race_time"].get<double>());
        EXPECT_FALSE(r.recorded.events.empty());
    }
}

TEST_F(Replay, SameInputsSameBuildSameRace) {
    RaceRun autoplay = race(kickerRace());
    std::string file = save(autoplay.recorded, "ridgeflip_replay_test.inputs");
    RaceRun first = race(kickerRace(), file);
    RaceRun second = race(kickerRace(), file);
    EXPECT_EQ(first.json, second.json);
    EXPECT_EQ(first.position, second.position);
    EXPECT_EQ(first.rotation, second.rotation);
    EXPECT_EQ(first.json, autoplay.json) << "replaying what the rider pressed rides the same race";
    std::filesystem::remove(file);
}

TEST_F(Replay, ATrackFromAnotherBuildIsRefused) {
    InputTrack t;
    t.gameVersion = kVersion;
    t.physicsHash = "0000000000000000";
    t.add(0, RideControl::Acc, true);
    std::string file = save(t, "ridgeflip_other_build.inputs");
    RaceRunner runner;
    RaceRunner::Config c;
    c.inputsFile = file;
    c.gameVersion = kVersion;
    std::string error;
    EXPECT_FALSE(runner.start(*app, c, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find("physics 0000000000000000"), std::string::npos) << error;
    EXPECT_NE(error.find(PhysicsHash::compute(0, 0)), std::string::npos) << error;
    std::filesystem::remove(file);
}

TEST_F(Replay, OutOfFreeContinuesTheRaceIsLost) {
    // The rider crashes into a wall it cannot pass, over and over.
    auto t = TestTrack::flat(100.f);
    t->profile = {{-30.f, 0.f}, {30.f, 0.f}, {30.01f, 6.f}, {200.f, 6.f}};
    RaceRun r = race(t, "", 200.f);
    auto j = nlohmann::json::parse(r.json);
    EXPECT_FALSE(j["finished"].get<bool>()) << r.json;
}

}  // namespace

namespace {

TEST_F(Replay, TheBuiltInRiderRidesARealLevelThroughTheLevelBuilder) {
    RaceScene::registerScenes();
    RaceRunner runner;
    RaceRunner::Config c;
    c.smallMap = 1;
    c.maxTime = 60.f;
    c.gameVersion = kVersion;
    std::string error;
    ASSERT_TRUE(runner.start(*app, c, error)) << error;
    app->run();
    EXPECT_EQ(runner.error(), "");
    RaceReport r = runner.report();
    EXPECT_TRUE(r.finished) << r.toJson();
    EXPECT_EQ(r.smallMap, 1);
    EXPECT_TRUE(r.missions[0]);
    EXPECT_GE(r.stars, 1);
}

// The game's assets with the level description files left out.
std::filesystem::path assetsWithoutLevelFiles() {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "ridgeflip_no_levels";
    fs::remove_all(root);
    fs::path src = RF_ASSET_DIR;
    const fs::path skipped = fs::path("Scene") / "DecomposeScene" / "txt";
    // Mirror every folder on the way to the skipped one, link everything else.
    std::function<void(const fs::path&)> mirror = [&](const fs::path& rel) {
        fs::create_directories(root / rel);
        for (const auto& e : fs::directory_iterator(src / rel)) {
            fs::path r = rel / e.path().filename();
            if (r == skipped) continue;
            auto [a, b] = std::mismatch(r.begin(), r.end(), skipped.begin(), skipped.end());
            if (a == r.end()) mirror(r);   // on the way to the skipped folder
            else fs::create_symlink(e.path(), root / r);
        }
    };
    mirror("");
    return root;
}

TEST_F(Replay, ALevelThatCannotBeBuiltIsReportedWithItsProblems) {
    auto root = assetsWithoutLevelFiles();
    eng::Resources::setRoot(root);
    RaceScene::registerScenes();
    RaceRunner runner;
    RaceRunner::Config c;
    c.smallMap = 3;
    c.gameVersion = kVersion;
    std::string error;
    ASSERT_TRUE(runner.start(*app, c, error)) << error;
    EXPECT_EQ(app->run(), 1);
    EXPECT_EQ(runner.error().rfind("level motor0_3 cannot be built", 0), 0u) << runner.error();
    EXPECT_NE(runner.error().find("Scene/DecomposeScene/txt/motor0_3"), std::string::npos) << runner.error();
    eng::SceneManager::instance().resetForTests();
    eng::Resources::setRoot(RF_ASSET_DIR);
    std::filesystem::remove_all(root);
}

}  // namespace

namespace {

// Every race is recorded; at the goal its run is kept as the level's best in the save folder,
// and the next race of the level rides beside its ghost.
struct RecordedRuns : Replay {
    std::filesystem::path saves = std::filesystem::temp_directory_path() / ("rf_runs_sim_" + std::to_string(::getpid()));
    // The app calls back into the runner on every frame, also the frames a test steps after
    // recordedRace returns: it lives as long as the fixture.
    std::unique_ptr<RaceRunner> runner;
    ~RecordedRuns() override { std::filesystem::remove_all(saves); }
    // A race with the recorder and the ghost in its scene.
    RaceRun recordedRace(const std::string& inputs = "") {
        TearDown();
        SetUp();
        RunRecorder::install(saves, kVersion);
        Ghost::install();
        RaceScene::registerScenes(kickerRace());
        runner = std::make_unique<RaceRunner>();
        RaceRunner::Config c;
        c.inputsFile = inputs;
        c.maxTime = 90.f;
        c.gameVersion = kVersion;
        std::string error;
        EXPECT_TRUE(runner->start(*app, c, error)) << error;
        if (!inputs.empty()) {
            // Stopped halfway to look at the ghost.
            for (int i = 0; i < 50 * 12 && !runner->done(); ++i) frame();
            return {};
        }
        app->run();
        RaceRun r;
        r.json = runner->report().toJson();
        r.position = body().position();
        r.rotation = body().rotation();
        return r;
    }
};

TEST_F(RecordedRuns, TheFinishedRaceIsKeptWithItsTrackAndTheMotorcyclesLastPose) {
    RaceRun r = recordedRace();
    ASSERT_TRUE(nlohmann::json::parse(r.json)["finished"].get<bool>()) << r.json;
    RunRecord kept;
    std::string error;
    ASSERT_TRUE(RunRecord::load(RunRecord::bestFile(saves, 0, 0), kept, error)) << error;
    EXPECT_TRUE(kept.finished);
    EXPECT_NEAR(kept.raceTime, nlohmann::json::parse(r.json)["race_time"].get<double>(), 0.005);
    EXPECT_EQ(kept.inputs.gameVersion, kVersion);
    EXPECT_EQ(kept.inputs.physicsHash, PhysicsHash::compute(0, 0));
    EXPECT_EQ(kept.inputs.events, RunRecorder::lastRun()->inputs.events);
    const PoseTrack& poses = kept.poses;
    ASSERT_FALSE(poses.empty());
    EXPECT_GT(poses.sampleCount(), 100u);
    const std::string bodyName = hub()->ct_motor->myMotor->motorRigidbody->gameObject().name();
    auto part = std::find(poses.parts.begin(), poses.parts.end(), bodyName);
    ASSERT_NE(part, poses.parts.end()) << bodyName;
    EXPECT_NE(std::find(poses.parts.begin(), poses.parts.end(), "Bip02 Head"), poses.parts.end()) << "the rider's bones";
    const PartPose last = poses.pose(poses.sampleCount() - 1, static_cast<size_t>(part - poses.parts.begin()));
    EXPECT_EQ(last.position, r.position) << "the last sample is the goal's";

    // Its track replays to the same race.
    std::string file = save(kept.inputs, "ridgeflip_kept_run.inputs");
    RaceRun replay = race(kickerRace(), file);
    EXPECT_EQ(replay.json, r.json);
    std::filesystem::remove(file);
}

TEST_F(RecordedRuns, TheGhostIsWhereTheBestRunWasAtThisMomentOfTheRaceClock) {
    recordedRace();
    // The same ride again, stopped while it is under way.
    std::string file = save(RunRecorder::lastRun()->inputs, "ridgeflip_ghost_run.inputs");
    recordedRace(file);
    std::filesystem::remove(file);
    Ghost* ghost = nullptr;
    for (eng::GameObject* go : eng::SceneManager::instance().active().objects())
        if (go && !ghost) ghost = go->getComponent<Ghost>();
    ASSERT_TRUE(ghost);
    ASSERT_TRUE(ghost->track());
    ASSERT_TRUE(ghost->figure().built());
    EXPECT_TRUE(ghost->figure().root()->activeSelf());
    const float t = CT_Game::raceTime();
    ASSERT_GT(t, 2.f);
    for (size_t i = 0; i < ghost->track()->parts.size(); ++i) {
        SCOPED_TRACE(ghost->track()->parts[i]);
        eng::Transform* p = ghost->figure().part(i);
        ASSERT_TRUE(p);
        const PartPose want = ghost->track()->at(i, t);
        EXPECT_LT(glm::distance(p->position(), want.position), 1e-4f);
    }
    // Riding the same inputs, the live motorcycle is where its ghost is.
    const std::string bodyName = hub()->ct_motor->myMotor->motorRigidbody->gameObject().name();
    const auto& parts = ghost->track()->parts;
    const size_t body = static_cast<size_t>(std::find(parts.begin(), parts.end(), bodyName) - parts.begin());
    ASSERT_LT(body, parts.size());
    EXPECT_LT(glm::distance(ghost->track()->at(body, t).position, this->body().position()), 0.5f);

    FileData::showGhost = 0;
    frame();
    EXPECT_FALSE(ghost->figure().root()->activeSelf()) << "switched off in the settings";
    FileData::showGhost = 1;
}

}  // namespace

namespace {

// The best run watched again from its poses: the figure rides where the run rode, the race's
// own motorcycle stays out of sight, the camera follows the figure, and the keys pause it and
// change its speed.
TEST_F(RecordedRuns, ABestRunIsWatchedFromItsPosesWithPauseAndSpeed) {
    recordedRace();
    TearDown();
    SetUp();
    RaceScene::registerScenes(kickerRace());
    std::string error;
    ASSERT_TRUE(ReplayViewer::watch(*app, RunRecord::bestFile(saves, 0, 0), kVersion, error)) << error;
    ReplayViewer* viewer = nullptr;
    for (int i = 0; i < 10 && !viewer; ++i) {
        frame();
        for (eng::GameObject* go : eng::SceneManager::instance().active().objects())
            if (go && !viewer) viewer = go->getComponent<ReplayViewer>();
    }
    ASSERT_TRUE(viewer);
    runFor(1.f);
    ASSERT_TRUE(viewer->figure().built());
    EXPECT_FALSE(hub()->ct_motor->myMotor->motor->activeSelf()) << "the live motorcycle is hidden";
    EXPECT_EQ(hub()->followMotor->follow.get(), viewer->figure().part(0));
    const float t0 = viewer->clock;
    EXPECT_GT(t0, viewer->poses->startTime());
    EXPECT_LT(glm::distance(viewer->figure().part(0)->position(), viewer->poses->at(0, t0).position), 1e-4f);

    auto keys = std::make_unique<ScriptedInput>();
    ScriptedInput& input = *keys;
    app->addSystem(std::move(keys));
    auto tap = [&](std::initializer_list<eng::Key> ks) {
        input.next.push_back([ks] { for (eng::Key k : ks) eng::Input::setKey(k, true); });
        frame();
        input.next.push_back([ks] { for (eng::Key k : ks) eng::Input::setKey(k, false); });
        frame();
    };
    tap({eng::Key::Space});
    const float paused = viewer->clock;
    runFor(0.5f);
    EXPECT_EQ(viewer->clock, paused) << "paused";
    ASSERT_TRUE(viewer->controls());
    EXPECT_EQ(ReplayControls::label(*viewer->controls()->pausePic).substr(0, 4), "PLAY") << "the button offers to play on";
    tap({eng::Key::Space, eng::Key::Num3});
    const float from = viewer->clock;
    runFor(0.5f);
    EXPECT_NEAR(viewer->clock - from, 1.f, 0.05f) << "double speed";
}

}  // namespace

// A race played from the menus has no runner to seed it: the race scene itself starts the
// ride's sequence over, or a best run recorded in the second race of a session would replay
// into another race (a drum's reach, a crash's spin) from a fresh start.
TEST_F(Replay, EveryRaceStartsTheRideSequenceOver) {
    startRace(kickerRace());
    const float first = RideRandom::uniform(0.f, 1.f);
    for (int i = 0; i < 10; ++i) RideRandom::uniform(0.f, 1.f);   // crashes and throws of this race
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
    for (int i = 0; i < 3 && hub(); ++i) frame();   // through the transition scene
    for (int i = 0; i < 3 && !hub(); ++i) frame();
    ASSERT_NE(hub(), nullptr);
    EXPECT_EQ(RideRandom::uniform(0.f, 1.f), first);
}

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "SimRace.h"
#include "replay/PhysicsHash.h"
#include "replay/RideDriver.h"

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

/*
 * Checks the text format of recorded control changes and the JSON report of a race.
 * InputTrack::parse turns a header and timed lines into events on whole ticks, toText writes them
 * back, and matchesBuild decides whether this build may replay them; a failure comes back as false
 * with a message naming the file. RaceReport::collect takes the snapshot's values after a finish
 * and the live ones otherwise, and toJson formats them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/CT_Mission.h"
#include "core/CT_Result.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Scene.h"
#include "replay/InputTrack.h"
#include "replay/RaceReport.h"

namespace {

// The CPU and the floating-point mode are left out of this header, and parse still accepts it; the
// game version and the physics hash are required.
const char* kHeader = "ridgeflip-inputs 1 game=0.1.0 physics=00ff00ff00ff00ff\n";

TEST(InputTrackText, ReadsTimedControlChangesAndWritesThemBack) {
    // Comments and blank lines give no event, and a line may end in CR LF: the seven lines below
    // the header yield five events.
    std::string text = std::string(kHeader) +
                       "# a comment\n"
                       "0.00 acc 1\n"
                       "\n"
                       "1.50 pitchUp 1\r\n"
                       "1.50 raise 1\n"
                       "2.02 pitchUp 0\n"
                       "3.1 nitro 1\n";
    InputTrack t;
    std::string error;
    ASSERT_TRUE(InputTrack::parse(text, "ride.inputs", t, error)) << error;
    EXPECT_EQ(t.gameVersion, "0.1.0");
    EXPECT_EQ(t.physicsHash, "00ff00ff00ff00ff");
    ASSERT_EQ(t.events.size(), 5u);
    // 50 ticks make a second: 1.50 s is tick 75, 2.02 s is 101 and 3.1 s is 155. Times like 3.1
    // have no exact binary form, yet they must land on the right whole tick.
    EXPECT_EQ(t.events[1].tick, 75);
    EXPECT_EQ(t.events[1].control, RideControl::PitchUp);
    EXPECT_TRUE(t.events[1].pressed);
    EXPECT_EQ(t.events[2].control, RideControl::Raise);
    EXPECT_EQ(t.events[3].tick, 101);
    EXPECT_FALSE(t.events[3].pressed);
    EXPECT_EQ(t.events[4].tick, 155);

    InputTrack again;
    ASSERT_TRUE(InputTrack::parse(t.toText(), "again", again, error)) << error;
    EXPECT_EQ(again.toText(), t.toText());
    ASSERT_EQ(again.events.size(), t.events.size());
    for (size_t i = 0; i < t.events.size(); ++i) {
        EXPECT_EQ(again.events[i].tick, t.events[i].tick);
        EXPECT_EQ(again.events[i].control, t.events[i].control);
        EXPECT_EQ(again.events[i].pressed, t.events[i].pressed);
    }
}

TEST(InputTrackText, RefusesMalformedTracksNamingTheFileAndLine) {
    struct Case {
        std::string text, expected;
    };
    std::string h = kHeader;
    for (const Case& c : {
             Case{"", "ride.inputs:1: empty input track"},
             Case{"0.00 acc 1\n", "ride.inputs:1: not an input track"},
             Case{"ridgeflip-inputs 2 game=1 physics=2\n", "ride.inputs:1: input track format 2"},
             Case{"ridgeflip-inputs 1 game=0.1.0\n", "ride.inputs:1: the header must name"},
             Case{h + "0.00 acc\n", "ride.inputs:2: expected \"seconds control state\""},
             Case{h + "x acc 1\n", "ride.inputs:2: bad time \"x\""},
             Case{h + "-1 acc 1\n", "ride.inputs:2: bad time"},
             Case{h + "0 throttle 1\n", "ride.inputs:2: unknown control \"throttle\""},
             Case{h + "0 acc on\n", "ride.inputs:2: state must be 1 (pressed) or 0 (released)"},
             Case{h + "2 acc 1\n1 acc 0\n", "ride.inputs:3: time 1 goes back"},
         }) {
        InputTrack t;
        std::string error;
        EXPECT_FALSE(InputTrack::parse(c.text, "ride.inputs", t, error)) << c.text;
        // rfind with position 0 tests for a prefix, so the rest of the message stays free.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

TEST(InputTrackText, AMissingFileIsNamed) {
    InputTrack t;
    std::string error;
    EXPECT_FALSE(InputTrack::load("/nonexistent/ride.inputs", t, error));
    EXPECT_EQ(error, "input track /nonexistent/ride.inputs: cannot be opened (No such file or directory)");
}

TEST(InputTrackBuild, OnlyTheRecordingBuildReplaysIt) {
    InputTrack t;
    // arch and floatMode are not set, so they hold this build's own values and only the version
    // and the hash decide.
    t.gameVersion = "0.1.0";
    t.physicsHash = "aaaa";
    std::string error;
    EXPECT_TRUE(t.matchesBuild("0.1.0", "aaaa", "ride.inputs", error));
    EXPECT_FALSE(t.matchesBuild("0.1.0", "bbbb", "ride.inputs", error));
    EXPECT_EQ(error, "ride.inputs: recorded by game 0.1.0 (physics aaaa), this build is game 0.1.0 (physics bbbb); "
                     "the ride would not replay the same, record it again");
    EXPECT_FALSE(t.matchesBuild("0.2.0", "aaaa", "ride.inputs", error));
}

// A track made on another CPU or with another floating-point mode rides a different race: the
// file is refused, naming it and what differs; the header carries both and reads back.
TEST(InputTrackBuild, ATrackFromAnotherMachineOrFloatingPointModeIsRefused) {
    // A null arch or fp keeps this build's value, so a case changes just the fields it gives.
    struct Case {
        const char* arch;
        const char* fp;
        const char* says;
    };
    // These are named variables because the cases keep bare pointers from c_str(), which must stay
    // valid through the loop.
    const std::string arch = InputTrack::buildArch(), fp = InputTrack::buildFloatMode();
    const std::string other = arch == "arm64" ? "x86_64" : "arm64";   // a CPU this build is not
    const std::string otherSays = "recorded on CPU " + other + ", this is ";
    for (const Case& c : {Case{other.c_str(), nullptr, otherSays.c_str()},
                          Case{nullptr, "fast-math-eval0-fma", "recorded with floating-point mode fast-math-eval0-fma"},
                          Case{"", "", "recorded on CPU unnamed"}}) {
        SCOPED_TRACE(c.says);
        InputTrack t;
        t.gameVersion = "0.1.0";
        t.physicsHash = "aaaa";
        if (c.arch) t.arch = c.arch;
        if (c.fp) t.floatMode = c.fp;
        InputTrack back;
        std::string error;
        // Goes through text first, so the refusal below rests on what the header carried. Version
        // and hash match, which leaves the CPU or the floating-point mode as the cause.
        ASSERT_TRUE(InputTrack::parse(t.toText(), "phone.inputs", back, error)) << error;
        EXPECT_EQ(back.arch, t.arch);
        EXPECT_EQ(back.floatMode, t.floatMode);
        EXPECT_FALSE(back.matchesBuild("0.1.0", "aaaa", "phone.inputs", error));
        EXPECT_EQ(error.rfind("phone.inputs: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    InputTrack here;
    here.gameVersion = "0.1.0";
    here.physicsHash = "aaaa";
    EXPECT_NE(here.toText().find(" arch=" + arch + " fp=" + fp + "\n"), std::string::npos) << "stamped by this build";
    std::string error;
    EXPECT_TRUE(here.matchesBuild("0.1.0", "aaaa", "here.inputs", error)) << error;
}

// add sorts by tick and puts a new change after those already on the same tick. Adding at 10, 5,
// 10, 5 gives Brake on, Brake off, Acc, PitchUp; swapping the two Brake changes would leave the
// brake held.
TEST(InputTrackBuild, ChangesOfOneTickKeepTheirOrder) {
    InputTrack t;
    t.add(10, RideControl::Acc, true);
    t.add(5, RideControl::Brake, true);
    t.add(10, RideControl::PitchUp, true);
    t.add(5, RideControl::Brake, false);
    ASSERT_EQ(t.events.size(), 4u);
    EXPECT_EQ(t.events[0].control, RideControl::Brake);
    EXPECT_TRUE(t.events[0].pressed);
    EXPECT_FALSE(t.events[1].pressed);
    EXPECT_EQ(t.events[2].control, RideControl::Acc);
    EXPECT_EQ(t.events[3].control, RideControl::PitchUp);
}

// The race data is static and would carry over from earlier tests, so it is set back here. The
// report's level "0-3" comes from the two map indices.
struct Report : ::testing::Test {
    void SetUp() override {
        eng::SceneManager::instance().resetForTests();
        GamingStorageData::reset();
        GameData::bigMapIndex = 0;
        GameData::smallMapIndex = 3;
        GameData::isOver = GameData::isFail = false;
    }
};

TEST_F(Report, AFinishedRaceReportsTheGoalsSnapshot) {
    GameData::isOver = true;
    GamingStorageData::checkPointReachTime = 41.2f;
    GamingStorageData::retryCount = 1;
    GamingStorageData::checkPointForwardRotationCount = 0;
    GamingStorageData::checkPointNegativeRotationCount = 2;
    GamingStorageData::checkPointReachInAirTime = 3.4f;
    GamingStorageData::checkPointUseFlamePushTime = 1.5f;
    GamingStorageData::checkPointGetCoinCount = 3;
    GamingStorageData::checkPointPickUpCoin.assign(3, true);   // every coin of a three-coin level
    GamingStorageData::getCoinCount = 99;   // live values are not the result
    auto& go = eng::GameObject::create("missions");
    auto& missions = go.addComponent<CT_Mission>();
    // Each row is a mission type and its target. The third asks for 3 back flips while the
    // snapshot holds 2, which gives the false at the end of the missions list.
    float table[3][2] = {{2, 30}, {1, 0}, {7, 3}};   // finish within 30 s, all coins, 3 back flips
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) missions.mission[i][k] = table[i][k];
    auto& result = go.addComponent<CT_Result>();
    result.getStarCount = 2;
    // The 50 is the live clock and must not appear: race_time is 41.2, from the snapshot. 47.94
    // and 612 pass through as sim_time and coins_earned.
    RaceReport r = RaceReport::collect(&missions, &result, 50.f, 47.94f, 612);
    EXPECT_EQ(r.toJson(),
              "{\"level\":\"0-3\",\"finished\":true,\"crashed\":false,\"race_time\":41.2,\"crashes\":1,"
              "\"front_flips\":0,\"back_flips\":2,\"air_time\":3.4,\"nitro_used\":1.5,\"coins\":3,"
              "\"missions\":[true,true,false],\"stars\":2,\"sim_time\":47.94,\"coins_earned\":612,\"save_error\":null}");
}

TEST_F(Report, AnUnfinishedRaceReportsItsLiveState) {
    GameData::isFail = true;
    GamingStorageData::getCoinCount = 1;
    GamingStorageData::inAirTime = 2.25f;
    // Null missions and a null result give three false entries and 0 stars. Without a finish the
    // race time is the clock argument, rounded to two decimals: 12.345 becomes 12.35.
    RaceReport r = RaceReport::collect(nullptr, nullptr, 12.345f, 20.f);
    auto j = nlohmann::json::parse(r.toJson());
    EXPECT_FALSE(j["finished"].get<bool>());
    EXPECT_TRUE(j["crashed"].get<bool>());
    EXPECT_EQ(j["race_time"].get<double>(), 12.35);
    EXPECT_EQ(j["coins"].get<int>(), 1);
    EXPECT_EQ(j["air_time"].get<double>(), 2.25);
    EXPECT_EQ(j["missions"], nlohmann::json::parse("[false,false,false]"));
    EXPECT_EQ(j["stars"].get<int>(), 0);
}

}  // namespace

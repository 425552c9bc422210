// The solver's pieces: its command line, plans cut and patched over tick windows, the fork
// pool, a plan riding the same race as its track replayed, and the mission targets written
// into the mission text.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "ControlPlan.h"
#include "ForkPool.h"
#include "MissionTargets.h"
#include "SolverArgs.h"
#include "SolverRace.h"
#include "core/CT_Mission.h"
#include "engine/resources/Resources.h"

namespace {
using Span = ControlPlan::Span;
using Action = ControlPlan::Action;

// The third field is a tap at a span's start, which replace() removes when it cuts the head off a
// span already in the plan. The fourth is the nitro tap.
const Action kBack{ControlPlan::Throttle::Acc, ControlPlan::Lean::Back, true, false};
const Action kBrake{ControlPlan::Throttle::Brake, ControlPlan::Lean::Off, false, false};
const Action kCoast{ControlPlan::Throttle::Off, ControlPlan::Lean::Forward, false, true};

TEST(SolverArgs, ReadsEveryOptionAndNamesTheOneItRefuses) {
    SolverArgs a;
    a.root = "/src";
    std::string error;
    // 4000000000 is above the signed 32-bit maximum but fits an unsigned one, and 0 is allowed for
    // --jobs and --stunt-budget though not for --budget. A repeated --level adds to the list in
    // the order given.
    ASSERT_TRUE(SolverArgs::parse({"--level", "2-14", "--level", "0-15", "--seed", "4000000000", "--jobs", "0",
                                   "--budget", "12", "--stunt-budget", "0", "--tries", "3", "--max-seconds", "1.5e2",
                                   "--no-missions"},
                                  a, error))
        << error;
    EXPECT_EQ(a.levels, (std::vector<std::pair<int, int>>{{2, 14}, {0, 15}}));
    EXPECT_EQ(a.seed, 4000000000u);
    EXPECT_EQ(a.jobs, 0);
    EXPECT_EQ(a.budget, 12);
    EXPECT_EQ(a.stuntBudget, 0);
    EXPECT_EQ(a.tries, 3);
    EXPECT_EQ(a.maxSeconds, 150.0);
    EXPECT_FALSE(a.missions);
    // No output option is given, so parse() derives this path from root, which is why root is set
    // before the call.
    EXPECT_EQ(a.out, std::filesystem::path("/src/content/solutions"));

    // Each row breaks one rule and checks the whole message. A number must use up its entire text
    // ("4x", "1,5"), and 99999999999 has to be refused, not wrapped into a 32-bit int. The last
    // row has a valid option and fails only for want of a level.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--level", "0-3", "--jobs", "4x"}, "--jobs wants a whole number of processes, 0 for half the cores, not \"4x\""},
        {{"--level", "0-3", "--jobs", "-1"}, "--jobs wants a whole number of processes, 0 for half the cores, not \"-1\""},
        {{"--level", "0-3", "--budget", "0"}, "--budget wants a whole number of rides, at least 1, not \"0\""},
        {{"--level", "0-3", "--tries", "99999999999"}, "--tries wants a whole number of searches, at least 1, not \"99999999999\""},
        {{"--level", "0-3", "--seed", "-2"}, "--seed wants a whole number from 0 to 4294967295, not \"-2\""},
        {{"--level", "0-3", "--max-seconds", "1,5"}, "--max-seconds wants a number of seconds above 0, not \"1,5\""},
        {{"--level", "0-3", "--max-seconds", "nan"}, "--max-seconds wants a number of seconds above 0, not \"nan\""},
        {{"--level", "4-0"}, "--level wants B-S (big map 0..3, small map 0..15), not \"4-0\""},
        {{"--level", " 0-3"}, "--level wants B-S (big map 0..3, small map 0..15), not \" 0-3\""},
        {{"--level", "0-3", "--stunt-budget"}, "--stunt-budget needs a value"},
        {{"--level", "0-3", "--fast"}, "unknown option --fast"},
        {{"--seed", "2"}, "name at least one --level"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.error);
        // A fresh object per row matters because levels accumulate: one left over from an earlier
        // row could satisfy the last row, which must fail for having none.
        SolverArgs b;
        error.clear();
        EXPECT_FALSE(SolverArgs::parse(c.args, b, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ControlPlan, ReplacingAWindowKeepsWhatLiesOutsideIt) {
    struct Case {
        const char* name;
        int from, to;
        std::vector<Span> inside;
        std::vector<Span> expected;
    };
    // Spans are half open: 10 to 20 covers ticks 10..19, so 20..29 are free here.
    const std::vector<Span> base{{10, 20, kBack}, {30, 60, kBrake}};
    const Action kBackNoTap{ControlPlan::Throttle::Acc, ControlPlan::Lean::Back, false, false};
    // Inside spans use absolute ticks, not offsets from the window. For the window 15 to 35, kBack
    // keeps 10 to 15, kBrake keeps 35 to 60, and the coast span 0 to 100 is trimmed to the window.
    // A span cut at its tail keeps its tap; the remainder 15 to 20 left by the window 0 to 15 has
    // lost its start and so the tap.
    for (const Case& c : std::vector<Case>{
             {"window between spans", 22, 28, {{20, 25, kCoast}}, {{10, 20, kBack}, {22, 25, kCoast}, {30, 60, kBrake}}},
             {"window inside a span splits it", 40, 50, {}, {{10, 20, kBack}, {30, 40, kBrake}, {50, 60, kBrake}}},
             {"a cut head loses its tap", 0, 15, {}, {{15, 20, kBackNoTap}, {30, 60, kBrake}}},
             {"spans reaching out are cut to it", 15, 35, {{0, 100, kCoast}},
              {{10, 15, kBack}, {15, 35, kCoast}, {35, 60, kBrake}}},
             {"everything", 0, 100, {}, {}},
         }) {
        SCOPED_TRACE(c.name);
        ControlPlan p;
        p.replace(0, 1000, base);
        p.replace(c.from, c.to, c.inside);
        EXPECT_EQ(p.spans(), c.expected);
    }
}

TEST(ControlPlan, TicksOutsideEverySpanAreTheRidersAndWithinCutsToTheWindow) {
    ControlPlan p;
    p.replace(0, 1000, {{10, 20, kBack}, {20, 30, kBrake}});
    EXPECT_EQ(p.at(9), nullptr);
    ASSERT_NE(p.at(10), nullptr);
    EXPECT_EQ(p.at(10)->action, kBack);
    EXPECT_EQ(p.at(20)->action, kBrake);
    EXPECT_EQ(p.at(30), nullptr);
    // Unlike the remainders replace() leaves, a span whose head within() cuts keeps its tap: 15 to
    // 20 still carries the whole of kBack.
    EXPECT_EQ(p.within(15, 25), (std::vector<Span>{{15, 20, kBack}, {20, 25, kBrake}}));
}

TEST(ForkPool, ResultsComeBackInJobOrderAndADeadCopyIsNamed) {
    ForkPool pool(3);
    std::string error;
    // Job i returns i copies of i, so a result in the wrong slot shows by length and content. Job
    // 0's empty vector must still arrive as a present result, distinct from the empty optional of
    // a job that died.
    auto out = pool.run<int>(7, [](int i) {
        ::usleep(static_cast<useconds_t>((7 - i) * 2000));   // later jobs finish first
        // SIGKILL cannot be caught, so the forked copy ends without returning a result while the
        // test process lives on.
        if (i == 4) std::raise(SIGKILL);
        return std::vector<int>(static_cast<size_t>(i), i);
    }, &error);
    ASSERT_EQ(out.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        if (i == 4) {
            EXPECT_FALSE(out[4].has_value());
            continue;
        }
        ASSERT_TRUE(out[static_cast<size_t>(i)].has_value());
        EXPECT_EQ(*out[static_cast<size_t>(i)], std::vector<int>(static_cast<size_t>(i), i));
    }
    EXPECT_NE(error.find("job 4 died"), std::string::npos) << error;
}

// What the solver stores is only worth anything if the track replays the ride it searched.
TEST(SolverRace, APlanRidesTheSameRaceAsItsTrackReplayed) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    ControlPlan plan;
    // Coasting with a nitro tap, a short lean back with a raise and a brake, the built-in rider
    // riding the rest.
    plan.replace(0, 100000, {{250, 300, kCoast}, {320, 326, kBack}, {500, 520, kBrake}});
    RolloutOutcome planned;
    InputTrack track;
    {
        SolverRace race;
        std::string error;
        ASSERT_TRUE(race.open(0, 1, "test-build", "", error)) << error;
        race.setPlan(std::make_shared<ControlPlan>(plan));
        planned = race.finish(race.readyTick() + 3000);
        track = race.track();
    }
    // Two races that both ran out of ticks could agree without proving much, so the planned one
    // has to have finished.
    ASSERT_TRUE(planned.finished()) << planned.describe();
    // The process id keeps test processes running side by side from overwriting each other's file.
    const auto file = std::filesystem::temp_directory_path() / ("rf_solver_plan_" + std::to_string(::getpid()) + ".inputs");
    std::string error;
    ASSERT_TRUE(track.save(file, error)) << error;
    SolverRace replay;
    // No plan is set here: the inputs come from the saved track, while level, build name and tick
    // limit match the first race.
    ASSERT_TRUE(replay.open(0, 1, "test-build", file.string(), error)) << error;
    RolloutOutcome replayed = replay.finish(replay.readyTick() + 3000);
    std::filesystem::remove(file);
    EXPECT_EQ(replayed.end, planned.end);
    EXPECT_EQ(replayed.endTick, planned.endTick);
    EXPECT_EQ(replayed.raceTime, planned.raceTime);
    EXPECT_EQ(replayed.maxZ, planned.maxZ);
}

TEST(MissionTargets, TargetsLeaveRoomBelowTheBestShown) {
    struct Case {
        int type;
        float best;
        std::optional<float> expected;
    };
    // Type 2 moves up from the best, the others down or not at all. Type 6 at 3.5 gives 2.625, cut
    // to 2.5; at 2.6 it is held at the minimum of 2, and 1.9 is already below that, so there is no
    // target. Type 3 at 0.4 gives 0.3, which rounds down to nothing. Type 7 stays at 1 instead of
    // dropping to 0.
    for (const Case& c : std::vector<Case>{
             {2, 23.4f, 30.f},     // 23.4 x 1.25 = 29.25, rounded up
             {2, 40.f, 50.f},
             {5, 4.3f, 3.f},       // 3.225 down to a half second
             {6, 3.5f, 2.5f},
             {6, 2.6f, 2.f},       // 1.95 would be under the shortest jump that counts
             {6, 1.9f, std::nullopt},
             {3, 2.6f, 1.5f},
             {3, 0.4f, std::nullopt},
             {7, 1.f, 1.f},
             {9, 3.f, 2.f},
             {10, 5.f, 4.f},
             {8, 0.f, std::nullopt},
             {0, 10.f, std::nullopt},   // pass, coins, no crash, no nitro: nothing to set
             {11, 10.f, std::nullopt},
         }) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", best " + std::to_string(c.best));
        std::string why;
        // Exact comparison works because the expected values are whole or half numbers, which a
        // float holds exactly.
        EXPECT_EQ(MissionTargets::target(c.type, c.best, why), c.expected) << why;
    }
}

// The solver proves these by a ride of their own; a wrong number would prove another mission.
TEST(MissionTargets, TheTypesWithoutAValueAreTheGamesOwn) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    CT_Mission mission;
    mission.init();
    EXPECT_EQ(mission.destribe[MissionTargets::ALL_COINS], "All Coins Picked.");
    EXPECT_EQ(mission.destribe[MissionTargets::NO_CRASH], "No Crash.");
    EXPECT_EQ(mission.destribe[MissionTargets::NO_NITRO], "No Nitro Used.");
    for (int type : {MissionTargets::ALL_COINS, MissionTargets::NO_CRASH, MissionTargets::NO_NITRO}) {
        EXPECT_FALSE(MissionTargets::goalOf(type)) << "type " << type << " has no value to search for";
    }
}

TEST(MissionTargets, ARecordIsRewrittenInPlace) {
    // Each record is three pairs of type and value. The last has spaces around it and no closing
    // |, and a rewrite must leave both as they are.
    std::string text = "0;0;2;50;4;0|\n0;0;5;4;10;1|\n 0;0;1;0;4;0 \n";
    std::string error;
    // Indices start at 0, so this is the second record. Its text grows as 4 becomes 2.5, and whole
    // values are written without a decimal point.
    ASSERT_TRUE(MissionTargets::setRecord(text, 1, {{{0, 0}, {5, 2.5f}, {10, 2}}}, error)) << error;
    EXPECT_EQ(text, "0;0;2;50;4;0|\n0;0;5;2.5;10;2|\n 0;0;1;0;4;0 \n");
    ASSERT_TRUE(MissionTargets::setRecord(text, 2, {{{0, 0}, {2, 31}, {4, 0}}}, error)) << error;
    EXPECT_EQ(text, "0;0;2;50;4;0|\n0;0;5;2.5;10;2|\n 0;0;2;31;4;0 \n");
    EXPECT_FALSE(MissionTargets::setRecord(text, 3, {}, error));
    EXPECT_NE(error.find("no record 3"), std::string::npos) << error;
}

}  // namespace

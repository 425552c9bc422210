// The solver's stored tracks ride their levels to the goal on this build, without a crash
// (each race stops at the first): the solutions (content/solutions/motorB_S.inputs) and the
// rides that mission targets were set from (motorB_S.mN.inputs), which must also meet their
// mission. A track is refused when the ride's data changed since it was recorded, and fails
// to reach the goal when the ride's code did: either way the solver must be run again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "MissionTargets.h"
#include "SolverRace.h"
#include "core/MissionFile.h"
#include "core/AdjustData.h"
#include "engine/app/FramePacer.h"
#include "engine/resources/Resources.h"
#include "replay/InputTrack.h"

namespace {
namespace fs = std::filesystem;

struct Solution {
    fs::path file;
    int big = 0, small = 0;
    int mission = 0;   ///< 1..3: the track shows that mission's target met; 0: the level's solution
};

constexpr int kLongestRide = 300 * 50;   // ticks: five minutes of race

std::vector<Solution> storedSolutions() {
    std::vector<Solution> out;
    const fs::path folder = fs::path(RF_SOURCE_DIR) / "content" / "solutions";
    if (!fs::is_directory(folder)) return out;
    const std::regex name(R"(motor([0-3])_([0-9]|1[0-5])(\.m([1-3]))?\.inputs)");
    for (const auto& e : fs::directory_iterator(folder)) {
        std::smatch m;
        std::string leaf = e.path().filename().string();
        if (e.path().extension() != ".inputs") continue;
        EXPECT_TRUE(std::regex_match(leaf, m, name)) << e.path() << ": named motorB_S.inputs or motorB_S.mN.inputs";
        if (m.empty()) continue;
        out.push_back({e.path(), std::stoi(m[1]), std::stoi(m[2]), m[4].matched ? std::stoi(m[4]) : 0});
    }
    std::sort(out.begin(), out.end(), [](const Solution& a, const Solution& b) { return a.file < b.file; });
    return out;
}

// A track rides the race it recorded only on the kind of build that recorded it (CPU and
// floating-point mode: Bullet's arm64 build fuses multiplies and adds). The stored tracks are
// recorded on x86-64; on another build they are left out, and `skipped` says so.
std::vector<Solution> forThisBuild(const std::vector<Solution>& all, std::string& skipped) {
    std::vector<Solution> out;
    std::string other;
    size_t left = 0;
    for (const Solution& s : all) {
        InputTrack t;
        std::string error;
        // One that cannot be read stays in, so the test says what is wrong with it.
        if (InputTrack::load(s.file, t, error) && (t.arch != InputTrack::buildArch() || t.floatMode != InputTrack::buildFloatMode())) {
            ++left;
            other = t.arch + " " + t.floatMode;
            continue;
        }
        out.push_back(s);
    }
    if (left)
        skipped = std::to_string(left) + " of " + std::to_string(all.size()) + " stored tracks are for another build (" + other +
                  "; this is " + InputTrack::buildArch() + " " + InputTrack::buildFloatMode() +
                  "), on which they ride other races: not replayed here";
    return out;
}

std::string rerun(const Solution& s) {
    return "run the solver again and commit its track: rf_solver --level " + std::to_string(s.big) + "-" +
           std::to_string(s.small) + " (built with the content tests)";
}

// Stars per level: a mission counts when one of the level's stored tracks meets it.
using LevelStars = std::map<std::pair<int, int>, std::array<bool, 3>>;

// The stars that open each big map, and its later small maps, can be earned on the levels open
// before them. On the build the tracks are recorded on every level must have one; on another
// build (whose tracks are left out) it is checked as far as every earlier level has a track.
void expectEveryOpeningCanBeEarned(const LevelStars& stars, bool everyLevelRecorded) {
    AdjustData::init();
    int earned = 0;
    std::string short_;   // levels whose tracks show fewer than three missions, with their stars
    auto starsOf = [&](int big, int from, int to, std::string& missing) {
        int n = 0;
        for (int s = from; s <= to; ++s) {
            const std::string level = std::to_string(big) + "-" + std::to_string(s);
            auto it = stars.find({big, s});
            if (it == stars.end()) {
                missing.append(" ").append(level);
                continue;
            }
            const int k = static_cast<int>(std::count(it->second.begin(), it->second.end(), true));
            if (k < 3) short_.append(" ").append(level).append(":").append(std::to_string(k));
            n += k;
        }
        return n;
    };
    for (int big = 0; big < AdjustData::BIG_MAP_COUNT; ++big) {
        const int lock = AdjustData::mapLockStar[static_cast<size_t>(big)];
        // Big map 0 opens with ten small maps, the others with five; the rest come five at a time.
        const std::vector<std::array<int, 3>> groups =
            big == 0 ? std::vector<std::array<int, 3>>{{0, 9, 0}, {10, 14, lock + 20}}
                     : std::vector<std::array<int, 3>>{{0, 4, lock}, {5, 9, lock + 10}, {10, 14, lock + 20}};
        for (const auto& [from, to, need] : groups) {
            std::string missing;
            EXPECT_GE(earned, need) << "big map " << big << ", small maps " << from << "-" << to << " open at " << need
                                    << " stars; the levels before them give " << earned
                                    << " (fewer than three stars shown on" << short_ << ")";
            earned += starsOf(big, from, to, missing);
            if (missing.empty()) continue;
            if (everyLevelRecorded) {
                ADD_FAILURE() << "no stored track for" << missing << ": the solver must prove every level";
                continue;
            }
            std::printf("[ stars    ] %d stars up to big map %d; no stored track for%s on this build, so later "
                        "openings are not checked\n", earned, big, missing.c_str());
            return;
        }
    }
    std::printf("[ stars    ] the stored tracks earn %d stars\n", earned);
}

TEST(Solutions, EveryStoredTrackRidesItsLevelToTheGoalAndMeetsItsMission) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    std::string skipped;
    std::vector<Solution> solutions = forThisBuild(storedSolutions(), skipped);
    // Levels get their tracks as the solver proves them; until the first one there is nothing
    // to replay, and the skip says so in every run.
    if (solutions.empty()) GTEST_SKIP() << (skipped.empty() ? "no solutions stored in content/solutions yet" : skipped);
    if (!skipped.empty()) std::printf("%s\n", skipped.c_str());
    LevelStars stars;
    for (const Solution& s : solutions) {
        SCOPED_TRACE(s.file.filename().string());
        SolverRace race;
        std::string error;
        if (!race.open(s.big, s.small, RF_VERSION, s.file.string(), error)) {
            ADD_FAILURE() << error << "\nThe level or the motorcycle changed since the track was recorded: " << rerun(s);
            continue;
        }
        RolloutOutcome r = race.finish(race.readyTick() + kLongestRide);
        EXPECT_TRUE(r.finished()) << s.file.filename().string() << " no longer reaches the goal (" << r.describe()
                                  << "); the ride's code changed since it was recorded: " << rerun(s);
        if (s.small < AdjustData::SMALL_MAP_COUNT) {   // the teaching level earns no stars
            auto& met = stars[{s.big, s.small}];
            for (size_t m = 0; m < met.size(); ++m) met[m] = met[m] || (r.finished() && race.report().missions[m]);
        }
        // A mission's target was set from this ride: the game's own scoring must grant it.
        if (s.mission && r.finished()) {
            EXPECT_TRUE(race.report().missions[static_cast<size_t>(s.mission - 1)])
                << "mission " << s.mission << " is not met (" << race.report().toJson()
                << "): its target in assets/Mission/mission.txt was changed, or " << rerun(s);
        }
    }
    expectEveryOpeningCanBeEarned(stars, skipped.empty());
}

// The port is where a player learns that stunts pay: on every level a stored ride flies one
// jump past the 2 s that air time needs to count (and so earns nitro), and every mission that
// asks for a stunt (air, nitro or flips) has the ride its target was set from, which shows that
// stunt. The table of every ride's flips, air and nitro is printed for the level designer.
TEST(Solutions, EveryPortLevelHasARideThatFliesPastTwoSecondsAndStuntMissionsHaveTheirRides) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    constexpr int kPort = 0, kLevels = 15;
    struct Shown {
        float air = 0.f, nitro = 0.f;
        int front = 0, back = 0;
    };
    std::array<Shown, kLevels> best{};
    std::array<std::array<bool, 3>, kLevels> hasTrack{};
    std::map<int, std::string> rows;   // by level, each level's tracks in file order
    std::string skipped;
    const std::vector<Solution> solutions = forThisBuild(storedSolutions(), skipped);
    if (solutions.empty()) GTEST_SKIP() << skipped;
    for (const Solution& s : solutions) {
        if (s.big != kPort || s.small >= kLevels) continue;
        SolverRace race;
        std::string error;
        ASSERT_TRUE(race.open(s.big, s.small, RF_VERSION, s.file.string(), error)) << error << "\n" << rerun(s);
        RolloutOutcome r = race.finish(race.readyTick() + kLongestRide);
        ASSERT_TRUE(r.finished()) << s.file.filename().string() << ": " << r.describe() << "\n" << rerun(s);
        const RaceReport rep = race.report();
        char track[16] = "solution";
        if (s.mission) std::snprintf(track, sizeof track, "m%d", s.mission);
        char row[128];
        std::snprintf(row, sizeof row, "0-%-4d %-12s %5d %4d %6.2f %8.2f\n", s.small, track, rep.frontFlips,
                      rep.backFlips, static_cast<double>(rep.airTime), static_cast<double>(rep.nitroUsed));
        rows[s.small] += row;
        Shown& b = best[static_cast<size_t>(s.small)];
        b.air = std::max(b.air, rep.airTime);
        b.nitro = std::max(b.nitro, rep.nitroUsed);
        b.front = std::max(b.front, rep.frontFlips);
        b.back = std::max(b.back, rep.backFlips);
        if (s.mission) hasTrack[static_cast<size_t>(s.small)][static_cast<size_t>(s.mission - 1)] = true;
    }
    std::cout << "level  track        front back  air s  nitro s\n";
    for (const auto& [small, text] : rows) std::cout << text;
    for (int small = 0; small < kLevels; ++small) {
        SCOPED_TRACE("level 0-" + std::to_string(small));
        const Shown& b = best[static_cast<size_t>(small)];
        // Air counts only for a jump past 2 s, so any air time at all is such a jump.
        EXPECT_GT(b.air, 2.f) << "no stored ride of the level flies a jump past 2 s";
        MissionFile::Record rec{};
        std::string error;
        ASSERT_TRUE(MissionFile::read(MissionFile::recordIndex(kPort, small), rec, &error)) << error;
        for (size_t m = 0; m < rec.size(); ++m) {
            const int type = static_cast<int>(rec[m][0]);
            auto goal = MissionTargets::goalOf(type);
            if (!goal || *goal == LevelSolver::Goal::FinishTime) continue;
            EXPECT_TRUE(hasTrack[static_cast<size_t>(small)][m])
                << "mission " << m + 1 << " (type " << type << ") asks for a stunt but no ride shows its target";
            if (type == 7 || type == 8) {
                EXPECT_GT(b.back, 0) << "a back-flip mission with no back flip shown";
            } else if (type == 9 || type == 10) {
                EXPECT_GT(b.front, 0) << "a front-flip mission with no front flip shown";
            } else if (type == 3) {
                EXPECT_GT(b.nitro, 0.f) << "a nitro mission with no nitro burnt";
            }
        }
    }
}

// The ride never depends on the frame rate: each level's solution reaches the goal at a slow
// phone's 30 frames a second and a fast display's 144 (the table of every rate is below).
class SolutionsAtFrameRate : public ::testing::TestWithParam<int> {};

TEST_P(SolutionsAtFrameRate, EveryLevelsSolutionReachesTheGoal) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    const int fps = GetParam();
    std::string skipped;
    const std::vector<Solution> solutions = forThisBuild(storedSolutions(), skipped);
    if (solutions.empty()) GTEST_SKIP() << skipped;
    for (const Solution& s : solutions) {
        if (s.mission) continue;
        SCOPED_TRACE(s.file.filename().string() + " at " + std::to_string(fps) + " fps");
        SolverRace race;
        std::string error;
        ASSERT_TRUE(race.open(s.big, s.small, RF_VERSION, s.file.string(), error, fps)) << error;
        RolloutOutcome r = race.finish(race.readyTick() + kLongestRide);
        EXPECT_TRUE(r.finished()) << r.describe();
    }
}
INSTANTIATE_TEST_SUITE_P(Fps, SolutionsAtFrameRate, ::testing::Values(30, 144));

// A track rides the same race, to the last number of its report, at every frame rate: a plain
// level, and one whose ride goes through a fan's wind past its spinning blade.
TEST(Solutions, OneTrackGivesTheSameReportAtEveryFrameRate) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    for (const auto& [big, small] : {std::pair{0, 10}, std::pair{2, 7}}) {
        const fs::path file = fs::path(RF_SOURCE_DIR) / "content" / "solutions" /
                              ("motor" + std::to_string(big) + "_" + std::to_string(small) + ".inputs");
        SCOPED_TRACE(file.filename().string());
        std::string skipped;
        if (forThisBuild({Solution{file, big, small, 0}}, skipped).empty()) GTEST_SKIP() << skipped;
        std::string first;
        for (int fps : {50, 30, 60, 90, 144}) {
            SCOPED_TRACE(std::to_string(fps) + " fps");
            SolverRace race;
            std::string error;
            ASSERT_TRUE(race.open(big, small, RF_VERSION, file.string(), error, fps)) << error;
            RolloutOutcome r = race.finish(race.readyTick() + kLongestRide);
            ASSERT_TRUE(r.finished()) << r.describe();
            const std::string report = race.report().toJson();
            if (first.empty()) first = report;
            EXPECT_EQ(report, first);
        }
    }
}

// A window paces its frames on real time: frames of uneven length, sleeps or none, ride the
// same race as fixed frames. The pacer runs on a clock of its own here, each frame's work
// taking a varying 1 to 24 ms, with a limit of 60 frames a second and with none.
TEST(Solutions, PacedFramesRideTheSameRaceAsFixedOnes) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    const fs::path file = fs::path(RF_SOURCE_DIR) / "content" / "solutions" / "motor0_10.inputs";
    auto ride = [&](int limit) {
        SolverRace race;
        double now = 0.0, started = 0.0;
        unsigned work = 7;
        eng::FramePacer pacer({[&] { return now; }, [&](double s) { now += s; }});
        if (limit >= 0) {
            pacer.lockLimit(limit);
            // The frame's length is the time since the last one started; this one's work and
            // the pacer's sleep after it make the next one's.
            race.frameLength = [&] {
                const float dt = static_cast<float>(now - started);
                started = now;
                work = work * 1103515245u + 12345u;
                now += 0.001 + 0.023 * ((work >> 16) % 1000) / 1000.0;
                pacer.frameShown(0.0);
                return dt;
            };
        }
        std::string error;
        EXPECT_TRUE(race.open(0, 10, RF_VERSION, file.string(), error)) << error;
        RolloutOutcome r = race.finish(race.readyTick() + kLongestRide);
        EXPECT_TRUE(r.finished()) << r.describe();
        if (limit > 0) {
            EXPECT_GT(pacer.sleptSeconds(), 1.0);   // the fast frames were held back
        }
        return race.report().toJson();
    };
    const std::string fixed = ride(-1);
    EXPECT_EQ(ride(60), fixed);
    EXPECT_EQ(ride(0), fixed);
}

// The command line a player or a script uses to watch a solution reports the finish.
TEST(Solutions, TheGameBinaryReportsAStoredTrackFinished) {
    std::string skipped;
    std::vector<Solution> solutions = forThisBuild(storedSolutions(), skipped);
    auto first = std::find_if(solutions.begin(), solutions.end(), [](const Solution& s) { return s.mission == 0; });
    if (first == solutions.end()) GTEST_SKIP() << (skipped.empty() ? "no solutions stored in content/solutions yet" : skipped);
    const Solution& s = *first;
    const fs::path save = fs::temp_directory_path() / ("rf_solution_save_" + std::to_string(::getpid()));
    const std::string cmd = std::string(RF_RUN) + RF_GAME_BINARY + " --headless --level " + std::to_string(s.big) + "-" +
                            std::to_string(s.small) + " --inputs " + s.file.string() + " --report json --save-dir " +
                            save.string() + " 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        EXPECT_EQ(::pclose(p), 0) << out;
    }
    fs::remove_all(save);
    const size_t brace = out.find('{');
    ASSERT_NE(brace, std::string::npos) << out;
    auto json = nlohmann::json::parse(out.substr(brace), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << out;
    EXPECT_TRUE(json["finished"].get<bool>()) << out << "\n" << rerun(s);
    EXPECT_EQ(json["level"], std::to_string(s.big) + "-" + std::to_string(s.small));
}

}  // namespace

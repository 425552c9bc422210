// rf_solver: finds an input track that rides a level to the goal with the headless race,
// stores it as content/solutions/motorB_S.inputs, sets the level's mission targets from the
// rides it has shown possible (storing each such ride as motorB_S.mN.inputs), and replays
// every stored track to prove it.
//
//   rf_solver --level 0-3 [--level 0-4 ...] [--seed 1] [--tries 1] [--jobs 8] [--budget 6000]
//             [--stunt-budget 600] [--max-seconds 240] [--root DIR] [--out DIR] [--no-missions]
//             [--furthest DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LevelSolver.h"
#include "MissionTargets.h"
#include "SolverArgs.h"
#include "SolverRace.h"
#include "core/MissionFile.h"
#include "replay/RaceReport.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "level/BuildScenes.h"

#ifndef RF_VERSION
#define RF_VERSION "0.0.0"
#endif

namespace {
namespace fs = std::filesystem;

constexpr float kLongestReplay = 600.f;   // s of race

void log(const std::string& level, const std::string& line) { std::cout << level << ": " << line << std::endl; }

std::string readFile(const fs::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    ok = static_cast<bool>(in);
    return ss.str();
}

// Replays a stored track from a fresh race, as the replay test and `ridgeflip --inputs` do.
struct Replayed {
    RolloutOutcome outcome;
    RaceReport report;
};
Replayed replay(int big, int small, const fs::path& file, std::string& error) {
    SolverRace race;
    if (!race.open(big, small, RF_VERSION, file.string(), error)) return {};
    RolloutOutcome o = race.finish(race.readyTick() + static_cast<int>(kLongestReplay / eng::Time::kFixedDelta));
    return {o, race.report()};
}

std::string trackName(int big, int small, int mission) {
    return BuildScenes::levelName(big, small) + (mission ? ".m" + std::to_string(mission) : "") + ".inputs";
}

// A ride that shows a mission without a value, when the solution does not and `solver` can
// find one: a finish that takes every coin of the level. None when the solution shows it
// already (or the mission is left to searchWithoutNitro), or when no ride was found; `how`
// says which.
std::optional<LevelSolver::Ride> proveValueless(LevelSolver& solver, int type, int budget, std::string& how) {
    const RolloutOutcome& solution = solver.solution().outcome;
    switch (type) {
    case MissionTargets::NO_CRASH:
        // A solver ride ends at its first crash, so every finish it keeps is one without.
        how = "the solution finishes without a crash";
        return std::nullopt;
    case MissionTargets::NO_NITRO:
        how = solution.nitroUsed == 0.f ? "the solution burns no nitro" : "searched without nitro taps";
        return std::nullopt;
    case MissionTargets::ALL_COINS: {
        if (solution.levelCoins > 0 && solution.coins == solution.levelCoins) {
            how = "the solution takes every coin";
            return std::nullopt;
        }
        LevelSolver::Ride best = solver.improve(LevelSolver::Goal::Coins, budget);
        how = "most coins on a finish: " + best.outcome.describe();
        if (best.outcome.levelCoins > 0 && best.outcome.coins == best.outcome.levelCoins) return best;
        how += " (not every coin)";
        return std::nullopt;
    }
    default: how = "nothing to search for"; return std::nullopt;
    }
}

// A finish without a single nitro tap, searched afresh. The process holds one race at a time,
// so this runs once the level's first search is closed.
bool searchWithoutNitro(LevelSolver::Settings s, InputTrack& out, std::string& how) {
    s.nitro = false;
    LevelSolver calm(s);
    if (!calm.open(how)) return false;
    if (!calm.solve()) {
        how = "no finish without nitro; furthest: " + calm.solution().outcome.describe();
        return false;
    }
    how = "finished without nitro: " + calm.solution().outcome.describe();
    return calm.track(calm.solution().plan, out, how);
}

// Solves one level and sets its mission targets in `record`: stores the solution and, for
// each mission with a target, the ride that shows it (motorB_S.mN.inputs), each replayed from
// its file. False when the level is not solved.
bool solveLevel(const SolverArgs& a, int big, int small, MissionFile::Record* record, std::vector<fs::path>& stored) {
    const std::string name = std::to_string(big) + "-" + std::to_string(small);
    auto t0 = std::chrono::steady_clock::now();
    // What an earlier run stored for the level is stale now, solved again or not.
    for (int m = 0; m <= 3; ++m) fs::remove(a.out / trackName(big, small, m));
    LevelSolver::Settings s;
    s.big = big;
    s.small = small;
    s.seed = a.seed;
    s.jobs = a.jobs;
    s.batch = 2 * a.jobs;
    s.budget = a.budget;
    s.maxSeconds = a.maxSeconds;
    s.gameVersion = RF_VERSION;
    s.log = [&](const std::string& line) { log(name, line); };
    std::vector<std::pair<int, InputTrack>> tracks;   // mission (0: the solution), track
    std::vector<int> calmMissions;   // "no nitro" missions the solution does not show
    std::string error;
    for (int attempt = 1;; ++attempt) {
        s.seed = a.seed + static_cast<unsigned>(attempt - 1);
        LevelSolver solver(s);
        if (!solver.open(error)) {
            log(name, "cannot race: " + error);
            return false;
        }
        InputTrack track;
        if (!solver.solve()) {
            log(name, "NOT SOLVED with seed " + std::to_string(s.seed) + " after " + std::to_string(solver.rides()) +
                          " rides; furthest: " + solver.solution().outcome.describe());
            std::cout << solver.solution().plan.describe();
            if (attempt < a.tries) continue;
            if (!a.furthest.empty() && solver.track(solver.solution().plan, track, error)) {
                fs::create_directories(a.furthest);
                fs::path file = a.furthest / (BuildScenes::levelName(big, small) + ".furthest.inputs");
                if (track.save(file, error)) log(name, "furthest ride stored in " + file.string());
            }
            return false;
        }
        log(name, "solved with seed " + std::to_string(s.seed) + " after " + std::to_string(solver.rides()) +
                      " rides: " + solver.solution().outcome.describe());
        std::cout << solver.solution().plan.describe();
        if (!solver.track(solver.solution().plan, track, error)) {
            log(name, "cannot make the track: " + error);
            return false;
        }
        tracks.emplace_back(0, track);
        for (size_t m = 0; record && m < record->size(); ++m) {
            const int type = static_cast<int>((*record)[m][0]);
            auto goal = MissionTargets::goalOf(type);
            if (!goal) {
                // A mission without a value keeps its record; it gets a track of its own only
                // when the solution does not show it.
                std::optional<LevelSolver::Ride> shown = proveValueless(solver, type, a.stuntBudget, error);
                log(name, "mission " + std::to_string(m + 1) + " (type " + std::to_string(type) + "): " + error);
                if (type == MissionTargets::NO_NITRO && solver.solution().outcome.nitroUsed > 0.f)
                    calmMissions.push_back(static_cast<int>(m + 1));
                if (shown && solver.track(shown->plan, track, error)) tracks.emplace_back(static_cast<int>(m + 1), track);
                continue;
            }
            LevelSolver::Ride shown = solver.improve(*goal, a.stuntBudget);
            std::string why;
            auto target = MissionTargets::target(type, MissionTargets::shown(*goal, shown.outcome), why);
            log(name, "mission " + std::to_string(m + 1) + " (type " + std::to_string(type) + "): " + why +
                          (target ? "" : "; value kept at " + MissionTargets::number((*record)[m][1])));
            if (!target) continue;
            if (!solver.track(shown.plan, track, error)) {
                log(name, "cannot make the track of mission " + std::to_string(m + 1) + ": " + error);
                continue;
            }
            (*record)[m][1] = *target;
            tracks.emplace_back(static_cast<int>(m + 1), track);
        }
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        char buf[96];
        std::snprintf(buf, sizeof buf, "%d rides in %.1f s (%.1f rides/s)", solver.rides(), secs, solver.rides() / secs);
        log(name, buf);
        break;
    }
    for (int m : calmMissions) {
        InputTrack track;
        bool found = searchWithoutNitro(s, track, error);
        log(name, "mission " + std::to_string(m) + ": " + error);
        if (found) tracks.emplace_back(m, track);
    }
    fs::create_directories(a.out);
    for (const auto& [mission, track] : tracks) {
        fs::path file = a.out / trackName(big, small, mission);
        if (!track.save(file, error)) {
            log(name, error);
            return false;
        }
        stored.push_back(file);
    }
    return true;
}

// Replays every stored track of a level once the mission file holds its new targets: the
// solution must reach the goal, a mission's track must also fulfil its mission.
bool checkLevel(int big, int small, const std::vector<fs::path>& files) {
    const std::string name = std::to_string(big) + "-" + std::to_string(small);
    bool ok = true;
    for (const fs::path& file : files) {
        std::string error;
        Replayed r = replay(big, small, file, error);
        const std::string leaf = file.filename().string();
        int mission = leaf.find(".m") != std::string::npos ? leaf[leaf.find(".m") + 2] - '0' : 0;
        bool met = r.outcome.finished() && (mission == 0 || r.report.missions[static_cast<size_t>(mission - 1)]);
        log(name, (met ? "replayed " : "REPLAY FAILED ") + leaf + ": " + (error.empty() ? r.outcome.describe() : error) +
                      (mission && !met ? " (mission not met)" : ""));
        ok = ok && met;
    }
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    SolverArgs a;
    a.root = RF_SOURCE_DIR;
    std::string error;
    if (!SolverArgs::parse(std::vector<std::string>(argv + 1, argv + argc), a, error)) {
        std::cerr << "rf_solver: " << error << "\n" << SolverArgs::usage();
        return 2;
    }
    if (a.jobs <= 0) a.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
    eng::Resources::setRoot(a.root / "assets");
    const fs::path missionFile = a.root / "assets" / "Mission" / "mission.txt";
    bool ok = true;
    std::string missionText = readFile(missionFile, ok);
    std::vector<std::string> faults;
    std::vector<MissionFile::Record> records = MissionFile::parse(missionText, faults);
    if (!ok || !faults.empty()) {
        std::cerr << "rf_solver: " << missionFile.string() << ": " << (ok ? faults.front() : "cannot be read") << "\n";
        return 1;
    }
    int unsolved = 0, failed = 0;
    for (auto [big, small] : a.levels) {
        const int index = MissionFile::recordIndex(big, small);
        MissionFile::Record* record =
            a.missions && index < static_cast<int>(records.size()) ? &records[static_cast<size_t>(index)] : nullptr;
        std::vector<fs::path> stored;
        if (!solveLevel(a, big, small, record, stored)) {
            ++unsolved;
            continue;
        }
        if (record) {
            if (!MissionTargets::setRecord(missionText, index, *record, error)) {
                std::cerr << "rf_solver: " << missionFile.string() << ": " << error << "\n";
                return 1;
            }
            std::ofstream out(missionFile, std::ios::binary | std::ios::trunc);
            out << missionText;
            if (!out) {
                std::cerr << "rf_solver: " << missionFile.string() << ": cannot write\n";
                return 1;
            }
        }
        if (!checkLevel(big, small, stored)) ++failed;
    }
    if (failed) std::cout << failed << " levels with tracks that do not replay as they rode\n";
    if (unsolved) std::cout << unsolved << " of " << a.levels.size() << " levels not solved\n";
    return unsolved || failed ? 1 : 0;
}

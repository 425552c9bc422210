// Headless race speed: simulated seconds per CPU second for a race of up to 60 s of game time
// through the real race scene (the level built by the level builder, loading included):
// - BM_HeadlessRace60s: level 0-0 ridden by the built-in rider, which crashes there and
//   continues from its checkpoints until it runs out of free continues (every continue reloads
//   the rider and the motorcycle, as the game does; the rider's own ground rays count too);
// - BM_RecordedRace60s: the first 60 s of level 0-7 played from its stored solution, a race
//   ridden without a crash, lift included;
// - BM_RecordedRace60sRecorded: the same with the run recorder in the race scene (poses every
//   other step, the run and its best-run file written at the goal): compared with the one
//   above it gives what recording a race costs (the target is at most 2 %). Run the two
//   interleaved, or the one run second pays for the first's heap:
//     bench_race --benchmark_filter=Recorded --benchmark_repetitions=9
//                --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "HeadlessRace.h"
#include "replay/RaceRunner.h"
#include "replay/RunRecorder.h"

namespace {

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void rideRaces(benchmark::State& state, const RaceRunner::Config& config, bool recorded = false) {
    double simulated = 0.0, cpu = 0.0;
    for (auto _ : state) {
        eng::Application app;
        std::string error;
        auto runtime = startHeadlessGame(app, error);
        if (!runtime) {
            state.SkipWithError(error.c_str());
            return;
        }
        const std::filesystem::path saves = std::filesystem::temp_directory_path() / "rf_bench_runs";
        if (recorded) RunRecorder::install(saves, RF_VERSION);
        RaceRunner runner;
        double t0 = cpuSeconds();
        if (!runner.start(app, config, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app.run();
        cpu += cpuSeconds() - t0;
        simulated += runner.report().simTime;
        eng::SceneManager::instance().resetForTests();
        std::filesystem::remove_all(saves);
    }
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = cpu > 0.0 ? simulated / cpu : 0.0;
}

void BM_HeadlessRace60s(benchmark::State& state) {
    RaceRunner::Config c;
    c.maxTime = 60.f;
    c.gameVersion = RF_VERSION;
    rideRaces(state, c);
}
BENCHMARK(BM_HeadlessRace60s)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first 60 s of level 0-7 from its stored solution.
RaceRunner::Config levelSevenSolved() {
    RaceRunner::Config c;
    c.smallMap = 7;
    c.inputsFile = std::string(RF_SOURCE_DIR) + "/content/solutions/motor0_7.inputs";
    c.maxTime = 60.f;
    c.gameVersion = RF_VERSION;
    return c;
}

void BM_RecordedRace60s(benchmark::State& state) { rideRaces(state, levelSevenSolved()); }
BENCHMARK(BM_RecordedRace60s)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecordedRace60sRecorded(benchmark::State& state) { rideRaces(state, levelSevenSolved(), true); }
BENCHMARK(BM_RecordedRace60sRecorded)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// Headless race speed: simulated seconds per CPU second for a race of up to 60 s of game time
// through the real race scene (level 0-0 built by the level builder, the built-in rider).
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "replay/RaceRunner.h"

namespace {

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void BM_HeadlessRace60s(benchmark::State& state) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    double simulated = 0.0, cpu = 0.0;
    for (auto _ : state) {
        eng::SceneManager::instance().resetForTests();
        eng::Time::resetForTests();
        eng::Layers::resetForTests();
        eng::Application app;
        eng::Options o;
        o.headless = true;
        std::string error;
        auto runtime = eng::Runtime::start(app, o, &error);
        if (!runtime) {
            state.SkipWithError(error.c_str());
            return;
        }
        RaceScene::registerScenes();
        RaceRunner runner;
        RaceRunner::Config c;
        c.maxTime = 60.f;
        c.gameVersion = "bench";
        double t0 = cpuSeconds();
        if (!runner.start(app, c, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app.run();
        cpu += cpuSeconds() - t0;
        simulated += runner.report().simTime;
        eng::SceneManager::instance().resetForTests();
    }
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = cpu > 0.0 ? simulated / cpu : 0.0;
}
BENCHMARK(BM_HeadlessRace60s)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

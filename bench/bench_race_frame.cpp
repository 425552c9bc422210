// Frame cost of a real race at 800x480: the built-in rider rides level 0-1 for 10 s of game
// time at 60 frames a second. Reported: the whole frame with GL drawing (Mesa llvmpipe when
// there is no GPU), the same frames with the null renderer (the CPU work outside drawing), the
// process's peak memory, and at the end of the drawn ride its anonymous memory (heaps, the
// driver's textures and compiled shaders) apart from its file-backed pages (mostly the code of
// the driver and its LLVM, which no change of ours can shrink).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "level/LightingHooks.h"
#include "replay/RaceRunner.h"

namespace {

constexpr int kFrames = 600;

struct Resident {
    double anonMB = 0, fileMB = 0;
};

Resident resident() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "RssAnon:" && status >> kb) r.anonMB = kb / 1024.0;
        else if (key == "RssFile:" && status >> kb) r.fileMB = kb / 1024.0;
    }
    return r;
}

// Milliseconds per frame of a ride of kFrames frames after the countdown; `drawn` gets the
// last frame's draw calls and triangles, `memory` what is resident at the end.
double rideFrames(bool headless, std::string& error, eng::RenderStats* drawn = nullptr, Resident* memory = nullptr) {
    eng::SceneManager::instance().resetForTests();
    eng::Time::resetForTests();
    eng::Layers::resetForTests();
    eng::Application app;
    eng::Options o;
    o.headless = headless;
    o.screenshotFile = "unused";   // no vsync
    auto runtime = eng::Runtime::start(app, o, &error);
    if (!runtime) return -1.0;
    RaceScene::registerScenes();
    RaceRunner runner;
    RaceRunner::Config c;
    c.bigMap = 0;
    c.smallMap = 1;
    c.frameRate = 60;
    c.gameVersion = "bench";
    if (!runner.start(app, c, error)) return -1.0;
    for (int i = 0; i < 240; ++i) app.frame(1.f / 60.f);   // load and count down
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) app.frame(1.f / 60.f);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (drawn) *drawn = runtime->renderer().stats();
    if (memory) *memory = resident();
    eng::SceneManager::instance().resetForTests();
    return ms / kFrames;
}

void BM_RaceFrame800x480(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Resources::setRoot(RF_ASSET_DIR);
    installLightingHooks();
    double gl = 0, cpu = 0;
    eng::RenderStats drawn;
    Resident memory;
    for (auto _ : state) {
        std::string error;
        gl = rideFrames(false, error, &drawn, &memory);
        cpu = gl < 0 ? -1 : rideFrames(true, error);
        if (gl < 0 || cpu < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["frame_ms"] = gl;
    state.counters["outside_drawing_ms"] = cpu;
    state.counters["draw_calls"] = drawn.drawCalls;
    state.counters["triangles"] = static_cast<double>(drawn.triangles);
    state.counters["peak_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    state.counters["anon_MB"] = memory.anonMB;
    state.counters["file_MB"] = memory.fileMB;
}
BENCHMARK(BM_RaceFrame800x480)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

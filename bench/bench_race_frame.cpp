// Frame cost of a real race: the built-in rider rides level 0-1 for 10 s of game time at 60
// frames a second, as fast as it can be drawn, at 800x480 and 1280x720. Reported: the whole
// frame with GL drawing (Mesa llvmpipe when there is no GPU; two rasteriser threads unless
// LP_NUM_THREADS says otherwise) in wall time, frames a second and CPU time of all threads, the
// same frames with the null renderer (the CPU work outside drawing), the process's peak memory,
// and at the end of the drawn ride its anonymous memory (heaps, the driver's textures and
// compiled shaders) apart from its file-backed pages (mostly the code of the driver and its
// LLVM, which no change of ours can shrink). Then the same race played in real time for 10 s
// by a window paced at 60 frames a second: CPU seconds per second of play.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/app/FramePacer.h"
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

double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

struct Ride {
    double wallMs = -1, cpuMs = -1;   ///< per frame
    int frames = 0;
    eng::RenderStats drawn;
    Resident memory;
    double vsyncHonoured = -1;        ///< paced rides: what the pacer found
};

// A ride after the countdown: kFrames frames of 1/60 s, or with `pacedSeconds` that long in
// real time through the application's own loop, its window paced at 60 frames a second.
Ride ride(bool headless, glm::ivec2 size, std::string& error, double pacedSeconds = 0) {
    Ride r;
    eng::SceneManager::instance().resetForTests();
    eng::Time::resetForTests();
    eng::Layers::resetForTests();
    eng::Application app;
    eng::Options o;
    o.headless = headless;
    o.width = size.x;
    o.height = size.y;
    o.screenshotFile = "unused";   // no vsync
    o.fps = pacedSeconds > 0 ? 60 : 0;
    auto runtime = eng::Runtime::start(app, o, &error);
    if (!runtime) return r;
    RaceScene::registerScenes();
    RaceRunner runner;
    RaceRunner::Config c;
    c.bigMap = 0;
    c.smallMap = 1;
    c.frameRate = 60;
    c.gameVersion = "bench";
    if (!runner.start(app, c, error)) return r;
    for (int i = 0; i < 240; ++i) app.frame(1.f / 60.f);   // load and count down
    const double cpu0 = cpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    if (pacedSeconds > 0) {
        app.setFixedFrameRate(0);
        const long first = eng::Time::frameCount;
        app.afterFrame.push_back([&] {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() >= pacedSeconds) app.quit();
        });
        app.run();
        r.frames = static_cast<int>(eng::Time::frameCount - first);
        if (const eng::FramePacer* pacer = runtime->pacer()) r.vsyncHonoured = pacer->vsyncHonoured() ? 1 : 0;
    } else {
        for (int i = 0; i < kFrames; ++i) app.frame(1.f / 60.f);
        r.frames = kFrames;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.cpuMs = (cpuSeconds() - cpu0) * 1000.0 / r.frames;
    r.wallMs = ms / r.frames;
    r.drawn = runtime->renderer().stats();
    r.memory = resident();
    eng::SceneManager::instance().resetForTests();
    return r;
}

void prepare() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    eng::Resources::setRoot(RF_ASSET_DIR);
    installLightingHooks();
}

void raceFrame(benchmark::State& state, glm::ivec2 size) {
    prepare();
    Ride gl, cpu;
    for (auto _ : state) {
        std::string error;
        gl = ride(false, size, error);
        cpu = gl.frames ? ride(true, size, error) : Ride{};
        if (!gl.frames || !cpu.frames) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["frame_ms"] = gl.wallMs;
    state.counters["fps"] = 1000.0 / gl.wallMs;
    state.counters["frame_cpu_ms"] = gl.cpuMs;
    state.counters["outside_drawing_ms"] = cpu.wallMs;
    state.counters["draw_calls"] = gl.drawn.drawCalls;
    state.counters["triangles"] = static_cast<double>(gl.drawn.triangles);
    state.counters["peak_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    state.counters["anon_MB"] = gl.memory.anonMB;
    state.counters["file_MB"] = gl.memory.fileMB;
}

void BM_RaceFrame800x480(benchmark::State& state) { raceFrame(state, {800, 480}); }
BENCHMARK(BM_RaceFrame800x480)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RaceFrame1280x720(benchmark::State& state) { raceFrame(state, {1280, 720}); }
BENCHMARK(BM_RaceFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(1);

// Played in real time at 60 frames a second: what a player's machine spends on it.
void BM_PacedRace60fps800x480(benchmark::State& state) {
    prepare();
    Ride paced;
    for (auto _ : state) {
        std::string error;
        paced = ride(false, {800, 480}, error, 10.0);
        if (!paced.frames) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["fps"] = 1000.0 / paced.wallMs;
    state.counters["cpu_s_per_s"] = paced.cpuMs / paced.wallMs;
    state.counters["frame_cpu_ms"] = paced.cpuMs;
    state.counters["vsync_honoured"] = paced.vsyncHonoured;
}
BENCHMARK(BM_PacedRace60fps800x480)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

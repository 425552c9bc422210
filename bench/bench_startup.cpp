// Start-up: from nothing to the first frame of the menus drawn in an 800x480 window (SDL's
// offscreen driver when there is no display, Mesa llvmpipe on two threads unless LP_NUM_THREADS
// says otherwise): the window and its GL context, the renderer's programs, the menu scene with
// its garage, and that first frame with every program it uses compiled by the driver. Reported
// in wall and CPU time, with the parts: window and renderer, menu scene, first frame; and the
// time the process had been running when its first frame was shown (loading the program and
// its libraries included; the first run of a process, before any repetition).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ApplicationLevel.h"
#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/FontLibrary.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "level/LightingHooks.h"
#include "screens/menu/MenuScene.h"

namespace {

using clock_type = std::chrono::steady_clock;

double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

// Seconds since the process started (field 22 of /proc/self/stat, in clock ticks since boot).
double processAge() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field;) ++i;
    unsigned long long startTicks = 0;
    rest >> startTicks;
    std::ifstream uptime("/proc/uptime");
    double up = 0;
    uptime >> up;
    return up - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Parts {
    double windowMs = 0, sceneMs = 0, frameMs = 0, totalCpuMs = 0;
};

bool startToFirstFrame(Parts& p, std::string& error) {
    eng::SceneManager::instance().resetForTests();
    eng::Time::resetForTests();
    eng::Layers::resetForTests();
    const double cpu0 = cpuSeconds();
    auto t0 = clock_type::now();
    eng::Application app;
    eng::Options o;
    auto runtime = eng::Runtime::start(app, o, &error);
    if (!runtime) return false;
    auto t1 = clock_type::now();
    RaceScene::registerScenes();
    MenuScene::registerScenes();
    eng::SceneManager::instance().loadScene(ApplicationLevel::CHOOSE_LEVEL);
    app.frame(0.f);   // the scene is made at the end of this frame
    auto t2 = clock_type::now();
    app.frame(1.f / 60.f);
    auto t3 = clock_type::now();
    p.totalCpuMs = (cpuSeconds() - cpu0) * 1000.0;
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    p.windowMs = ms(t0, t1);
    p.sceneMs = ms(t1, t2);
    p.frameMs = ms(t2, t3);
    eng::SceneManager::instance().unloadAll();
    return true;
}

double firstProcessAge = -1;

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    Parts sum;
    for (auto _ : state) {
        std::string error;
        Parts p;
        if (!startToFirstFrame(p, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (firstProcessAge < 0) firstProcessAge = processAge();
        sum.windowMs += p.windowMs;
        sum.sceneMs += p.sceneMs;
        sum.frameMs += p.frameMs;
        sum.totalCpuMs += p.totalCpuMs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["window_renderer_ms"] = sum.windowMs / n;
    state.counters["menu_scene_ms"] = sum.sceneMs / n;
    state.counters["first_frame_ms"] = sum.frameMs / n;
    state.counters["total_ms"] = (sum.windowMs + sum.sceneMs + sum.frameMs) / n;
    state.counters["cpu_ms"] = sum.totalCpuMs / n;
    state.counters["process_age_at_first_frame_ms"] = firstProcessAge * 1000.0;
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    eng::Resources::setRoot(RF_ASSET_DIR);
    eng::FontLibrary::setFolders({std::string(RF_ASSET_DIR) + "/Font"});
    eng::PlayerPrefs prefs;   // in memory: a bench never writes a save
    eng::PlayerPrefs::setCurrent(&prefs);
    installLightingHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    eng::PlayerPrefs::setCurrent(nullptr);
    return 0;
}

// Peak memory of a race as a player's process has it: the game binary run as a child, one race
// per process, level 0-7 ridden from its stored solution to the goal, headless and drawn (a window
// at 800x480 on SDL's offscreen driver, every frame 1/60 s, drawn as fast as it can; Mesa
// llvmpipe on two rasteriser threads unless LP_NUM_THREADS says otherwise). Reported: the peak
// resident size from the kernel (wait4), and at the highest sample of /proc/PID/status taken
// every 20 ms its anonymous part (heaps: ours and the driver's textures, programs and buffers)
// apart from its file-backed part (mostly the code of the driver and its LLVM).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Peak {
    double peakMB = 0, anonMB = 0, fileMB = 0;
    bool ok = false;
};

Peak runRace(bool headless) {
    std::vector<std::string> args = {RF_GAME_BINARY, "--level", "0-7", "--inputs",
                                     std::string(RF_SOURCE_DIR) + "/content/solutions/motor0_7.inputs", "--report", "json"};
    if (headless) args.insert(args.begin() + 1, "--headless");
    else args.insert(args.end(), {"--fixed-frame", "60", "--fps", "0"});
    const pid_t child = fork();
    if (child == 0) {
        if (!headless) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            setenv("DISPLAY", ":0", 0);   // the game's display check; the offscreen driver ignores it
            setenv("LP_NUM_THREADS", "2", 0);
        }
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Peak p;
    if (child < 0) return p;
    const std::string status = "/proc/" + std::to_string(child) + "/status";
    double highest = 0;
    int wstatus = 0;
    rusage ru{};
    for (;;) {
        const pid_t done = wait4(child, &wstatus, WNOHANG, &ru);
        if (done == child) break;
        if (done < 0) return p;
        std::ifstream in(status);
        std::string key;
        double kb = 0, anon = 0, file = 0;
        while (in >> key) {
            if (key == "RssAnon:" && in >> kb) anon = kb / 1024.0;
            else if (key == "RssFile:" && in >> kb) file = kb / 1024.0;
        }
        if (anon + file > highest) {
            highest = anon + file;
            p.anonMB = anon;
            p.fileMB = file;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    p.peakMB = static_cast<double>(ru.ru_maxrss) / 1024.0;
    p.ok = WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
    return p;
}

void racePeak(benchmark::State& state, bool headless) {
    Peak p;
    for (auto _ : state) {
        p = runRace(headless);
        if (!p.ok) {
            state.SkipWithError("the race did not run to its end (see stderr)");
            return;
        }
    }
    state.counters["peak_MB"] = p.peakMB;
    state.counters["anon_MB"] = p.anonMB;
    state.counters["file_MB"] = p.fileMB;
}

void BM_HeadlessRacePeak(benchmark::State& state) { racePeak(state, true); }
BENCHMARK(BM_HeadlessRacePeak)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DrawnRacePeak800x480(benchmark::State& state) { racePeak(state, false); }
BENCHMARK(BM_DrawnRacePeak800x480)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

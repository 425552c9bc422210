// Soak: 1,000 restarts of a race in one process, as the death screen's retry does them (the
// level restarts inside the loaded race scene: the rider, the motorcycle and the dynamic part
// rebuilt, the static part kept), each after a second of riding. Memory must stay flat: the
// resident size is printed after the first restart and at the end, and the run fails when it
// grew by more than 10 %.
//   bench_soak_restarts [RESTARTS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "HeadlessRace.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "level/GlobalDefine.h"
#include "replay/RaceRunner.h"

namespace {

long residentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const int restarts = argc > 1 ? std::atoi(argv[1]) : 1000;
    eng::Application app;
    std::string error;
    auto runtime = startHeadlessGame(app, error);
    if (!runtime) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    RaceRunner runner;
    RaceRunner::Config config;
    config.maxTime = 1e9f;
    if (!runner.start(app, config, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const float dt = 1.f / RaceRunner::FRAME_RATE;
    auto ride = [&](int frames) {
        for (int i = 0; i < frames; ++i) app.frame(dt);
    };
    ride(RaceRunner::FRAME_RATE * 2);   // the menus' scene change and the race's count-down
    const long atStart = residentKilobytes();
    long afterFirst = 0;
    for (int n = 1; n <= restarts; ++n) {
        Controler* hub = Controler::inScene(eng::SceneManager::instance().active());
        CT_Game* game = hub ? hub->ct_game.get() : nullptr;
        if (!game) {
            std::fprintf(stderr, "restart %d: no race running\n", n);
            return 1;
        }
        GamingStorageData::reset();
        GameData::isRestartScene = GlobalDefine::OWN_SCENE;
        game->reset();
        game->init();
        eng::Resources::releaseUnused();
        ride(RaceRunner::FRAME_RATE);
        if (n == 1) afterFirst = residentKilobytes();
        if (n % 100 == 0) std::printf("restart %4d: resident %ld kB\n", n, residentKilobytes());
    }
    const long atEnd = residentKilobytes();
    std::printf("resident before the first restart %ld kB, after it %ld kB, after %d restarts %ld kB (%+.1f %%)\n", atStart,
                afterFirst, restarts, atEnd, 100.0 * static_cast<double>(atEnd - afterFirst) / static_cast<double>(afterFirst));
    return atEnd > afterFirst + afterFirst / 10 ? 1 : 0;
}

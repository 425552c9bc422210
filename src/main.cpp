// The game binary: command line → engine services → first scene → main loop.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/ApplicationLevel.h"
#include "core/RaceComponents.h"
#include "core/GameData.h"
#include "core/RaceScene.h"
#include "core/ShowRandom.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/FontLibrary.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/DataPaths.h"
#include "engine/runtime/Runtime.h"
#include "level/ContentValidator.h"
#include "level/LightingHooks.h"
#include "replay/Ghost.h"
#include "replay/RaceRunner.h"
#include "replay/ReplayViewer.h"
#include "replay/RunRecorder.h"
#include "vehicle/RideRandom.h"
#include "screens/menu/MenuScene.h"
#include "ui/ControlBindings.h"
#include "screens/menu/MenuScreenComponents.h"
#include "screens/race/RaceScreenComponents.h"

#ifndef RF_DEFAULT_ASSET_DIR
#define RF_DEFAULT_ASSET_DIR "assets"
#endif
#ifndef RF_VERSION
#define RF_VERSION "0.0.0"
#endif

namespace {

// The asset root: --data-dir, else the installed data beside the binary, else the source
// tree's assets (a build run in place).
std::filesystem::path assetRoot(const eng::Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (std::filesystem::path installed = eng::installedDataDir(); !installed.empty()) return installed;
    return RF_DEFAULT_ASSET_DIR;
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int validate() {
    eng::registerEngineComponents();
    registerRaceComponents();
    registerMenuScreenComponents();   // the screens' layouts are read too
    registerRaceScreenComponents();
    RaceScene::installLayers();
    std::vector<LevelProblem> problems = validateContent();
    for (const LevelProblem& p : problems) eng::logProblem(p.text());
    if (problems.empty()) {
        std::cout << "content ok\n";
        return 0;
    }
    eng::logProblem(std::to_string(problems.size()) + " problem" + (problems.size() == 1 ? "" : "s") + " found");
    return 1;
}

// The menus, or with --level straight into that race.
void startGame(const eng::Options& o) {
    if (!o.level) {
        eng::SceneManager::instance().loadScene(ApplicationLevel::CHOOSE_LEVEL);
        return;
    }
    auto [big, small] = *o.level;
    GameData::bigMapIndex = big;
    GameData::smallMapIndex = small;
    GameData::isTeach = big == 0 && small == 15;
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
}

// A simulated race keeps its progress in memory unless a save folder is named: a report, a
// test or a tool never writes into the player's own save.
std::filesystem::path saveDirectory(const eng::Options& o) {
    if (!o.saveDir.empty()) return o.saveDir;
    // Watching a replay changes no progress either.
    return o.simulated() || !o.replayFile.empty() ? std::filesystem::path() : eng::PlayerPrefs::defaultDirectory();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::Options& opts = eng::Options::current();
    std::string error;
    if (!eng::Options::parse(args, opts, error)) {
        eng::logProblem(error + " (see --help)");
        return 2;
    }
    if (opts.help) {
        std::cout << eng::Options::usage();
        return 0;
    }
    if (opts.version) {
        std::cout << "ridgeflip " << RF_VERSION << "\n";
        return 0;
    }

    std::filesystem::path root = assetRoot(opts);
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        eng::logProblem("asset folder \"" + root.string() + "\" not found (use --data-dir DIR)");
        return 1;
    }
    eng::Resources::setRoot(root);
    eng::FontLibrary::setFolders({root / "Font"});

    std::filesystem::path saveDir = saveDirectory(opts);
    if (saveDir.empty() && !opts.simulated() && opts.replayFile.empty()) {
        eng::logProblem("no save folder: set XDG_DATA_HOME or HOME, or pass --save-dir DIR");
        return 1;
    }
    std::unique_ptr<eng::PlayerPrefs> store =
        saveDir.empty() ? std::make_unique<eng::PlayerPrefs>() : std::make_unique<eng::PlayerPrefs>(saveDir);
    eng::PlayerPrefs& prefs = *store;
    eng::PlayerPrefs::setCurrent(&prefs);
    // Every race is recorded; a level's best run is kept beside the save (none for a simulated
    // race without --save-dir).
    RunRecorder::install(saveDir, RF_VERSION);
    Ghost::install();
    installLightingHooks();
    if (opts.printSave) {
        std::cout << prefs.dumpJson() << "\n";
        return 0;
    }

    if (opts.validateContent) return validate();

    if (opts.headless && !opts.level) {
        eng::logProblem("--headless needs --level B-S (for example --level 0-0)");
        return 2;
    }
    if (!opts.headless && opts.screenshotFile.empty() && !hasDisplay()) {
        eng::logProblem(std::string("no display found (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open.\n"
                                    "Simulate a race without a window instead:\n  ") +
                        argv[0] + " --headless --level 0-0 --autoplay --report json");
        return 1;
    }

    eng::Application app;
    if (opts.fixedFrame > 0)
        app.setFixedFrameRate(opts.fixedFrame);
    else if (!opts.screenshotFile.empty())
        app.setFixedFrameRate(60);  // the shot shows the same moment every run
    std::unique_ptr<eng::Runtime> runtime = eng::Runtime::start(app, opts, &error);
    if (!runtime) {
        eng::logProblem(error);
        return 1;
    }
    if (eng::Window* window = runtime->window()) {
        std::shared_ptr<eng::Texture> icon = eng::Texture::load("GUI/Icon/ridgeflip64", &error);
        if (!icon || !window->setIcon(*icon, &error)) eng::logProblem("window icon: " + error);
    }
    if (const std::filesystem::path config = eng::userConfigDir(); !config.empty()) {
        if (!ControlBindings::load(config / "ridgeflip" / ControlBindings::FILE_NAME, &error))
            std::cerr << "ridgeflip: " << error << "\n";
    }
    RideRandom::setRaceSeed(opts.seed);
    // A run that must show the same picture every time draws the same tips and smoke.
    if (opts.simulated() || !opts.screenshotFile.empty() || opts.fixedFrame > 0) ShowRandom::seed(opts.seed);
    RaceScene::registerScenes();
    MenuScene::registerScenes();

    int code = 0;
    RaceRunner runner;
    if (!opts.replayFile.empty()) {
        if (!ReplayViewer::watch(app, opts.replayFile, RF_VERSION, error, opts.level, ReplayViewer::Leave::Quit)) {
            eng::logProblem(error);
            return 1;
        }
    } else if (opts.simulated()) {
        if (!opts.level) opts.level = std::make_pair(0, 0);
        if (!runner.start(app, RaceRunner::Config::fromOptions(opts, RF_VERSION), error)) {
            eng::logProblem(error);
            return 1;
        }
        // A ride watched in a window plays in real time; physics steps stay fixed either way.
        if (!opts.headless && opts.screenshotFile.empty() && opts.fixedFrame == 0) app.setFixedFrameRate(0);
    } else {
        startGame(opts);
    }
    // The shot is taken at --at seconds of game time. Game time that stands still for 600
    // frames (a pause, a lesson waiting for its control) would never get there.
    bool shotTaken = false;
    float lastTime = -1.f;
    int stillFrames = 0;
    if (!opts.screenshotFile.empty()) {
        app.afterFrame.push_back([&] {
            const float now = eng::Time::time;
            stillFrames = now > lastTime ? 0 : stillFrames + 1;
            lastTime = std::max(lastTime, now);
            if (now + 1e-4f < opts.screenshotAt) {
                if (stillFrames < 600) return;
                std::ostringstream why;
                why << "--screenshot: game time stopped at " << now << " s, before --at " << opts.screenshotAt
                    << " (the game is paused or waits for input)";
                eng::logProblem(why.str());
                app.quit(1);
                return;
            }
            std::string why;
            shotTaken = true;
            if (!runtime->renderer().saveScreenshot(opts.screenshotFile, &why)) {
                eng::logProblem(opts.screenshotFile + ": " + why);
                app.quit(1);
            } else {
                app.quit(0);
            }
        });
    }
    code = app.run();
    if (!opts.screenshotFile.empty() && !shotTaken && code == 0) {
        std::ostringstream why;
        why << "--screenshot: the ride ended at " << eng::Time::time << " s, before --at " << opts.screenshotAt
            << "; no picture was written";
        eng::logProblem(why.str());
        code = 1;
    }
    if (!runner.error().empty()) {
        eng::logProblem(runner.error());
        code = 1;
    } else if (opts.report == "json") {
        std::cout << runner.report().toJson() << "\n";
    }
    if (opts.simulated() && code == 0 && !prefs.problem().empty()) {
        eng::logProblem("the race's result is not saved: " + prefs.problem());
        code = 3;
    }
    eng::SceneManager::instance().unloadAll();  // components leave the services before they close
    return code;
}

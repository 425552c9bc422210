#include "replay/RaceRunner.h"

#include "core/ApplicationLevel.h"
#include "core/CT_Game.h"
#include "core/CT_Mission.h"
#include "core/CT_Result.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/CT_Start.h"
#include "core/GamingStorageData.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "level/BuildScenes.h"
#include "replay/PhysicsHash.h"
#include "replay/RideDriver.h"
#include "screens/race/ResultDisplayUI.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/RideRandom.h"

RaceRunner::Config RaceRunner::Config::fromOptions(const eng::Options& o, std::string gameVersion) {
    Config c;
    if (o.level) {
        c.bigMap = o.level->first;
        c.smallMap = o.level->second;
    }
    c.autoplay = o.autoplay;
    c.inputsFile = o.inputsFile;
    c.maxTime = o.maxTime;
    c.seed = o.seed;
    if (o.fixedFrame > 0) c.frameRate = o.fixedFrame;
    c.gameVersion = std::move(gameVersion);
    return c;
}

bool RaceRunner::start(eng::Application& app, const Config& config, std::string& error) {
    config_ = config;
    done_ = false;
    if (!config.inputsFile.empty()) {
        auto track = std::make_shared<InputTrack>();
        if (!InputTrack::load(config.inputsFile, *track, error)) return false;
        if (!track->matchesBuild(config.gameVersion, PhysicsHash::compute(config.bigMap, config.smallMap),
                                 config.inputsFile, error))
            return false;
        playback_ = track;
    }
    GameData::chooseBigMap(config.bigMap);
    GameData::chooseSmallMap(config.smallMap);
    GameData::isTeach = config.bigMap == 0 && config.smallMap == GameData::TEACH_SMALL_MAP;
    GameData::isRestartScene = 0;
    GamingStorageData::reset();
    RideRandom::setRaceSeed(config.seed);
    app.setFixedFrameRate(config.frameRate);
    startTime_ = eng::Time::fixedTime;   // the step clock: the same at every frame rate

    eng::SceneManager& scenes = eng::SceneManager::instance();
    // The scene manager and the loop outlive the runner: each callback asks whether it still is.
    const std::weak_ptr<RaceRunner*> alive = alive_;
    scenes.onSceneLoaded.push_back([alive](eng::Scene& scene) {
        const auto self = alive.lock();
        if (!self) return;
        RaceRunner* runner = *self;
        if (scene.index() != ApplicationLevel::PLAY_GAME || runner->driver_) return;
        // Simulated time counts from the race scene: how many frames the way there took is
        // no part of the race.
        runner->startTime_ = eng::Time::fixedTime;
        if (!runner->playback_ && !runner->config_.autoplay) return;   // nobody rides
        // Made before the race objects, so it presses the controls before they act each step.
        auto& driver = scene.createObject("RideDriver").addComponent<RideDriver>();
        driver.playback = runner->playback_;
        runner->driver_ = &driver;
    });
    app.afterFrame.push_back([alive, &app] {
        if (const auto self = alive.lock()) (*self)->afterFrame(app);
    });
    // The race ends at a step: the report is taken there, whichever frame that step is in.
    app.afterStep.push_back([alive] {
        if (const auto self = alive.lock(); self && (*self)->driver_) (*self)->checkEnd();
    });
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
    return true;
}

void RaceRunner::afterFrame(eng::Application& app) {
    if (done_) {
        if (config_.quitAtEnd || !error_.empty()) app.quit(error_.empty() ? 0 : 1);
        return;
    }
    if (eng::SceneManager::instance().activeIndex() == ApplicationLevel::PLAY_GAME) ++raceFrames_;
    // The level is built during the race scene's first frame.
    if (std::string why = raceFrames_ == 2 ? raceProblem() : std::string(); !why.empty()) {
        error_ = why;
        done_ = true;
        app.quit(1);
        return;
    }
    if (!driver_) checkEnd();   // nobody rides: the end is looked for once a frame
}

void RaceRunner::checkEnd() {
    if (done_) return;
    RideDriver* driver = driver_.get();
    bool finished = GameData::isOver;
    bool lost = driver && driver->outOfContinues;
    bool timeUp = eng::Time::fixedTime - startTime_ >= config_.maxTime;
    if (!finished && !lost && !timeUp) return;
    final_ = report();
    done_ = true;
}

std::string RaceRunner::raceProblem() const {
    eng::SceneManager& scenes = eng::SceneManager::instance();
    if (scenes.activeIndex() != ApplicationLevel::PLAY_GAME) return {};
    Controler* hub = Controler::inScene(scenes.active());
    CT_Game* game = hub ? hub->ct_game.get() : nullptr;
    BuildScenes* builder = game ? game->scene.get() : nullptr;
    if (!builder) return {};
    // A level without a start could not be built: there is no race to run.
    if (hub->ct_start && !hub->ct_start->startTransform) {
        std::string why = "level " + BuildScenes::levelName(config_.bigMap, config_.smallMap) + " cannot be built";
        for (const LevelProblem& p : builder->problems) why += "\n  " + p.text();
        return why;
    }
    // Nor without a motorcycle (its data refused, as reported when it was read).
    if (hub->ct_motor && !hub->ct_motor->myMotor)
        return "the motorcycle of level " + BuildScenes::levelName(config_.bigMap, config_.smallMap) +
               " cannot be built: its data is unusable (see above)";
    return {};
}

RaceReport RaceRunner::report() const {
    if (done_) return final_;
    eng::SceneManager& scenes = eng::SceneManager::instance();
    Controler* hub = scenes.activeIndex() == ApplicationLevel::PLAY_GAME ? Controler::inScene(scenes.active()) : nullptr;
    const ResultDisplayUI* results = hub ? hub->resultDisplayUI.get() : nullptr;
    return RaceReport::collect(hub ? hub->ct_mission.get() : nullptr, hub ? hub->ct_result.get() : nullptr,
                               CT_Game::raceTime(), eng::Time::fixedTime - startTime_, results ? results->earnAllCoinCount : 0);
}

InputTrack RaceRunner::recorded() const {
    InputTrack t;
    eng::SceneManager& scenes = eng::SceneManager::instance();
    Controler* hub = scenes.activeIndex() == ApplicationLevel::PLAY_GAME ? Controler::inScene(scenes.active()) : nullptr;
    if (CT_Motor* m = hub ? hub->ct_motor.get() : nullptr) t.events = m->rideLog;
    t.gameVersion = config_.gameVersion;
    t.physicsHash = PhysicsHash::compute(config_.bigMap, config_.smallMap);
    return t;
}

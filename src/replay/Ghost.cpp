/*
 * Shows the kept best run of a level beside the rider. Once installed, each race scene gets its
 * own Ghost, whose update finds the Controler, loads the run when a race begins and poses the
 * figure by the race clock. The track is shared with the figure, and without a track there is
 * nothing to draw.
 */
#include "replay/Ghost.h"

#include "core/ApplicationLevel.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "progress/FileData.h"
#include "replay/RunRecord.h"
#include "replay/ReplayViewer.h"
#include "replay/RunRecorder.h"
#include "vehicle/CT_Motor.h"

void Ghost::install() {
    eng::SceneManager::instance().onSceneLoaded.push_back([](eng::Scene& scene) {
        if (scene.index() == ApplicationLevel::PLAY_GAME) scene.createObject("Ghost").addComponent<Ghost>();
    });
}

void Ghost::load() {
    // One number for the pair of map indices, for example 2 and 5 give 205; it stays unique while
    // smallMapIndex is below 100.
    const int level = GameData::bigMapIndex * 100 + GameData::smallMapIndex;
    const std::filesystem::path file = RunRecorder::saveDir().empty()
                                           ? std::filesystem::path()
                                           : RunRecord::bestFile(RunRecorder::saveDir(), GameData::bigMapIndex, GameData::smallMapIndex);
    std::error_code ec;
    const auto stamp = file.empty() ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(file, ec);
    if (level == loadedLevel_ && stamp == loadedStamp_) return;
    // Noted before the file is read, so a missing or unreadable run isn't tried again every frame,
    // only at the next race.
    loadedLevel_ = level;
    loadedStamp_ = stamp;
    track_.reset();
    figure_.destroy();
    if (file.empty() || ec) return;   // no run kept for this level
    RunRecord run;
    std::string error;
    if (!RunRecord::load(file, run, error)) {
        eng::logProblem(error + " (no ghost for this level)");
        return;
    }
    if (run.poses.empty()) return;
    track_ = std::make_shared<PoseTrack>(std::move(run.poses));
    if (!figure_.build(gameObject().scene(), track_, OPACITY, error)) {
        eng::logProblem(error + " (no ghost for this level)");
        // Without its figure the track is dropped too, so update stops at its track test.
        track_.reset();
    }
}

void Ghost::update() {
    if (!hub_) hub_ = Controler::inScene(gameObject().scene());
    Controler* hub = hub_.get();
    CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
    CT_Game* game = hub ? hub->ct_game.get() : nullptr;
    // No ghost beside a ride being watched.
    if (!controls || !game || !FileData::showGhost || ReplayViewer::inScene(gameObject().scene())) {
        figure_.setVisible(false);
        return;
    }
    // Each race of this scene looks again: the last one may have left a better run.
    if (controls->rideStep < loadedStep_ || loadedLevel_ < 0) {
        // A ride step lower than the last one seen means the race started over. The value -1
        // matches no level, which takes load past its early return.
        loadedLevel_ = -1;
        load();
    }
    loadedStep_ = controls->rideStep;
    if (!track_) return;
    // Waiting at the start until the rider moves; gone once its run has reached the goal.
    const float t = controls->isStart && game->isStart ? CT_Game::raceTime() : track_->startTime();
    figure_.setVisible(t <= track_->endTime());
    figure_.show(t);
}

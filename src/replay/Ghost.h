// The ghost of the level's best run: during a race the motorcycle and rider of the run kept
// in the save folder (runs/motorB_S.run) are drawn see-through where they were at this moment
// of the race clock, from the run's recorded poses (no second simulation; it plays on any
// build). Switched by the setting FileData::showGhost (save key "showGhost"). A new best run
// is taken up when the level is ridden again.
//
//   Ghost::install();   // once per scene manager: a ghost in every race scene from now on
#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/Component.h"
#include "replay/PoseFigure.h"

class Controler;
class PoseTrack;

class Ghost : public eng::Component {
    RF_COMPONENT(Ghost)
public:
    static constexpr float OPACITY = 0.35f;

    static void install();

    // The run drawn, or nullptr when the level has none kept (or the ghost is switched off).
    const PoseTrack* track() const { return track_.get(); }
    const PoseFigure& figure() const { return figure_; }

    Ghost() = default;
    Ghost(const Ghost&) : eng::Component() {}   ///< a copy draws nothing until it loads its own run

    void update() override;

private:
    // Loads the best run of the level now raced, when it is another level or a new race.
    void load();
    std::shared_ptr<const PoseTrack> track_;
    PoseFigure figure_;
    eng::Ref<Controler> hub_;   ///< found once: a search of the scene each frame is dear
    int loadedLevel_ = -1;
    int loadedStep_ = -1;
    std::filesystem::file_time_type loadedStamp_{};
};

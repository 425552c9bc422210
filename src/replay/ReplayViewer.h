// Watching a recorded ride in the race scene with the chase camera: a player's best run
// (runs/motorB_S.run) drawn from its poses, which plays on any build, or an input track (a
// stored solution, content/solutions/motorB_S.inputs) ridden again by the simulation, which
// must come from this build. Space pauses, 1, 2 and 3 play at half, normal and double speed,
// R watches again from the start, Escape leaves; the keys are shown on screen.
//
//   ReplayViewer::watch(app, file, RF_VERSION, error);                    // ridgeflip --replay FILE
//   ReplayViewer::watch(app, RunRecord::bestFile(saveDir, b, s), ...);    // "watch your best run"
//   ReplayViewer::watch(app, solutionFile(b, s), ...);                     // "show me how"
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "replay/PoseFigure.h"

namespace eng {
class Application;
class GUIText;
}  // namespace eng
class PoseTrack;
class RaceRunner;

class ReplayViewer : public eng::Component {
    RF_COMPONENT(ReplayViewer)
public:
    static constexpr float SPEEDS[3] = {0.5f, 1.f, 2.f};   ///< keys 1, 2, 3

    // Loads the race scene of the file's level with a viewer in it (the level of an input
    // track is taken from its name, motorB_S[.mN].inputs, unless `level` names it). Leaving
    // quits the program when `quitOnLeave`, else returns to the menus. False with `error`
    // naming the file and what is wrong (unreadable, damaged, from another build).
    static bool watch(eng::Application& app, const std::filesystem::path& file, const std::string& gameVersion,
                      std::string& error, std::optional<std::pair<int, int>> level = std::nullopt,
                      bool quitOnLeave = false);
    // Where a level's stored solution is kept: content/solutions beside the asset folder (for
    // "show me how").
    static std::filesystem::path solutionFile(int bigMap, int smallMap);

    ReplayViewer() = default;
    ReplayViewer(const ReplayViewer& o) : eng::Component(o) {}   ///< a copy watches nothing

    std::shared_ptr<const PoseTrack> poses;   ///< a pose replay; empty: the simulation replays a track
    bool quitOnLeave = false;
    float clock = 0.f;                        ///< pose replays: race time shown
    int speedIndex = 1;
    bool paused = false;

    const PoseFigure& figure() const { return figure_; }
    std::string keysText() const;

    void start() override;
    void update() override;

private:
    void hideLiveRide();
    void applySpeed();
    PoseFigure figure_;
    eng::Ref<eng::GUIText> keys_;
};

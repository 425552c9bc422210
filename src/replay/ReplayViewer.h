// Watching a recorded ride in the race scene with the chase camera: a player's best run
// (runs/motorB_S.run) drawn from its poses, which plays on any build, or an input track (a
// stored solution, content/solutions/motorB_S.inputs) ridden again by the simulation, which
// must come from this build. Space pauses, 1, 2 and 3 play at half, normal and double speed,
// R watches again from the start, Escape leaves; on-screen buttons do the same (ReplayControls). A watched ride
// is no race of the player's: while it rides in a race scene of its own the save is a scratch
// one from defaults (a stored solution rides as it was found, and nothing is credited), no
// best run is kept and no ghost rides along; the player's own save is back when it is left.
//
//   ReplayViewer::watch(app, file, RF_VERSION, error, level, Leave::Quit);   // ridgeflip --replay FILE
//   ReplayViewer::watch(app, solutionFile(b, s), ..., Leave::StartPage);     // "show me how"
//   ReplayViewer::watchHere(scene, poses, back);   // the results' "watch your best run"
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "replay/PoseFigure.h"
#include "replay/ReplayControls.h"

namespace eng {
class Application;
}  // namespace eng
class PoseTrack;
class RaceRunner;

class ReplayViewer : public eng::Component {
    RF_COMPONENT(ReplayViewer)
public:
    static constexpr float SPEEDS[3] = {0.5f, 1.f, 2.f};   ///< keys 1, 2, 3

    // Where leaving goes: the program ends, the menus' main page, the level's start page, or
    // back to the page of the scene it was watched in.
    enum class Leave { Quit, Menus, StartPage, Back };

    // Loads the race scene of the file's level with a viewer in it (the level of an input
    // track is taken from its name, motorB_S[.mN].inputs, unless `level` names it). False with
    // `error` naming the file and what is wrong (unreadable, damaged, from another build).
    static bool watch(eng::Application& app, const std::filesystem::path& file, const std::string& gameVersion,
                      std::string& error, std::optional<std::pair<int, int>> level = std::nullopt,
                      Leave leave = Leave::Menus);
    // Watches `poses` here, in a race scene whose race is over (the results' last page);
    // leaving removes the figure, shows the race's own motorcycle again and calls `back`.
    static ReplayViewer* watchHere(eng::Scene& scene, std::shared_ptr<const PoseTrack> poses, std::function<void()> back);
    // Whether a replay is being watched in `scene`.
    static bool inScene(eng::Scene& scene);
    // Where a level's stored solution is kept (for "show me how"): Solutions/ in installed data,
    // content/solutions beside the asset folder in the source tree.
    static std::filesystem::path solutionFile(int bigMap, int smallMap);

    ReplayViewer();
    ReplayViewer(const ReplayViewer& o);   ///< a copy watches nothing
    ~ReplayViewer() override;

    std::shared_ptr<const PoseTrack> poses;   ///< a pose replay; empty: the simulation replays a track
    Leave leave = Leave::Menus;
    std::function<void()> back;               ///< Leave::Back
    float clock = 0.f;                        ///< pose replays: race time shown
    int speedIndex = 1;
    bool paused = false;

    const PoseFigure& figure() const { return figure_; }
    ReplayControls* controls() const { return controls_.get(); }

    // What the keys and the on-screen buttons do.
    void togglePause();
    void setSpeed(int index);   ///< into SPEEDS
    void watchAgain();          ///< a pose replay from its start
    void requestLeave();

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void hideLiveRide();
    void showLiveRide();
    void applySpeed();
    void finishLeaving();
    // Every viewer there is: the ghost asks each frame whether a ride is watched, and a walk
    // over the scene's components for it cost a headless race two fifths of its time.
    static std::vector<const ReplayViewer*>& viewers();
    PoseFigure figure_;
    eng::Ref<ReplayControls> controls_;
    eng::Ref<eng::Transform> cameraWasFollowing_;
    float cameraDamping_ = 0.f;
    bool leaving_ = false;
};

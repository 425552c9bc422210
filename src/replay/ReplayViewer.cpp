/*
 * Shows a ride again in a race scene, either by moving a figure through recorded poses on the
 * viewer's own clock or by having a RaceRunner ride an input track through the simulation. watch
 * fills a pending request, switches to a scratch save and has the race scene loaded, where a
 * callback creates the viewer; watchHere adds one to a scene that already stands. update then
 * reads the keys, hides the live ride and moves the figure. Leaving is only flagged there and
 * carried out in lateUpdate, and onDestroy brings the player's save back unless leave is Back.
 */
#include "replay/ReplayViewer.h"

#include <algorithm>

#include <cstdio>
#include <regex>

#include "camera/FollowMotor.h"
#include "core/ApplicationLevel.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/FileData.h"
#include "replay/PoseTrack.h"
#include "replay/ReplayControls.h"
#include "replay/RaceRunner.h"
#include "replay/RunRecord.h"
#include "core/CT_Pause.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/ResultDisplayUI.h"
#include "ui/FocusNavigator.h"
#include "ui/Shown.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace {

// The viewer waiting for the race scene it was opened for, and the runner of a track replay.
struct Pending {
    // Stays empty for a track replay, which is how the viewer tells the two kinds apart.
    std::shared_ptr<const PoseTrack> poses;
    ReplayViewer::Leave leave = ReplayViewer::Leave::Menus;
    // True from a request until its race scene has loaded.
    bool armed = false;
    // Kept here and not in the viewer, because it has to exist before the race scene does and acts
    // only while it lives.
    std::unique_ptr<RaceRunner> runner;
};
Pending& pending() {
    static Pending p;
    return p;
}

// The scratch save a watched ride uses in place of the player's, and the player's.
struct Scratch {
    // Not owned, and meaningful only while store is set.
    eng::PlayerPrefs* players = nullptr;
    std::unique_ptr<eng::PlayerPrefs> store;
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

// The early return protects players: a second call with the scratch store already current would
// otherwise note that store as the player's, and the real one could not be put back.
// FileData::init comes after the switch so that it runs on the new store.
void useScratchSave() {
    Scratch& s = scratch();
    if (s.store) return;
    s.players = &eng::PlayerPrefs::current();
    s.store = std::make_unique<eng::PlayerPrefs>();
    eng::PlayerPrefs::setCurrent(s.store.get());
    FileData::init();
}

// Does nothing without a scratch store, so a failed start and onDestroy can both call it. The
// current store is switched back before the scratch one is freed, so that it does not point at a
// destroyed object.
void restorePlayersSave() {
    Scratch& s = scratch();
    if (!s.store) return;
    eng::PlayerPrefs::setCurrent(s.players);
    s.store.reset();
    FileData::init();
}

}  // namespace

std::filesystem::path ReplayViewer::solutionFile(int bigMap, int smallMap) {
    const std::string name = "motor" + std::to_string(bigMap) + "_" + std::to_string(smallMap) + ".inputs";
    // Installed, the solutions are among the data (Solutions/); in the source tree they live
    // beside the assets' folder, in content/solutions.
    const std::filesystem::path root = eng::Resources::root();
    // With an error code, a path that cannot be examined counts as not installed instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::path installed = root / "Solutions" / name; std::filesystem::is_regular_file(installed, ec))
        return installed;
    // Returned whether or not the file exists.
    return root.parent_path() / "content" / "solutions" / name;
}

std::vector<const ReplayViewer*>& ReplayViewer::viewers() {
    // Never destroyed: scenes still standing at exit destroy their viewers after the statics.
    static auto* all = new std::vector<const ReplayViewer*>();
    return *all;
}

ReplayViewer::ReplayViewer() { viewers().push_back(this); }
// The list holds addresses, so a copy has to enter its own for the destructor to take out. Only
// the component base is copied; poses, clock and the rest start from their defaults.
ReplayViewer::ReplayViewer(const ReplayViewer& o) : eng::Component(o) { viewers().push_back(this); }
ReplayViewer::~ReplayViewer() { std::erase(viewers(), this); }

// Viewers are listed from construction on, so hasGameObject is tested before gameObject() is used.
// One that is leaving no longer counts, even though its scene may stand a little longer.
bool ReplayViewer::inScene(eng::Scene& scene) {
    return std::any_of(viewers().begin(), viewers().end(), [&](const ReplayViewer* v) {
        return v->hasGameObject() && !v->isDestroyed() && !v->leaving_ && &v->gameObject().scene() == &scene;
    });
}

// Returns nullptr when there is nothing to show. The save is left alone here, and Leave::Back is
// what later tells onDestroy so.
ReplayViewer* ReplayViewer::watchHere(eng::Scene& scene, std::shared_ptr<const PoseTrack> poses, std::function<void()> back) {
    if (!poses || poses->empty()) return nullptr;
    auto& viewer = scene.createObject("ReplayViewer").addComponent<ReplayViewer>();
    viewer.poses = std::move(poses);
    viewer.leave = Leave::Back;
    viewer.back = std::move(back);
    return &viewer;
}

bool ReplayViewer::watch(eng::Application& app, const std::filesystem::path& file, const std::string& gameVersion,
                         std::string& error, std::optional<std::pair<int, int>> level, Leave leave) {
    // A new request replaces the last one; dropping its runner first keeps that runner from acting
    // on the race about to load.
    Pending& p = pending();
    p.poses.reset();
    p.runner.reset();
    p.leave = leave;
    // One-shot: the first race scene loaded after this call gets the viewer.
    eng::SceneManager::instance().onSceneLoaded.push_back([](eng::Scene& scene) {
        Pending& w = pending();
        if (scene.index() != ApplicationLevel::PLAY_GAME || !w.armed) return;
        // Disarmed at once, so that race scenes loaded later get no viewer from this request.
        w.armed = false;
        auto& viewer = scene.createObject("ReplayViewer").addComponent<ReplayViewer>();
        viewer.poses = w.poses;
        viewer.leave = w.leave;
    });
    std::error_code ec;
    if (file.extension() == ".run") {
        RunRecord run;
        if (!RunRecord::load(file, run, error)) return false;
        if (run.poses.empty()) {
            error = file.string() + ": the run holds no poses to show";
            return false;
        }
        // The level and the restart state are chosen before LoadLevel, since the race scene is
        // loaded for whatever they say at that time.
        GameData::chooseBigMap(run.bigMap);
        GameData::chooseSmallMap(run.smallMap);
        GameData::isTeach = run.bigMap == 0 && run.smallMap == GameData::TEACH_SMALL_MAP;
        GameData::isRestartScene = 0;
        GamingStorageData::reset();
        p.poses = std::make_shared<PoseTrack>(std::move(run.poses));
        p.armed = true;
        // Switched only after the file has proved usable, so the failures above need no undoing,
        // and before the load, so that the race scene starts on the scratch save.
        useScratchSave();
        ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
        return true;
    }
    if (!level) {
        std::smatch m;
        const std::string leaf = file.filename().string();
        // Takes big maps 0 to 3 and small maps 0 to 15. For example, motor2_11.m3.inputs gives
        // level 2-11; the .m3 part is allowed but not used.
        static const std::regex name(R"(motor([0-3])_([0-9]|1[0-5])(\.m[1-3])?\.inputs)");
        if (!std::regex_match(leaf, m, name)) {
            error = file.string() + ": not a recorded run (.run) nor an input track named motorB_S.inputs; name its level with --level B-S";
            return false;
        }
        // The pattern admits only one or two digits here, so stoi cannot throw.
        level = std::make_pair(std::stoi(m[1]), std::stoi(m[2]));
    }
    RaceRunner::Config c;
    c.bigMap = level->first;
    c.smallMap = level->second;
    c.inputsFile = file.string();
    c.gameVersion = gameVersion;
    c.frameRate = 0;          // real time in a window
    c.quitAtEnd = false;      // the finish is there to be watched
    p.runner = std::make_unique<RaceRunner>();
    p.armed = true;
    useScratchSave();   // before the race scene loads (at once, outside a frame)
    if (!p.runner->start(app, c, error)) {
        // Takes back all that was prepared: left armed, the request would put a viewer into the
        // player's next ordinary race.
        p.armed = false;
        p.runner.reset();
        restorePlayersSave();
        return false;
    }
    return true;
}

// Neither a missing layout nor a figure that cannot be built ends the replay; both are logged and
// the keys go on working. poses and leave must be set before this runs.
void ReplayViewer::start() {
    eng::Scene& scene = gameObject().scene();
    std::string error;
    controls_ = ReplayControls::make(scene, *this, &error);
    if (!controls_) eng::logProblem(error + " (the replay is watched with its keys only)");
    if (poses) {
        if (!figure_.build(scene, poses, 1.f, error)) eng::logProblem(error + " (nothing to replay)");
        // The clock holds race time, so it begins at the track's own first time and not at 0.
        clock = poses->startTime();
    }
    applySpeed();
}

void ReplayViewer::togglePause() {
    paused = !paused;
    applySpeed();
}

void ReplayViewer::setSpeed(int index) {
    // Keeps the index inside SPEEDS whatever the caller passes.
    speedIndex = std::clamp(index, 0, 2);
    applySpeed();
}

void ReplayViewer::watchAgain() {
    // Does nothing for a track replay. The pause is kept, so a paused replay shows its first pose
    // and waits.
    if (poses) clock = poses->startTime();
}

void ReplayViewer::requestLeave() {
    // Left after every other part of the frame has run (lateUpdate).
    leaving_ = true;
}

// Runs in each update, not once, so whatever the race shows again or creates later is hidden too.
void ReplayViewer::hideLiveRide() {
    Controler* hub = Controler::inScene(gameObject().scene());
    if (!hub) return;
    // The player's keys are no part of the ride watched; the race's own screens stay away.
    if (GamingClickUI* controls = hub->gamingClickUI.get()) {
        controls->unDisplayButton();
        controls->setEnabled(false);
    }
    if (CT_Pause* pauser = hub->ct_pause.get()) pauser->setEnabled(false);
    if (ResultDisplayUI* results = hub->resultDisplayUI.get()) ui::setShown(results->resultAllGui, false);
    if (!poses) return;
    // The recorded ride is the figure; the race's own motorcycle and rider stay out of sight.
    CT_Motor* m = hub->ct_motor.get();
    if (Motor* motor = m ? m->myMotor.get() : nullptr)
        if (eng::GameObject* model = motor->motor.get(); model && model->activeSelf()) model->setActive(false);
    CT_Biker* b = hub->ct_biker.get();
    if (Biker* rider = b ? b->myBiker.get() : nullptr)
        if (eng::GameObject* model = rider->biker.get(); model && model->activeSelf()) model->setActive(false);
    if (FollowMotor* camera = hub->followMotor.get(); camera && poses->parts.size() > 0) {
        // Noted only while the camera follows something else. Without this test the second frame
        // would note the figure and the damping of 6 as the values to restore.
        if (camera->follow.get() != figure_.part(0)) {
            cameraWasFollowing_ = camera->follow;
            cameraDamping_ = camera->zDamping;
        }
        camera->follow = figure_.part(0);
        camera->zDamping = 6.f;
    }
}

// Needed for Leave::Back alone, where the race scene goes on being used; the other ways out give
// the scene up.
void ReplayViewer::showLiveRide() {
    Controler* hub = Controler::inScene(gameObject().scene());
    if (!hub) return;
    if (GamingClickUI* controls = hub->gamingClickUI.get()) controls->setEnabled(true);
    if (CT_Pause* pauser = hub->ct_pause.get()) pauser->setEnabled(true);
    CT_Motor* m = hub->ct_motor.get();
    if (Motor* motor = m ? m->myMotor.get() : nullptr)
        if (eng::GameObject* model = motor->motor.get()) model->setActive(true);
    CT_Biker* b = hub->ct_biker.get();
    if (Biker* rider = b ? b->myBiker.get() : nullptr)
        if (eng::GameObject* model = rider->biker.get()) model->setActive(true);
    if (FollowMotor* camera = hub->followMotor.get()) {
        camera->follow = cameraWasFollowing_;
        camera->zDamping = cameraDamping_;
    }
}

void ReplayViewer::applySpeed() {
    // A track replay runs the simulation faster or slower; a pose replay moves its own clock.
    if (!poses) eng::Time::timeScale = paused ? 0.f : SPEEDS[speedIndex];
    if (ReplayControls* c = controls_.get()) c->refresh();
}

void ReplayViewer::update() {
    using eng::Input;
    using eng::Key;
    // Once leaving is asked for, no key may change the pause or speed again before lateUpdate
    // acts.
    if (leaving_) return;
    if (FocusNavigator::takeBack()) {
        requestLeave();
        return;
    }
    if (Input::getKeyDown(Key::Space)) togglePause();
    const Key speedKeys[3] = {Key::Num1, Key::Num2, Key::Num3};
    for (int i = 0; i < 3; ++i)
        if (Input::getKeyDown(speedKeys[i])) setSpeed(i);
    if (Input::getKeyDown(Key::R)) watchAgain();
    hideLiveRide();
    if (!poses) return;
    // Unscaled time keeps the figure's pace independent of timeScale. A frame of 0.02 s at double
    // speed moves the clock by 0.04 s, and at the end it stays on the last pose.
    if (!paused) clock = std::min(clock + eng::Time::unscaledDeltaTime * SPEEDS[speedIndex], poses->endTime());
    figure_.show(clock);
}

void ReplayViewer::lateUpdate() {
    if (leaving_) finishLeaving();
}

void ReplayViewer::finishLeaving() {
    // Comes first for each way out, because a paused track replay leaves the scale at 0 and the
    // next scene would stand still.
    eng::Time::timeScale = 1.f;
    switch (leave) {
        case Leave::Quit:
            if (eng::Application* app = eng::Application::current()) app->quit(0);
            return;
        case Leave::Back: {
            showLiveRide();
            // Moved into a local, and the scene fetched, before the viewer is destroyed, so that
            // the call below uses none of its members.
            std::function<void()> then = std::move(back);
            eng::Scene& scene = gameObject().scene();
            if (ReplayControls* c = controls_.get()) scene.destroy(c->gameObject());
            scene.destroy(gameObject());   // the figure goes with the viewer
            if (then) then();
            return;
        }
        case Leave::StartPage:
        case Leave::Menus:
            // The track's runner rides no later race.
            pending().runner.reset();
            GameData::isRestartScene = 0;
            GameData::isToStartPage = leave == Leave::StartPage;
            ApplicationLevel::LoadLevel(ApplicationLevel::CHOOSE_LEVEL);
            // leaving_ stays true, so an enabled viewer would ask for the load again in its next
            // lateUpdate.
            setEnabled(false);   // the scene goes at the next frame
            return;
    }
}

void ReplayViewer::onDestroy() {
    // However the viewer's scene was left, the player's save is back (the menus read it again
    // when they start).
    if (leave != Leave::Back) restorePlayersSave();
}

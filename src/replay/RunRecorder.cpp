/*
 * Samples part poses on physics steps into one PoseTrack and, when the race is over, packs them
 * with the input log and time into a RunRecord. install fills process-wide settings and hooks
 * scene loading, so each race scene gets its own recorder component. lateFixedUpdate drives
 * everything: it spots a restarted race, calls sample on the chosen steps and finish once. The
 * finished record goes into the shared settings, so it outlives the scene, and is then offered as
 * the level's best.
 */
#include "replay/RunRecorder.h"

#include "core/ApplicationLevel.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "replay/PhysicsHash.h"
#include "replay/ReplayViewer.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace {

struct Settings {
    std::filesystem::path saveDir;
    std::string gameVersion;
    std::shared_ptr<const RunRecord> last;
};
Settings& settings() {
    static Settings s;
    return s;
}

// The parts under `root` that move on their own: every object carrying a rigid body.
void collect(eng::Transform& t, std::vector<eng::Ref<eng::Transform>>& out) {
    if (t.gameObject().getComponent<eng::Rigidbody>()) out.emplace_back(&t);
    for (eng::Transform* child : t.children()) collect(*child, out);
}

}  // namespace

void RunRecorder::install(std::filesystem::path saveDir, std::string gameVersion) {
    Settings& s = settings();
    s.saveDir = std::move(saveDir);
    s.gameVersion = std::move(gameVersion);
    // Each call adds another handler, so a second install would put two recorders into every race
    // scene.
    eng::SceneManager::instance().onSceneLoaded.push_back([](eng::Scene& scene) {
        if (scene.index() == ApplicationLevel::PLAY_GAME) scene.createObject("RunRecorder").addComponent<RunRecorder>();
    });
}

const std::filesystem::path& RunRecorder::saveDir() { return settings().saveDir; }
const std::string& RunRecorder::gameVersion() { return settings().gameVersion; }
std::shared_ptr<const RunRecord> RunRecorder::lastRun() { return settings().last; }

// Refills partRefs_ with the motorcycle's parts first and the rider's after them; motorParts marks
// where the rider begins. With either model absent it returns false and leaves the recorded poses
// alone.
bool RunRecorder::findParts(Controler& hub) {
    partRefs_.clear();
    CT_Motor* controls = hub.ct_motor.get();
    Motor* motor = controls ? controls->myMotor.get() : nullptr;
    CT_Biker* riderControls = hub.ct_biker.get();
    Biker* rider = riderControls ? riderControls->myBiker.get() : nullptr;
    eng::GameObject* motorModel = motor ? motor->motor.get() : nullptr;
    eng::GameObject* riderModel = rider ? rider->biker.get() : nullptr;
    if (!motorModel || !riderModel) return false;
    collect(motorModel->transform(), partRefs_);
    const size_t motorParts = partRefs_.size();
    collect(riderModel->transform(), partRefs_);
    std::vector<std::string> names;
    for (auto& p : partRefs_) names.push_back(p->gameObject().name());
    // A model made anew (a restart) has the same parts; another one starts the poses over.
    if (names != poses_.parts || poses_.motorIndex != GameData::motorIndex) {
        poses_ = PoseTrack{};
        poses_.parts = std::move(names);
        poses_.motorParts = motorParts;
        poses_.motorIndex = GameData::motorIndex;
        poses_.bikerIndex = GameData::bikerIndex;
    }
    return !partRefs_.empty();
}

void RunRecorder::sample(Controler& hub) {
    bool live = !partRefs_.empty();
    // One dead reference is enough to look up all parts again, since samples are matched to parts
    // by position in the list.
    for (auto& p : partRefs_) live = live && p;
    if (!live && !findParts(hub)) return;
    now_.clear();
    for (auto& p : partRefs_) now_.push_back({p->position(), p->rotation()});
    poses_.addSample(eng::Time::time - GamingStorageData::startTime, now_);
}

void RunRecorder::lateFixedUpdate() {
    if (!hub_) hub_ = Controler::inScene(gameObject().scene());
    Controler* hub = hub_.get();
    CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
    if (!controls) return;
    // A race begun afresh in this scene (retry, next level) is a new run.
    if (controls->rideStep < lastStep_) {
        poses_ = PoseTrack{};
        partRefs_.clear();
        finished_ = false;
    }
    lastStep_ = controls->rideStep;
    if (GameData::isOver) {
        // The race stays over for many steps; finished_ lets only the first of them make a record.
        if (!finished_) finish(*hub);
        finished_ = true;
        return;
    }
    if (!controls->isStart || GameData::isFail || controls->rideStep % PoseTrack::SAMPLE_STEPS != 0) return;
    sample(*hub);
}

void RunRecorder::finish(Controler& hub) {
    sample(hub);   // the pose at the goal
    auto run = std::make_shared<RunRecord>();
    run->bigMap = GameData::bigMapIndex;
    run->smallMap = GameData::smallMapIndex;
    run->motorIndex = GameData::motorIndex;
    run->finished = true;
    run->raceTime = GamingStorageData::checkPointReachTime;
    if (CT_Motor* controls = hub.ct_motor.get()) run->inputs.events = controls->rideLog;
    run->inputs.gameVersion = settings().gameVersion;
    run->inputs.physicsHash = PhysicsHash::compute(run->bigMap, run->smallMap);
    // A copy, so clearing poses_ for the next race leaves the record intact.
    run->poses = poses_;
    // Set before the early return below, so lastRun also covers watched rides and runs without a
    // save folder.
    settings().last = run;
    // A watched ride is nobody's best run.
    if (settings().saveDir.empty() || ReplayViewer::inScene(gameObject().scene())) return;
    std::string error;
    RunRecord::offerBest(settings().saveDir, *run, error);
    // Checked apart from the result of offerBest, which can report an unreadable old record and
    // still write the new one.
    if (!error.empty()) eng::logProblem(error);
}

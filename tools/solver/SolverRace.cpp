/*
 * Runs one race without a window and sums it up as a RolloutOutcome. open() starts the engine and
 * steps through the countdown; after that a plan may be set, the race advanced to a tick, and
 * finish() called for the result. step() runs frames and links the pilot, driver and hub once they
 * exist, while afterStep() follows each physics step inside a frame and decides when the ride is
 * over. Both share `ended_`, which freezes the outcome once set. The engine's scenes, time and
 * race records are process-wide, so a process holds one race at a time.
 */
#include "SolverRace.h"

#include <algorithm>

#include "ControlPlan.h"
#include "SolverPilot.h"
#include "core/ApplicationLevel.h"
#include "core/CT_End.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "progress/FileData.h"
#include "replay/PhysicsHash.h"
#include "replay/RideDriver.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/Wheel.h"

namespace {
template <class T> T* findInScene() {
    for (eng::GameObject* go : eng::SceneManager::instance().active().objects())
        if (T* c = go ? go->getComponent<T>() : nullptr) return c;
    return nullptr;
}

// An empty list, such as a ride without a jump, gives zero instead of dereferencing the end
// iterator.
template <class T> T largest(const std::vector<T>& v) { return v.empty() ? T{} : *std::max_element(v.begin(), v.end()); }

constexpr int kStallTicks = static_cast<int>(SolverRace::STALL_SECONDS / eng::Time::kFixedDelta);
constexpr int kMaxOpenSeconds = 12;   // the countdown is a few seconds
}  // namespace

SolverRace::SolverRace() = default;

SolverRace::~SolverRace() {
    // Scenes first: their components leave the runtime's services.
    eng::SceneManager::instance().resetForTests();
    // The runtime was started on the application, so it has to go before it.
    runtime_.reset();
    app_.reset();
}

bool SolverRace::open(int big, int small, const std::string& gameVersion, const std::string& inputsFile,
                      std::string& error, int frameRate) {
    frameRate_ = frameRate;
    big_ = big;
    small_ = small;
    gameVersion_ = gameVersion;
    eng::SceneManager::instance().resetForTests();
    eng::Time::resetForTests();
    eng::Layers::resetForTests();
    // A fresh save, and the race flags a race before this one in the process left set.
    eng::PlayerPrefs::current().deleteAll();
    FileData::init();
    app_ = std::make_unique<eng::Application>();
    eng::Options o;
    o.headless = true;
    runtime_ = eng::Runtime::start(*app_, o, &error);
    if (!runtime_) return false;
    RaceScene::registerScenes();
    RaceRunner::Config c;
    c.bigMap = big;
    c.smallMap = small;
    c.inputsFile = inputsFile;
    c.autoplay = inputsFile.empty();
    c.maxTime = 1e9f;   // the solver ends its rides itself
    c.gameVersion = gameVersion;
    c.frameRate = frameRate;
    if (inputsFile.empty())
        // Registered before the runner's hook, so that the pilot steps before the driver.
        eng::SceneManager::instance().onSceneLoaded.push_back([this](eng::Scene& scene) {
            // The `pilot_` test keeps it to one pilot should the play scene be loaded while that
            // pilot still exists.
            if (scene.index() == ApplicationLevel::PLAY_GAME && !pilot_)
                pilot_ = &scene.createObject("SolverPilot").addComponent<SolverPilot>();
        });
    // The ride is followed step by step, whatever the frame rate.
    app_->afterStep.push_back([this] { afterStep(); });
    if (!runner_.start(*app_, c, error)) return false;
    // Bounded by frames, so a race that never gets ready ends in an error: at 50 frames a second
    // that is 600 frames.
    for (int i = 0; i < kMaxOpenSeconds * frameRate_ && !ended_; ++i) {
        step();
        CT_Game* game = hub_ ? hub_->ct_game.get() : nullptr;
        if (game && game->isGetReady) {
            // Progress is counted from here, so the time spent in the countdown is not taken for a
            // stall.
            readyTick_ = outcome_.progressTick = tick_;
            return true;
        }
    }
    error = runner_.error();
    if (error.empty()) error = "level " + std::to_string(big) + "-" + std::to_string(small) + ": the race never got ready";
    return false;
}

// Without a pilot, as when the race plays an inputs file, the plan is ignored.
void SolverRace::setPlan(std::shared_ptr<const ControlPlan> plan) {
    if (SolverPilot* p = pilot_.get()) p->plan = std::move(plan);
}

// Advances by whole frames, so where a frame holds several physics steps the race can stop a
// little past `tick`.
void SolverRace::advanceTo(int tick) {
    while (!ended_ && tick_ < tick) step();
}

// A ride that already ended returns its outcome unchanged; one still going at `lastTick` is closed
// as out of time, and later calls then step no further.
RolloutOutcome SolverRace::finish(int lastTick) {
    while (!ended_ && tick_ < lastTick) step();
    if (!ended_) {
        ended_ = true;
        outcome_.end = RolloutOutcome::End::TimeUp;
    }
    return outcome_;
}

void SolverRace::step() {
    // `frameLength`, when set, supplies the length of each frame in place of the fixed rate.
    app_->frame(frameLength ? frameLength() : 1.f / static_cast<float>(frameRate_));
    if (!driver_) driver_ = findInScene<RideDriver>();
    if (!hub_) hub_ = findInScene<Controler>();
    // The race scene is made at the end of a frame: the pilot takes over before its first step.
    if (SolverPilot* pilot = pilot_.get(); pilot && !pilot->driver && driver_ && hub_) {
        pilot->driver = driver_;
        pilot->hub = hub_;
        // The driver shares the pilot's track rather than copying it, so changes the pilot adds
        // during a step are there for the driver to play.
        driver_->playback = pilot->track;
    }
    if (!ended_ && !runner_.error().empty()) {
        outcome_.end = RolloutOutcome::End::Failed;
        ended_ = true;
    }
}

void SolverRace::afterStep() {
    // Steps left in the same frame after the ride ended must not alter the outcome, and before the
    // driver is found there is no tick to read.
    if (ended_ || !driver_) return;
    tick_ = driver_->tick;
    RolloutOutcome& o = outcome_;
    o.endTick = tick_;
    // Comes before the stall test below, so that progress made in this very step counts. The goal
    // is tested before the crash, so a ride with both flags set is finished.
    followMotorcycle();
    readRecords();
    if (GameData::isOver) {
        o.end = RolloutOutcome::End::Finished;
        ended_ = true;
    } else if (GameData::isFail) {
        o.end = RolloutOutcome::End::Crashed;
        ended_ = true;
    } else if (tick_ - o.progressTick > kStallTicks && tick_ > readyTick_ + kStallTicks) {
        o.end = RolloutOutcome::End::Stalled;
        ended_ = true;
    }
}

void SolverRace::followMotorcycle() {
    RolloutOutcome& o = outcome_;
    Controler* hub = hub_.get();
    CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
    Motor* motor = controls ? controls->myMotor.get() : nullptr;
    eng::Rigidbody* body = motor ? motor->motorRigidbody.get() : nullptr;
    // Read before the body is needed, so the goal's distance is known even while the motorcycle is
    // not there.
    if (hub && hub->ct_end && hub->ct_end->endTransform) o.goalZ = hub->ct_end->endTransform->transform().position().z;
    if (!body) return;
    glm::vec3 p = body->position();
    // Measured against the furthest point, not the last step, so jitter in place is no progress,
    // while a slow creep counts once it adds up to more than PROGRESS_STEP.
    if (p.z > o.maxZ + PROGRESS_STEP) {
        o.maxZ = p.z;
        o.progressTick = tick_;
    }
    // Keeps the greatest height near the furthest point. With maxZ at 50 m and a reach of 2 m, a
    // height noted at 47 m is out of date and gives way to the present one even if that is lower;
    // one noted at 48.5 m gives way only to a higher one.
    if (p.z >= o.maxZ - RolloutOutcome::REACH && (o.reachZ < o.maxZ - RolloutOutcome::REACH || p.y > o.reachHeight)) {
        o.reachHeight = p.y;
        o.reachZ = p.z;
    }
    o.topSpeed = std::max(o.topSpeed, body->velocity().z);
    // Before the start the motorcycle is held above the ground.
    bool running = hub->ct_game && hub->ct_game->isStart;
    bool airborne = running && motor->frontWheel && motor->backWheel && !motor->frontWheel->isContact &&
                    !motor->backWheel->isContact;
    if (airborne && airborneSince_ < 0) airborneSince_ = tick_;
    if (!airborne && airborneSince_ >= 0) {
        // A jump is measured on landing: take-off at tick 300 and contact at 345 give a length of
        // 45. One still in the air when the ride ends is not recorded here, and of two equal jumps
        // the first stays.
        if (tick_ - airborneSince_ > o.jumpTicks) {
            o.jumpTick = airborneSince_;
            o.jumpTicks = tick_ - airborneSince_;
        }
        airborneSince_ = -1;
    }
}

// Overwrites the figures from the game's global records at each step, so the outcome is up to date
// whenever the ride ends.
void SolverRace::readRecords() {
    using S = GamingStorageData;
    RolloutOutcome& o = outcome_;
    // A finished race is scored on the goal's snapshot.
    const bool snapshot = GameData::isOver;
    o.raceTime = snapshot ? S::checkPointReachTime : CT_Game::raceTime();
    o.airTime = snapshot ? S::checkPointReachInAirTime : S::inAirTime;
    o.longestAir = largest(snapshot ? S::checkPointReachInAirTimeOnce : S::inAirTimeOnce);
    o.frontFlips = snapshot ? S::checkPointForwardRotationCount : S::forwardRotationCount;
    o.backFlips = snapshot ? S::checkPointNegativeRotationCount : S::negativeRotationCount;
    o.mostFrontFlips = largest(snapshot ? S::checkPointForwardRotationCountOnce : S::forwardRotationCountOnce);
    o.mostBackFlips = largest(snapshot ? S::checkPointNegativeRotationCountOnce : S::negativeRotationCountOnce);
    o.nitroUsed = snapshot ? S::checkPointUseFlamePushTime : S::useFlamePushTime;
    o.coins = snapshot ? S::checkPointGetCoinCount : S::getCoinCount;
    o.levelCoins = static_cast<int>(S::checkPointPickUpCoin.size());
}

InputTrack SolverRace::track() const {
    InputTrack t;
    // A copy, so stamping the version and hash below leaves the track being played untouched.
    if (SolverPilot* p = pilot_.get()) t = *p->track;
    t.gameVersion = gameVersion_;
    t.physicsHash = PhysicsHash::compute(big_, small_);
    return t;
}

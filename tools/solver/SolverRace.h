// One headless race of a real level in this process, the way `ridgeflip --headless` runs it
// (the race scene, the level builder, a RideDriver with the free continues), stepped one
// physics step at a time. Ridden by a SolverPilot following a ControlPlan, or replaying an
// input track file. The solver forks the process at a tick to try many plans from there.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "RolloutOutcome.h"
#include "engine/core/Ref.h"
#include "replay/RaceRunner.h"

namespace eng {
class Application;
class Runtime;
}  // namespace eng
class ControlPlan;
class Controler;
class RideDriver;
class SolverPilot;

class SolverRace {
public:
    static constexpr float STALL_SECONDS = 6.f;   ///< no further along the track for this long: stalled
    static constexpr float PROGRESS_STEP = 0.5f;  ///< m further that count as getting on

    SolverRace();
    ~SolverRace();

    // Opens the engine and the race of level big-small with the game version the tracks
    // carry; ridden by a plan (empty `inputsFile`) or by the track in `inputsFile`, `frameRate`
    // frames a second (the ride is the same at any). Steps until the controls are live. False
    // with `error` when the race cannot run.
    bool open(int big, int small, const std::string& gameVersion, const std::string& inputsFile, std::string& error,
              int frameRate = RaceRunner::FRAME_RATE);

    // When set, the length of each frame in seconds instead of 1 / `frameRate` (the uneven
    // frames of a window paced on real time).
    std::function<float()> frameLength;

    // The plan ridden from now on; it must agree with the one before on every tick ridden.
    void setPlan(std::shared_ptr<const ControlPlan> plan);
    // Frames until `tick` is stepped (or the ride ends).
    void advanceTo(int tick);
    // Steps until the ride finishes, crashes, stalls or reaches `lastTick`.
    RolloutOutcome finish(int lastTick);
    // The ride so far: stepped ticks, and the controls pressed as an input track of this build.
    int tick() const { return tick_; }
    int readyTick() const { return readyTick_; }
    InputTrack track() const;
    const RolloutOutcome& outcome() const { return outcome_; }
    // The race's report (missions scored at the goal), as `ridgeflip --report json` gives it.
    RaceReport report() const { return runner_.report(); }

private:
    void step();   ///< one frame
    void afterStep();
    // Where the motorcycle got to, how high, how fast, and its longest jump.
    void followMotorcycle();
    // The race's records: stunts, air, nitro, coins, the clock.
    void readRecords();
    std::unique_ptr<eng::Application> app_;
    std::unique_ptr<eng::Runtime> runtime_;
    RaceRunner runner_;
    eng::Ref<SolverPilot> pilot_;
    eng::Ref<RideDriver> driver_;
    eng::Ref<Controler> hub_;
    int big_ = 0, small_ = 0;
    std::string gameVersion_;
    int tick_ = 0;
    int readyTick_ = 0;
    int frameRate_ = RaceRunner::FRAME_RATE;
    bool ended_ = false;
    int airborneSince_ = -1;   ///< take-off of the jump under way
    RolloutOutcome outcome_;
};

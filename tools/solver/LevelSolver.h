// Searches a level for a plan that rides it to the goal. The built-in rider rides first; where
// a ride crashes or stops getting further, spans of chosen controls are tried over a window
// before that point (random ones and changes of the spans already there), the built-in rider
// riding on after each, and the furthest-going plan is kept. The window grows while nothing
// gets further, so a cause well before the failure (too little speed for a climb) is found too.
// Every try runs in a forked copy of the race stepped to the window's start; the copies run
// side by side. With a fixed seed and budget the search is the same on every run.
#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ControlPlan.h"
#include "RolloutOutcome.h"
#include "SolverRace.h"

class LevelSolver {
public:
    struct Settings {
        int big = 0, small = 0;
        unsigned seed = 1;
        int jobs = 8;              ///< copies of the race run at once
        int batch = 24;            ///< plans tried per round
        int budget = 6000;         ///< rides at most in the search for the goal
        double maxSeconds = 240;   ///< wall-clock bound of a level's searches (a safety net: rides are the bound)
        float raceSeconds = 240;   ///< a ride still going after this long is out of time
        bool nitro = true;         ///< the search may tap nitro (off for a ride that must burn none)
        std::string gameVersion;
        std::function<void(const std::string&)> log;
    };

    // What a stunt search maximises on finished rides (missions scored on the goal's snapshot).
    enum class Goal { FinishTime, NitroTime, TotalAir, LongestAir, BackFlips, MostBackFlips, FrontFlips, MostFrontFlips, Coins };

    struct Ride {
        ControlPlan plan;
        RolloutOutcome outcome;
    };

    explicit LevelSolver(Settings settings);

    // Opens the race; false with `error` when the level cannot be raced.
    bool open(std::string& error);
    // The built-in rider's own ride.
    RolloutOutcome autoRide();
    // Searches until the goal is reached or the budget is spent; true when it is reached.
    bool solve();
    // From the finishing plan, searches for finishing rides that do better at `goal`: a stunt
    // tried over a window, then ridden on to the goal. The best ride found (the solution's own
    // when nothing does better).
    Ride improve(Goal goal, int budget);

    // The finishing ride once solve() returned true, else the furthest one.
    const Ride& solution() const { return solution_; }
    int rides() const { return rides_; }
    // A plan's input track, made by riding it once more.
    bool track(const ControlPlan& plan, InputTrack& out, std::string& error);
    static float score(Goal goal, const RolloutOutcome& o);

private:
    std::vector<RolloutOutcome> tryPlans(const std::vector<ControlPlan>& plans, int from);
    // Changes `plan` after `earliest` until it finishes or `budget` rides are spent, keeping
    // `best` its ride, or until `timeShare` of the wall-clock bound has passed.
    bool repair(ControlPlan& plan, RolloutOutcome& best, int earliest, int budget, double timeShare, bool verbose);
    // A round's tries over [from, to): fresh random spans, changes of the spans there, and a
    // span or two put in.
    std::vector<ControlPlan> candidates(const ControlPlan& base, int from, int to);
    // Tries of a stunt for `goal` on the jump that [from, to) holds.
    std::vector<ControlPlan> jumpCandidates(Goal goal, const ControlPlan& base, int from, int to);
    std::vector<ControlPlan::Span> randomSpans(int from, int to);
    ControlPlan::Action randomAction(float raiseChance);
    ControlPlan mutate(const ControlPlan& base, int from, int to, bool insertOnly);
    int ticks(float seconds) const;
    bool outOfTime(double share) const;
    void say(const std::string& line) const;

    Settings s_;
    SolverRace race_;
    std::mt19937 rng_;
    Ride solution_;
    int rides_ = 0;
    double startSeconds_ = 0;
};

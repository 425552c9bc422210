#include "LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>

#include "ForkPool.h"
#include "engine/core/Time.h"

namespace {
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Window lengths (s) before the failure, tried in turn while nothing gets further.
constexpr float kWindows[] = {1.f, 2.f, 3.f, 4.5f, 6.5f, 9.f, 12.f};
constexpr float kPastFailure = 1.f;     // s the window reaches past the failure
constexpr int kShortestSpan = 5;        // ticks
constexpr int kLongestSpan = 40;
constexpr int kLongestStuntSpan = 60;   // a flip needs a long lean
constexpr float kLeastRiderShare = 0.2f;   // of a window's pieces left to the built-in rider
constexpr float kRaiseChance = 0.15f;      // of a span starting with a raise
constexpr float kInsertRaiseChance = 0.5f; // of a span put into a plan starting with a raise
constexpr float kLanding = 1.f;            // s before a stunt's failure where its repair may start
constexpr int kStuntRepairBudget = 240;    // rides spent riding a stunt on to the goal
constexpr float kShortestJump = 0.4f;      // s in the air that may hold a stunt
constexpr float kRunUp = 3.f;              // s before a take-off where a stunt's try may start
constexpr double kSolveShare = 0.6;        // of the wall-clock bound the search for the goal may take

// Only a ride that gets further, finishes, or stands where the last one crashed replaces it.
bool progressed(const RolloutOutcome& a, const RolloutOutcome& b) {
    if (!a.betterThan(b)) return false;
    if (a.finished()) return true;
    return a.maxZ > b.maxZ + 0.25f || a.reachHeight > b.reachHeight + 0.2f ||
           (b.end == RolloutOutcome::End::Crashed && a.end != RolloutOutcome::End::Crashed);
}

RolloutOutcome failedRide() { return RolloutOutcome{}; }
}  // namespace

LevelSolver::LevelSolver(Settings settings)
    : s_(std::move(settings)), rng_(s_.seed * 7919u + static_cast<unsigned>(s_.big * 16 + s_.small)) {}

bool LevelSolver::open(std::string& error) {
    startSeconds_ = wallSeconds();
    return race_.open(s_.big, s_.small, s_.gameVersion, "", error);
}

int LevelSolver::ticks(float seconds) const { return static_cast<int>(seconds / eng::Time::kFixedDelta + 0.5f); }

bool LevelSolver::outOfTime(double share) const { return wallSeconds() - startSeconds_ > s_.maxSeconds * share; }

void LevelSolver::say(const std::string& line) const {
    if (s_.log) s_.log(line);
}

std::vector<RolloutOutcome> LevelSolver::tryPlans(const std::vector<ControlPlan>& plans, int from) {
    const int n = static_cast<int>(plans.size());
    const int lastTick = race_.readyTick() + ticks(s_.raceSeconds);
    const ForkPool wide(s_.jobs);
    auto ride = [&](int i) {
        race_.setPlan(std::make_shared<ControlPlan>(plans[static_cast<size_t>(i)]));
        return std::vector<RolloutOutcome>{race_.finish(lastTick)};
    };
    auto flatten = [&](const std::vector<std::optional<std::vector<RolloutOutcome>>>& rs) {
        std::vector<RolloutOutcome> out;
        for (const auto& r : rs) out.push_back(r && r->size() == 1 ? r->front() : failedRide());
        return out;
    };
    std::vector<RolloutOutcome> out;
    if (from <= race_.tick()) {
        out = flatten(wide.run<RolloutOutcome>(n, ride));
    } else {
        // One copy rides the shared beginning, then forks the tries from there.
        auto r = ForkPool(1).run<RolloutOutcome>(1, [&](int) {
            race_.setPlan(std::make_shared<ControlPlan>(plans.front()));
            race_.advanceTo(from);
            return flatten(wide.run<RolloutOutcome>(n, ride));
        });
        if (r.front()) out = *r.front();
        out.resize(plans.size(), failedRide());
    }
    rides_ += n;
    return out;
}

ControlPlan::Action LevelSolver::randomAction(float raiseChance) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    ControlPlan::Action a;
    float t = u(rng_);
    a.throttle = t < 0.6f ? ControlPlan::Throttle::Acc : t < 0.8f ? ControlPlan::Throttle::Off : ControlPlan::Throttle::Brake;
    float l = u(rng_);
    a.lean = l < 0.4f ? ControlPlan::Lean::Off : l < 0.7f ? ControlPlan::Lean::Back : ControlPlan::Lean::Forward;
    a.raise = u(rng_) < raiseChance;
    a.nitro = u(rng_) < 0.05f && s_.nitro;
    return a;
}

std::vector<ControlPlan::Span> LevelSolver::randomSpans(int from, int to) {
    std::uniform_int_distribution<int> len(kShortestSpan, kLongestSpan);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    std::vector<ControlPlan::Span> out;
    // Some tries change little of the window, some most of it.
    float riderShare = kLeastRiderShare + (1.f - kLeastRiderShare) * u(rng_);
    for (int t = from; t < to;) {
        int end = std::min(to, t + len(rng_));
        if (u(rng_) >= riderShare) out.push_back(ControlPlan::Span{t, end, randomAction(kRaiseChance)});
        t = end;
    }
    return out;
}

ControlPlan LevelSolver::mutate(const ControlPlan& base, int from, int to, bool insertOnly) {
    std::vector<ControlPlan::Span> spans = base.within(from, to);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    std::uniform_int_distribution<int> shift(-10, 10);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); };
    int changes = 1 + static_cast<int>(u(rng_) * 3.f);
    for (int c = 0; c < changes; ++c) {
        float op = spans.empty() || insertOnly ? 1.f : u(rng_);
        if (op < 0.35f) {
            ControlPlan::Action& a = spans[pick(spans.size())].action;
            ControlPlan::Action r = randomAction(kRaiseChance);
            switch (pick(4)) {
            case 0: a.throttle = r.throttle; break;
            case 1: a.lean = r.lean; break;
            case 2: a.raise = !a.raise; break;
            default: a.nitro = !a.nitro && s_.nitro; break;
            }
        } else if (op < 0.6f) {
            ControlPlan::Span& s = spans[pick(spans.size())];
            (u(rng_) < 0.5f ? s.from : s.to) += shift(rng_);
        } else if (op < 0.75f) {
            spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(pick(spans.size())));
        } else {
            int start = std::uniform_int_distribution<int>(from, std::max(from, to - kShortestSpan))(rng_);
            int end = std::min(to, start + std::uniform_int_distribution<int>(1, kLongestStuntSpan)(rng_));
            // The new span takes its place over whatever was there.
            std::vector<ControlPlan::Span> kept;
            for (const ControlPlan::Span& s : spans) {
                if (s.from < start) kept.push_back({s.from, std::min(s.to, start), s.action});
                if (s.to > end) kept.push_back({std::max(s.from, end), s.to, s.action});
            }
            kept.push_back({start, end, randomAction(kInsertRaiseChance)});
            spans = std::move(kept);
        }
        // Moved edges may cross: sort, and let each span start where the one before ends.
        std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
        int edge = from;
        std::vector<ControlPlan::Span> clean;
        for (ControlPlan::Span s : spans) {
            s.from = std::max({s.from, edge, from});
            s.to = std::min(s.to, to);
            if (s.from < s.to) {
                clean.push_back(s);
                edge = s.to;
            }
        }
        spans = std::move(clean);
    }
    ControlPlan out = base;
    out.replace(from, to, spans);
    return out;
}

std::vector<ControlPlan> LevelSolver::candidates(const ControlPlan& base, int from, int to) {
    std::vector<ControlPlan> plans;
    for (int i = 0; i < s_.batch; ++i) {
        switch (i % 3) {
        case 0: {
            ControlPlan p = base;
            p.replace(from, to, randomSpans(from, to));
            plans.push_back(std::move(p));
            break;
        }
        case 1: plans.push_back(mutate(base, from, to, false)); break;
        default: plans.push_back(mutate(base, from, to, true)); break;
        }
    }
    return plans;
}

std::vector<ControlPlan> LevelSolver::jumpCandidates(Goal goal, const ControlPlan& base, int from, int to) {
    // Nitro is earned by a flip, so a nitro try is a back flip burnt on landing.
    const bool burn = goal == Goal::NitroTime;
    ControlPlan::Lean lean = goal == Goal::BackFlips || goal == Goal::MostBackFlips || burn ? ControlPlan::Lean::Back
                             : goal == Goal::FrontFlips || goal == Goal::MostFrontFlips    ? ControlPlan::Lean::Forward
                                                                                            : ControlPlan::Lean::Off;
    if (lean == ControlPlan::Lean::Off) return candidates(base, from, to);
    // A flip is one long lean through the jump, then a little of the other way to land.
    std::uniform_real_distribution<float> u(0.f, 1.f);
    std::vector<ControlPlan> plans;
    const int air = to - from;
    for (int i = 0; i < s_.batch; ++i) {
        int start = from + static_cast<int>(u(rng_) * static_cast<float>(air) * 0.5f);
        int end = start + ticks(0.4f) + static_cast<int>(u(rng_) * static_cast<float>(air) * 1.2f);
        ControlPlan::Action hold{u(rng_) < 0.6f ? ControlPlan::Throttle::Acc : ControlPlan::Throttle::Off, lean, false,
                                 u(rng_) < 0.1f && s_.nitro};
        std::vector<ControlPlan::Span> spans{{start, end, hold}};
        if (burn || u(rng_) < 0.5f) {
            ControlPlan::Action land{ControlPlan::Throttle::Acc,
                                     u(rng_) < 0.5f ? ControlPlan::Lean::Off
                                     : lean == ControlPlan::Lean::Back ? ControlPlan::Lean::Forward
                                                                       : ControlPlan::Lean::Back,
                                     false, burn};
            spans.push_back({end, end + kShortestSpan + static_cast<int>(u(rng_) * kLongestSpan), land});
        }
        ControlPlan p = base;
        p.replace(from, spans.back().to, spans);
        plans.push_back(std::move(p));
    }
    return plans;
}

RolloutOutcome LevelSolver::autoRide() { return tryPlans({ControlPlan{}}, race_.tick()).front(); }

bool LevelSolver::solve() {
    solution_ = Ride{ControlPlan{}, autoRide()};
    say("built-in rider: " + solution_.outcome.describe());
    return repair(solution_.plan, solution_.outcome, race_.readyTick(), s_.budget - rides_, kSolveShare, true);
}

bool LevelSolver::repair(ControlPlan& plan, RolloutOutcome& best, int earliest, int budget, double timeShare,
                         bool verbose) {
    const int until = rides_ + budget;
    size_t stuck = 0;
    while (!best.finished() && rides_ < until && !outOfTime(timeShare)) {
        float window = kWindows[std::min(stuck, std::size(kWindows) - 1)];
        int fail = best.failTick();
        int from = std::max(earliest, fail - ticks(window));
        int to = std::max(from + 1, fail + ticks(kPastFailure));
        std::vector<ControlPlan> plans = candidates(plan, from, to);
        std::vector<RolloutOutcome> outs = tryPlans(plans, from);
        size_t champion = 0;
        for (size_t i = 1; i < outs.size(); ++i)
            if (outs[i].betterThan(outs[champion])) champion = i;
        if (progressed(outs[champion], best)) {
            plan = plans[champion];
            best = outs[champion];
            stuck = 0;
            char buf[64];
            std::snprintf(buf, sizeof buf, "[%5d rides, window %4.1f s] ", rides_, static_cast<double>(window));
            if (verbose) say(buf + best.describe());
        } else {
            ++stuck;
        }
    }
    return best.finished();
}

float LevelSolver::score(Goal goal, const RolloutOutcome& o) {
    switch (goal) {
    case Goal::FinishTime: return -o.raceTime;
    case Goal::NitroTime: return o.nitroUsed;
    case Goal::TotalAir: return o.airTime;
    case Goal::LongestAir: return o.longestAir;
    case Goal::BackFlips: return static_cast<float>(o.backFlips);
    case Goal::MostBackFlips: return static_cast<float>(o.mostBackFlips);
    case Goal::FrontFlips: return static_cast<float>(o.frontFlips);
    case Goal::MostFrontFlips: return static_cast<float>(o.mostFrontFlips);
    case Goal::Coins: return static_cast<float>(o.coins);
    }
    return 0.f;
}

LevelSolver::Ride LevelSolver::improve(Goal goal, int budget) {
    RolloutOutcome top = solution_.outcome;
    ControlPlan topPlan = solution_.plan;
    if (!top.finished()) return solution_;
    const int until = rides_ + budget;
    std::uniform_real_distribution<float> u(0.f, 1.f);
    while (rides_ < until && !outOfTime(1.0)) {
        // One window per round, so that its tries share the ride up to it; every other round
        // around the ride's longest jump, where stunts are made.
        int first = race_.readyTick(), last = std::max(first + 1, top.endTick - ticks(0.5f));
        int from = std::uniform_int_distribution<int>(first, last)(rng_);
        int to = from + ticks(0.5f + 2.5f * u(rng_));
        bool atJump = top.jumpTicks > ticks(kShortestJump) && u(rng_) < 0.5f;
        if (atJump) {
            from = std::max(first, top.jumpTick - ticks(kRunUp * u(rng_)));
            to = top.jumpTick + top.jumpTicks;
        }
        std::vector<ControlPlan> plans = atJump ? jumpCandidates(goal, topPlan, from, to) : candidates(topPlan, from, to);
        std::vector<RolloutOutcome> outs = tryPlans(plans, from);
        // A ride that does better is worth finishing, most of all one that gets furthest: the
        // built-in rider seldom rides on well from a stunt's landing.
        size_t seed = outs.size();
        for (size_t i = 0; i < outs.size(); ++i) {
            const RolloutOutcome& o = outs[i];
            if (score(goal, o) <= score(goal, top)) continue;
            if (seed == outs.size() || score(goal, o) > score(goal, outs[seed]) ||
                (score(goal, o) == score(goal, outs[seed]) && o.betterThan(outs[seed])))
                seed = i;
        }
        if (seed == outs.size()) continue;
        ControlPlan plan = plans[seed];
        RolloutOutcome ride = outs[seed];
        // The landing and what comes after it may change, the stunt before it stays.
        if (!ride.finished())
            repair(plan, ride, std::max(from + 1, ride.failTick() - ticks(kLanding)), kStuntRepairBudget, 1.0, false);
        if (ride.finished() && score(goal, ride) > score(goal, top)) {
            top = ride;
            topPlan = plan;
        }
    }
    return Ride{topPlan, top};
}

bool LevelSolver::track(const ControlPlan& plan, InputTrack& out, std::string& error) {
    const int lastTick = race_.readyTick() + ticks(s_.raceSeconds);
    auto r = ForkPool(1).run<char>(1, [&](int) {
        race_.setPlan(std::make_shared<ControlPlan>(plan));
        race_.finish(lastTick);
        std::string text = race_.track().toText();
        return std::vector<char>(text.begin(), text.end());
    }, &error);
    if (!r.front()) {
        if (error.empty()) error = "the ride that makes the track failed";
        return false;
    }
    std::string text(r.front()->begin(), r.front()->end());
    return InputTrack::parse(text, "solver track", out, error);
}

/*
 * Looks up, cuts and rewrites the spans of a plan, and prints them in seconds. The lookup is a
 * binary search, so it relies on the order and the lack of overlap that a rewrite restores by
 * clearing a range, filling it and sorting.
 */
#include "ControlPlan.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"

const ControlPlan::Span* ControlPlan::at(int tick) const {
    // Finds the first span starting after the tick, then steps back one. With spans [10, 20) and
    // [30, 40), tick 25 steps back to the first, which ended at 20, so the result is null.
    auto it = std::upper_bound(spans_.begin(), spans_.end(), tick, [](int t, const Span& s) { return t < s.from; });
    if (it == spans_.begin()) return nullptr;
    --it;
    return tick < it->to ? &*it : nullptr;
}

std::vector<ControlPlan::Span> ControlPlan::within(int from, int to) const {
    std::vector<Span> out;
    for (const Span& s : spans_) {
        Span cut{std::max(s.from, from), std::min(s.to, to), s.action};
        if (cut.from < cut.to) out.push_back(cut);
    }
    return out;
}

void ControlPlan::replace(int from, int to, const std::vector<Span>& inside) {
    std::vector<Span> out;
    for (const Span& s : spans_) {
        // The parts of a span outside [from, to) stay; a span cut at its start loses its taps.
        if (s.from < from) out.push_back(Span{s.from, std::min(s.to, from), s.action});
        if (s.to > to) {
            Span tail{std::max(s.from, to), s.to, s.action};
            // Taps fire on a span's first tick, so a kept tail would tap again. Replacing [20, 30)
            // in [10, 40) leaves [10, 20) with its taps and [30, 40) without.
            if (tail.from != s.from) tail.action.raise = tail.action.nitro = false;
            out.push_back(tail);
        }
    }
    for (const Span& s : inside) {
        Span cut{std::max(s.from, from), std::min(s.to, to), s.action};
        if (cut.from < cut.to) out.push_back(cut);
    }
    std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    spans_ = std::move(out);
}

std::string ControlPlan::describe() const {
    std::string s;
    char buf[96];
    for (const Span& p : spans_) {
        const Action& a = p.action;
        const char* throttle = a.throttle == Throttle::Acc ? "acc" : a.throttle == Throttle::Brake ? "brake" : "coast";
        const char* lean = a.lean == Lean::Back ? " back" : a.lean == Lean::Forward ? " forward" : "";
        std::snprintf(buf, sizeof buf, "  %6.2f-%6.2f s %s%s%s%s\n", static_cast<double>(p.from * eng::Time::kFixedDelta),
                      static_cast<double>(p.to * eng::Time::kFixedDelta), throttle, lean, a.raise ? " raise" : "",
                      a.nitro ? " nitro" : "");
        s += buf;
    }
    return s;
}

// What the solver asks of the rider over a race: spans of ticks with fixed controls; every
// tick outside a span is ridden by the built-in rider. Searching over spans keeps the search
// small (the built-in rider rides the easy parts) and lets a change early in the race carry
// on sensibly afterwards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ControlPlan {
public:
    enum class Throttle : uint8_t { Off, Acc, Brake };
    enum class Lean : uint8_t { Off, Back, Forward };

    struct Action {
        Throttle throttle = Throttle::Acc;
        Lean lean = Lean::Off;
        bool raise = false;   ///< tapped on the span's first tick
        bool nitro = false;   ///< tapped on the span's first tick
        bool operator==(const Action&) const = default;
    };

    struct Span {
        int from = 0, to = 0;   ///< ticks [from, to)
        Action action;
        bool operator==(const Span&) const = default;
    };

    // The span holding `tick`, or nullptr when the built-in rider rides it.
    const Span* at(int tick) const;
    // Drops every span part inside [from, to) and puts `inside` (spans within it) there.
    void replace(int from, int to, const std::vector<Span>& inside);
    // The spans overlapping [from, to), cut to it.
    std::vector<Span> within(int from, int to) const;
    const std::vector<Span>& spans() const { return spans_; }
    bool operator==(const ControlPlan&) const = default;
    // One line per span, for the solver's log.
    std::string describe() const;

private:
    std::vector<Span> spans_;   ///< in tick order, not overlapping
};

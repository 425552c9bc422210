// Effects on a recipe's mix, in order:
//   a filter ({"type": "lowpass", ...}), {"type": "drive", "amount": 2},
//   {"type": "echo", "time": s, "feedback": 0.3, "mix": 0.3},
//   {"type": "reverb", "room": 0..1 (0.7), "damp": 0..1 (0.4), "mix": 0.25}
#pragma once
#include <vector>

#include "Filter.h"
#include "Spec.h"
#include "Timeline.h"

namespace synth {

class EffectChain {
public:
    static EffectChain read(const Spec& recipe);
    void apply(std::vector<double>& buf, const Timeline& tl) const;

private:
    struct Effect {
        enum class Kind { Filter, Drive, Echo, Reverb } kind;
        std::vector<Filter> filter;   ///< one, for Kind::Filter
        double amount = 0, time = 0, feedback = 0, mix = 0, room = 0, damp = 0;
    };
    static void reverb(std::vector<double>& buf, const Effect& e, double rate);
    std::vector<Effect> effects_;
};

}  // namespace synth

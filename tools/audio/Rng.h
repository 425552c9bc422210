// Deterministic random numbers for the synthesiser: the same recipe always gives the same
// samples, on every machine, so the committed sounds can be checked by regenerating them.
#pragma once
#include <cstdint>

namespace synth {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) { next(); }

    uint64_t next() {   // xorshift64*
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }   ///< [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return uniform() * 2.0 - 1.0; }   ///< [-1, 1)

private:
    uint64_t state_;
};

}  // namespace synth

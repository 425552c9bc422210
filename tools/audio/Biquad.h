// Second-order filter sections (the audio EQ cookbook forms).
#pragma once
#include <cstddef>

namespace synth {

// Samples between coefficient updates of a swept filter: smooth enough, a sixteenth of the cost.
inline constexpr size_t kSweepStep = 16;

class Biquad {
public:
    enum class Type { Lowpass, Highpass, Bandpass, Peak };

    void set(Type type, double freq, double q, double gainDb, double rate);
    double process(double x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace synth

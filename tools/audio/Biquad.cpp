/*
 * Computes the coefficients that Biquad::process runs on, for four filter shapes.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Biquad::set(Type type, double freq, double q, double gainDb, double rate) {
    // Stays below half the sample rate, where sin(w) and so alpha would reach 0: at 44100 Hz the
    // limit is 21609.
    const double f = std::clamp(freq, 10.0, rate * 0.49);
    const double w = 2.0 * M_PI * f / rate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double b0, b1, b2, a0, a1, a2;
    switch (type) {
    case Type::Lowpass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Type::Highpass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Type::Bandpass:   // 0 dB at the centre
        b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Type::Peak: {
        // The gain at the centre is a squared: 12 dB gives a of about 2 and a gain of about 4.
        const double a = std::pow(10.0, gainDb / 40.0);
        b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a, a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
        break;
    }
    default: return;
    }
    // process() assumes a0 is 1. The delay state is kept, so a sweep can retune mid-signal.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

}  // namespace synth

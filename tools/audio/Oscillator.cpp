/*
 * Generates a waveform one sample per call from a phase counted in cycles. Jumps in the saw and
 * pulse shapes are smoothed over the sample on either side by blep, while sine and triangle have
 * no jump and go uncorrected.
 */
#include "Oscillator.h"

#include <cmath>

namespace synth {

namespace {

// Correction that removes the step's aliasing around a discontinuity at phase 0.
double blep(double t, double dt) {
    // Just after the jump the correction runs from -1 at t = 0 to 0 at t = dt; just before it,
    // from 0 up to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double x) { return x - std::floor(x); }

}  // namespace

Wave readWave(const Spec& spec, const char* field, Wave def) {
    if (!spec.has(field)) return def;
    const std::string w = spec.text(field);
    if (w == "sine") return Wave::Sine;
    if (w == "triangle") return Wave::Triangle;
    if (w == "saw") return Wave::Saw;
    if (w == "square") return Wave::Square;
    if (w == "pulse") return Wave::Pulse;
    spec.fail(field, "expected sine, triangle, saw, square or pulse");
}

double Oscillator::next(double freq, double rate) {
    // The cap at 0.5 keeps the two correction zones of blep from overlapping.
    const double dt = std::min(freq / rate, 0.5);
    const double p = phase_;
    double y = 0.0;
    switch (wave_) {
    case Wave::Sine: y = std::sin(2.0 * M_PI * p); break;
    case Wave::Triangle: y = 1.0 - 4.0 * std::abs(p - 0.5); break;
    case Wave::Saw: y = 2.0 * p - 1.0 - blep(p, dt); break;
    case Wave::Square:
    case Wave::Pulse: {
        const double w = wave_ == Wave::Square ? 0.5 : width_;
        // The falling edge lies at p = w, so the phase is shifted to bring that edge to 0 for
        // blep.
        y = (p < w ? 1.0 : -1.0) + blep(p, dt) - blep(wrap(p - w + 1.0), dt);
        break;
    }
    }
    phase_ = wrap(p + freq / rate);
    return y;
}

}  // namespace synth

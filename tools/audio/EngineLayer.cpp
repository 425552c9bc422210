/*
 * Builds an engine sound in two stages: firings() works out when each cylinder fires, how strongly
 * and with which hiss seed, and generate() turns that list into pulses. The pulse train then
 * passes through the resonance bank, is mixed with its dry self, scaled to its peak, saturated and
 * cleared of offset. Random draws start from seed_ on each call, so the same settings give the
 * same sound.
 */
#include "EngineLayer.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace synth {

namespace {
constexpr double kCycleDegrees = 720.0;   ///< two crank turns per four-stroke cycle
constexpr double kDcCutoff = 20.0;        ///< Hz

// A pulse rising over `rise` seconds and dying away, peaking at 1.
double alpha(double t, double rise) { return (t / rise) * std::exp(1.0 - t / rise); }
}

EngineLayer::EngineLayer(const Spec& spec, uint64_t seed, bool loop)
    : Layer(spec, seed),
      rpm_(Curve::read(spec, "rpm", 1200.0, true)),
      fire_(spec.numbers("fire")),
      pulse_(spec.number("pulse", 0.0015)),
      noise_(spec.number("noise", 0.3)),
      noiseDecay_(spec.number("noise_decay", 0.004)),
      jitter_(spec.number("jitter", 0.02)),
      ampJitter_(spec.number("amp_jitter", 0.15)),
      dry_(spec.number("dry", 0.5)),
      drive_(spec.number("drive", 0.0)),
      bank_(Filter::readList(spec, "bank")) {
    if (fire_.empty()) fire_ = {0.0};
    for (double f : fire_)
        if (f < 0.0 || f >= kCycleDegrees) spec.fail("fire", "firing angles lie in [0, 720)");
    // Sorted angles make the random draws follow firing order, however the recipe lists them.
    std::sort(fire_.begin(), fire_.end());
    // The looped branch of firings() reads the speed once, at time 0, and spaces the cycles
    // evenly.
    if (loop && !rpm_.constant()) spec.fail("rpm", "a looping engine runs at one rpm");
    if (pulse_ <= 0.0 || noiseDecay_ <= 0.0) spec.fail("pulse", "pulse and noise_decay must be above 0");
}

// Computes one pass of firings and copies it to each repeat. The copies share scatter, strength
// and hiss seed, so the repeats match.
std::vector<EngineLayer::Firing> EngineLayer::firings(const Timeline& tl) const {
    Rng rng(seed_);
    std::vector<Firing> one;
    auto add = [&](double t, double spacing) {
        // Scatter is a share of the spacing, so it shrinks as the engine speeds up. Braces
        // evaluate left to right, which fixes the order of the draws.
        one.push_back({t + jitter_ * spacing * rng.bipolar(), 1.0 + ampJitter_ * rng.bipolar(), rng.next()});
    };
    const double spacing = kCycleDegrees / static_cast<double>(fire_.size());   // mean, in degrees
    if (tl.loop) {
        const double perSecond = rpm_.at(0.0) / 120.0;   // cycles per second
        // Rounds to whole cycles, at least one, so the loop closes. At 1000 rpm over 1 s, 8.33
        // cycles become 8 of 0.125 s each, which is 960 rpm.
        const double cycles = std::max(1.0, std::round(perSecond * tl.length()));
        const double cycle = tl.length() / cycles;
        for (int c = 0; c < static_cast<int>(cycles); ++c)
            for (double f : fire_) add(start_ + cycle * (c + f / kCycleDegrees), cycle * spacing / kCycleDegrees);
    } else {
        // Crank angle integrated over the rpm curve; a firing wherever it passes a firing angle.
        const double dt = 1.0 / tl.rate;
        double angle = 0.0;
        const double end = span(tl);
        for (double t = 0.0; t < end; t += dt) {
            const double rpm = rpm_.at(t);
            const double next = angle + 6.0 * rpm * dt;   // 360° per turn, rpm / 60 turns per second
            for (double f : fire_) {
                // Finds the first occurrence of this firing angle at or after the current angle.
                // The range is closed below and open above, so neighbouring steps do not both
                // count a firing. Going from 719.9 to 720.05 with f = 0 gives k = 1 and at = 720,
                // which fires.
                double k = std::ceil((angle - f) / kCycleDegrees);
                double at = f + k * kCycleDegrees;
                // Degrees divided by degrees per second: four firings at 1200 rpm are 180 / 7200 =
                // 0.025 s apart.
                if (at >= angle && at < next) add(start_ + t, spacing / (6.0 * rpm));
            }
            angle = next;
        }
    }
    std::vector<Firing> all;
    for (int k = 0; k < tl.repeats(); ++k)
        for (Firing f : one) {
            f.time += tl.offset(k);
            all.push_back(f);
        }
    return all;
}

void EngineLayer::generate(std::vector<double>& out, const Timeline& tl) const {
    std::vector<double> x(out.size(), 0.0);
    // Covers 24 rise times, which is 8 for the slower, opposite part of the pulse; by then alpha()
    // is down to about 0.007. The hiss is cut after 6 decays, at about 0.0025.
    const size_t pulseLen = static_cast<size_t>(24.0 * pulse_ * tl.rate) + 1;
    const size_t hissLen = static_cast<size_t>(6.0 * noiseDecay_ * tl.rate) + 1;
    for (const Firing& f : firings(tl)) {
        const double s0 = f.time * tl.rate;
        // Scatter or a negative start can put a firing before the buffer; it is then left out
        // whole.
        if (s0 < 0.0) continue;
        const size_t first = static_cast<size_t>(std::ceil(s0));
        Rng hiss(f.seed);
        for (size_t i = 0; i < std::max(pulseLen, hissLen) && first + i < x.size(); ++i) {
            // Time runs from the exact firing moment, not the rounded sample, so firings keep
            // their spacing finer than one sample.
            const double t = (static_cast<double>(first + i) - s0) / tl.rate;
            double v = 0.0;
            // A push of gas and the suck behind it: no net pressure, so no offset.
            if (i < pulseLen) v += alpha(t, pulse_) - alpha(t, 3.0 * pulse_) / 3.0;
            if (i < hissLen) v += noise_ * hiss.bipolar() * std::exp(-t / noiseDecay_);
            x[first + i] += f.strength * v;
        }
    }
    std::vector<double> y = bank_.empty() ? std::vector<double>(x.size(), 0.0)
                                          : applyBank(bank_, x, tl.rate, [&](size_t n) { return local(n, tl); });
    double peak = 0.0;
    for (size_t n = 0; n < y.size(); ++n) {
        y[n] += dry_ * x[n];
        peak = std::max(peak, std::abs(y[n]));
    }
    // Silence leaves the output at zero and avoids a division by the peak.
    if (peak <= 0.0) return;
    // Saturation bends the pulses unevenly; the blocker takes out the offset that leaves.
    const double r = 1.0 - 2.0 * M_PI * kDcCutoff / tl.rate;
    double x1 = 0.0, y1 = 0.0;
    for (size_t n = 0; n < y.size(); ++n) {
        // Scaling to the peak first makes the drive act the same however many pulses overlap.
        const double v = y[n] / peak;
        const double d = drive_ > 0.0 ? std::tanh(drive_ * v) / std::tanh(drive_) : v;
        // Passes changes and lets a steady level decay by the factor r per sample, about 0.9974 at
        // 48000 Hz.
        y1 = d - x1 + r * y1;
        x1 = d;
        out[n] = y1;
    }
}

}  // namespace synth

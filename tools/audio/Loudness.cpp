/*
 * Measures a sound's level and brings its loudest stretch to a target. normalize() takes its gain
 * from the loudest window found by measure(), not from the overall average, so silence around a
 * short sound does not make it louder. Silence reads as -200 dB.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
double toDb(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -200.0; }
}

Level Loudness::measure(const std::vector<double>& x, double rate) {
    Level l{-200.0, -200.0, -200.0};
    if (x.empty()) return l;
    // A sound shorter than the window is measured whole. The empty case must return earlier, as
    // clamp needs its lower bound of 1 not to exceed the size.
    const size_t w = std::clamp<size_t>(static_cast<size_t>(kWindow * rate), 1, x.size());
    double sum = 0.0, total = 0.0, best = 0.0, peak = 0.0;
    for (size_t n = 0; n < x.size(); ++n) {
        const double sq = x[n] * x[n];
        sum += sq;
        total += sq;
        // Dropping the sample that leaves the window keeps the sum current without adding up each
        // window again.
        if (n >= w) sum -= x[n - w] * x[n - w];
        if (n + 1 >= w) best = std::max(best, sum);
        peak = std::max(peak, std::abs(x[n]));
    }
    l.windowRmsDb = toDb(std::sqrt(std::max(best, 0.0) / static_cast<double>(w)));
    l.rmsDb = toDb(std::sqrt(total / static_cast<double>(x.size())));
    l.peakDb = toDb(peak);
    return l;
}

void Loudness::normalize(std::vector<double>& x, double rate, double targetDb) {
    const Level l = measure(x, rate);
    // Silence stays as it is; its gain would be enormous.
    if (l.windowRmsDb <= -200.0) return;
    const double gain = std::pow(10.0, (targetDb - l.windowRmsDb) / 20.0);
    const double ceiling = std::pow(10.0, kCeilingDb / 20.0);
    const double knee = ceiling * 0.6;
    for (double& v : x) {
        v *= gain;
        const double a = std::abs(v);
        // Below the knee samples pass unchanged; above it they bend towards the ceiling without a
        // step. For a ceiling of 1 the knee is 0.6, and a sample of 1.0 becomes 0.6 + 0.4 *
        // tanh(1), about 0.90. Loud peaks can therefore leave the result a little under the
        // target.
        if (a > knee) v = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), v);
    }
}

}  // namespace synth

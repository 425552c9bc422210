/*
 * Adds one oscillator per detuned voice, all following the same pitch curve and vibrato. For a
 * loop, generate first counts the cycles in one period, then scales each voice's frequency so that
 * its phase returns to its starting point at the seam.
 */
#include "ToneLayer.h"

#include <cmath>

#include "Rng.h"

namespace synth {

ToneLayer::ToneLayer(const Spec& spec, uint64_t seed)
    : Layer(spec, seed),
      wave_(readWave(spec, "wave", Wave::Sine)),
      width_(spec.number("width", 0.5)),
      freq_(Curve::read(spec, "freq", 440.0, true)),
      voices_(spec.numbers("voices")) {
    if (voices_.empty()) voices_ = {0.0};
    if (spec.has("vibrato")) {
        Spec v = spec.child("vibrato");
        vibratoRate_ = v.number("rate");
        vibratoDepth_ = v.number("depth");
    }
}

double ToneLayer::frequency(double t, double vibratoRate) const {
    double f = freq_.at(t);
    // Depth is in semitones, hence the 12: a depth of 12 swings the pitch an octave each way.
    if (vibratoDepth_ != 0.0) f *= std::pow(2.0, vibratoDepth_ * std::sin(2.0 * M_PI * vibratoRate * t) / 12.0);
    return f;
}

void ToneLayer::generate(std::vector<double>& out, const Timeline& tl) const {
    const double vibratoRate = tl.fit(vibratoRate_);
    // Cycles of the unshifted voice over one period, for the loop fit.
    double cycles = 0.0;
    if (tl.loop)
        for (size_t n = 0; n < tl.period; ++n) cycles += frequency(local(n, tl), vibratoRate) / tl.rate;
    Rng rng(seed_);
    // Four voices are scaled by 0.5 each, which keeps the power of unrelated phases about level.
    const double norm = 1.0 / std::sqrt(static_cast<double>(voices_.size()));
    for (double cents : voices_) {
        const double ratio = std::pow(2.0, cents / 1200.0);
        // At 220.4 cycles the factor is 220 / 220.4. The minimum of 1 keeps a very slow voice from
        // being rounded to a standstill.
        const double fit = tl.loop && cycles > 0.0 ? std::max(1.0, std::round(cycles * ratio)) / (cycles * ratio) : 1.0;
        Oscillator osc(wave_, width_, voices_.size() > 1 ? rng.uniform() : 0.0);
        for (size_t n = 0; n < out.size(); ++n) {
            const double t = local(n, tl);
            const double f = frequency(t, vibratoRate) * ratio * fit;
            // The oscillator advances even while the layer is inactive, so its phase keeps to the
            // cycle count taken above.
            const double y = osc.next(f, tl.rate);
            if (active(t)) out[n] += y * norm;
        }
    }
}

}  // namespace synth

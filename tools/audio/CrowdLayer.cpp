/*
 * Synthesises a group of voices by adding them one after another into the shared buffer. The
 * constructor checks the settings, and generate() draws each voice's timing, pitch, vowel and
 * level, then renders it sample by sample. One generator seeded from seed_ supplies these draws in
 * a fixed order, so adding, removing or reordering a draw changes the voices that follow. The base
 * class applies gain, level curve and filters to the result.
 */
#include "CrowdLayer.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "Oscillator.h"
#include "Rng.h"

namespace synth {

CrowdLayer::CrowdLayer(const Spec& spec, uint64_t seed)
    : Layer(spec, seed),
      voices_(static_cast<int>(spec.number("voices", 12))),
      onset_(spec.span("onset", {0.0, 0.3})),
      hold_(spec.span("hold", {0.6, 1.2})),
      pitch_(spec.span("pitch", {180.0, 360.0})),
      glide_(spec.number("glide", 0.0)),
      attack_(spec.number("attack", 0.05)),
      release_(spec.number("release", 0.25)),
      vibrato_(spec.number("vibrato", 0.3)),
      breath_(spec.number("breath", 0.2)) {
    const auto& v = spec.has("vowels") ? spec.json().at("vowels") : nlohmann::json();
    // A missing field leaves a null value, which is no array and so fails here too. The list must
    // not be empty because generate() takes a remainder by its size.
    if (!v.is_array() || v.empty()) spec.fail("vowels", "expected a list of [F1, F2, F3]");
    for (const auto& f : v) {
        if (!f.is_array() || f.size() != 3 || !f[0].is_number() || !f[1].is_number() || !f[2].is_number())
            spec.fail("vowels", "expected a list of [F1, F2, F3]");
        vowels_.push_back({f[0].get<double>(), f[1].get<double>(), f[2].get<double>()});
    }
    if (voices_ < 1) spec.fail("voices", "at least one");
}

void CrowdLayer::generate(std::vector<double>& out, const Timeline& tl) const {
    Rng rng(seed_);
    static constexpr double kFormantGain[] = {1.0, 0.5, 0.25};
    for (int v = 0; v < voices_; ++v) {
        const double onset = rng.range(onset_.first, onset_.second);
        const double hold = rng.range(hold_.first, hold_.second);
        const double f0 = rng.range(pitch_.first, pitch_.second);
        const double vibRate = rng.range(4.5, 7.0);
        const auto& vowel = vowels_[rng.next() % vowels_.size()];
        const double level = rng.range(0.6, 1.0);
        Biquad formant[3];
        for (int i = 0; i < 3; ++i) formant[i].set(Biquad::Type::Bandpass, vowel[static_cast<size_t>(i)], 6.0, 0.0, tl.rate);
        Oscillator buzz(Wave::Saw, 0.5, rng.uniform());
        // Breath gets its own generator, so a voice's length does not shift the draws of the next
        // voice.
        Rng air(rng.next());
        const double total = hold + release_;
        // A negative start is clamped to sample 0: the voice is moved there whole, not cut at its
        // front.
        const size_t first = static_cast<size_t>(std::max(0.0, (start_ + onset) * tl.rate));
        const size_t len = static_cast<size_t>(total * tl.rate);
        for (size_t i = 0; i < len && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / tl.rate;
            // The glide finishes at the end of the hold and keeps its final pitch through the
            // release.
            const double u = std::min(t / hold, 1.0);
            // Semitones become a frequency ratio: a glide of 12 reaches twice f0 when the hold
            // ends, with the vibrato swinging around that path.
            const double f = f0 * std::pow(2.0, (glide_ * u + vibrato_ * std::sin(2.0 * M_PI * vibRate * t)) / 12.0);
            // A linear attack multiplied by a linear release. With a hold of 1 s and a release of
            // 0.25 s, the factor at 1.125 s is 1 - 0.125 / 0.25 = 0.5.
            const double env = std::min(t / attack_, 1.0) * (t > hold ? std::max(0.0, 1.0 - (t - hold) / release_) : 1.0);
            const double src = buzz.next(f, tl.rate) + breath_ * air.bipolar();
            double y = 0.0;
            for (int k = 0; k < 3; ++k) y += formant[k].process(src) * kFormantGain[k];
            out[first + i] += y * env * level;
        }
    }
}

}  // namespace synth

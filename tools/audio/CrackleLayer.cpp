/*
 * Scatters clicks at random over one period, then mixes the same set into every repeat, so a loop
 * sounds alike each time round.
 */
#include "CrackleLayer.h"

#include <cmath>

#include "Rng.h"

namespace synth {

CrackleLayer::CrackleLayer(const Spec& spec, uint64_t seed)
    : Layer(spec, seed),
      density_(Curve::read(spec, "density", 20.0)),
      decay_(spec.number("decay", 0.003)),
      strength_(spec.span("strength", {1.0, 1.0})),
      tone_(spec.span("tone", {0.0, 0.0})) {
    if (decay_ <= 0.0) spec.fail("decay", "must be above 0");
}

void CrackleLayer::generate(std::vector<double>& out, const Timeline& tl) const {
    struct Click {
        double time, strength, freq;
        uint64_t seed;
    };
    Rng rng(seed_);
    std::vector<Click> one;
    const size_t period = tl.period;
    for (size_t n = 0; n < period; ++n) {
        const double t = local(n, tl);
        if (!active(t)) continue;
        // The chance per sample: a density of 20 at 44100 Hz gives about 0.00045. At most one
        // click starts on a sample.
        if (rng.uniform() < density_.at(t) / tl.rate)
            one.push_back({tl.time(n), rng.range(strength_.first, strength_.second), rng.range(tone_.first, tone_.second),
                           rng.next()});
    }
    // After six decay times a click is down to e^-6, about 0.25 %, so cutting it there is hardly
    // audible. 0.003 s at 44100 Hz gives 794 samples.
    const size_t len = static_cast<size_t>(6.0 * decay_ * tl.rate) + 1;
    for (int k = 0; k < tl.repeats(); ++k)
        for (const Click& c : one) {
            const size_t first = static_cast<size_t>((c.time + tl.offset(k)) * tl.rate);
            // Restarting from the click's own seed gives it identical noise in every repeat.
            Rng noise(c.seed);
            for (size_t i = 0; i < len && first + i < out.size(); ++i) {
                const double t = static_cast<double>(i) / tl.rate;
                const double body = c.freq > 0.0 ? std::sin(2.0 * M_PI * c.freq * t) : noise.bipolar();
                out[first + i] += c.strength * body * std::exp(-t / decay_);
            }
        }
}

}  // namespace synth

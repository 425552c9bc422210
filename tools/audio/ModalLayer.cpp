/*
 * Excites a bank of resonators with short noise bursts. The constructor checks the recipe values;
 * generate then settles the strike times and strengths, writes every burst into one excitation
 * signal, and feeds that signal to one two-pole filter per mode, adding each output to out.
 * Explicit times take precedence over a strike rate. All randomness derives from seed_, so equal
 * seeds give equal sound.
 */
#include "ModalLayer.h"

#include <cmath>

#include "Rng.h"

namespace synth {

ModalLayer::ModalLayer(const Spec& spec, uint64_t seed)
    : Layer(spec, seed),
      at_(spec.numbers("at")),
      rate_(spec.number("rate", 0.0)),
      scatter_(spec.number("scatter", 0.1)),
      strike_(spec.number("strike", 0.003)),
      strength_(spec.span("strength", {1.0, 1.0})) {
    const auto& m = spec.has("modes") ? spec.json().at("modes") : nlohmann::json();
    if (!m.is_array() || m.empty()) spec.fail("modes", "expected a list of [Hz, decay, gain]");
    for (const auto& mode : m) {
        if (!mode.is_array() || mode.size() != 3 || !mode[0].is_number() || !mode[1].is_number() || !mode[2].is_number())
            spec.fail("modes", "expected a list of [Hz, decay, gain]");
        if (mode[1].get<double>() <= 0.0) spec.fail("modes", "a decay must be above 0");
        modes_.push_back({mode[0].get<double>(), mode[1].get<double>(), mode[2].get<double>()});
    }
    if (at_.empty() && rate_ <= 0.0) spec.fail("at", "give strike times or a strike rate");
}

void ModalLayer::generate(std::vector<double>& out, const Timeline& tl) const {
    Rng rng(seed_);
    std::vector<double> times = at_;
    if (times.empty()) {
        const double rate = tl.fit(rate_);
        // The small 1e-9 stops floor from losing a strike when rounding leaves the product just
        // under a whole number.
        const int count = static_cast<int>(std::floor(span(tl) * rate + 1e-9));
        // With scatter 0.1 and rate 10, strike 0 lands between 0.045 and 0.055 s, around the
        // middle of its slot.
        for (int i = 0; i < count; ++i) times.push_back((i + 0.5 + scatter_ * 0.5 * rng.bipolar()) / rate);
    }
    std::vector<double> strengths;
    for (size_t i = 0; i < times.size(); ++i) strengths.push_back(rng.range(strength_.first, strength_.second));

    std::vector<double> x(out.size(), 0.0);
    // The extra sample keeps a burst from being empty: 0.003 s at 22050 Hz gives 66 + 1 = 67
    // samples.
    const size_t len = static_cast<size_t>(strike_ * tl.rate) + 1;
    for (int k = 0; k < tl.repeats(); ++k)
        for (size_t i = 0; i < times.size(); ++i) {
            const double s0 = (start_ + times[i] + tl.offset(k)) * tl.rate;
            if (s0 < 0.0) continue;
            // The seed depends on the strike and not on k, so a strike has the same noise in every
            // copy of the loop.
            Rng burst(seed_ + 7919u * (i + 1));
            for (size_t j = 0; j < len; ++j) {
                const size_t n = static_cast<size_t>(s0) + j;
                if (n >= x.size()) break;
                x[n] += strengths[i] * burst.bipolar() * (1.0 - static_cast<double>(j) / static_cast<double>(len));
            }
        }
    for (const auto& [freq, decay, gain] : modes_) {
        // The ringing falls to 1/e after decay seconds; the constructor's check on decay keeps
        // this division valid.
        const double r = std::exp(-1.0 / (decay * tl.rate));
        // The limit of 0.49 of the sample rate keeps a high mode below the Nyquist frequency.
        const double c = 2.0 * r * std::cos(2.0 * M_PI * std::min(freq, tl.rate * 0.49) / tl.rate);
        double y1 = 0.0, y2 = 0.0;
        for (size_t n = 0; n < out.size(); ++n) {
            const double y = c * y1 - r * r * y2 + x[n] * (1.0 - r);
            y2 = y1;
            y1 = y;
            out[n] += y * gain;
        }
    }
}

}  // namespace synth

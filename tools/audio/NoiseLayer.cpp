/*
 * Makes one period of white noise from the seed and filters it sample by sample into the chosen
 * colour. The noise is read modulo the period, so each copy of a loop gets the same input, while
 * the filter state runs on from copy to copy.
 */
#include "NoiseLayer.h"

#include "Rng.h"

namespace synth {

NoiseLayer::NoiseLayer(const Spec& spec, uint64_t seed) : Layer(spec, seed) {
    const std::string c = spec.text("color", "white");
    if (c == "white") color_ = Color::White;
    else if (c == "pink") color_ = Color::Pink;
    else if (c == "brown") color_ = Color::Brown;
    else spec.fail("color", "expected white, pink or brown");
}

void NoiseLayer::generate(std::vector<double>& out, const Timeline& tl) const {
    Rng rng(seed_);
    std::vector<double> white(tl.period);
    for (double& w : white) w = rng.bipolar();
    double b0 = 0, b1 = 0, b2 = 0, brown = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double w = white[n % white.size()];
        double y = w;
        if (color_ == Color::Pink) {   // Paul Kellet's economy filter, about -3 dB per octave
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            y = (b0 + b1 + b2 + w * 0.1848) * 0.25;
        } else if (color_ == Color::Brown) {
            // The factor 0.995 leaks the running sum, which therefore stays within 0.06 / 0.005 =
            // 12 instead of wandering without limit.
            brown = 0.995 * brown + w * 0.06;
            y = brown;
        }
        out[n] = y;
    }
}

}  // namespace synth

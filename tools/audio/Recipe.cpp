/*
 * Turns recipe text into layers, effects and level settings, then renders them to samples.
 * Rendering runs in a fixed order: layers into a shared mix, effects over the whole mix, the loop
 * cut or the fades, and loudness last, since each earlier step can change the level.
 */
#include "Recipe.h"

#include <algorithm>
#include <cmath>

#include "Loudness.h"

namespace synth {

Recipe Recipe::parse(const std::string& text, const std::string& name) {
    // With exceptions turned off, bad text yields a discarded value, which becomes a SpecError
    // like other recipe faults.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw SpecError(name + ": not valid JSON");
    // Spec only refers to j, so j must outlive spec and the children taken from it.
    Spec spec(j, name);
    Recipe r;
    const double length = spec.number("length");
    if (length <= 0.0 || length > 60.0) spec.fail("length", "lies in (0, 60] seconds");
    r.loop_ = spec.flag("loop", false);
    r.timeline_ = Timeline{static_cast<double>(kRate), static_cast<size_t>(std::lround(length * kRate)), r.loop_};
    r.loudness_ = spec.number("loudness", -16.0);
    r.fadeIn_ = spec.number("fade_in", 0.002);
    r.fadeOut_ = spec.number("fade_out", 0.02);
    const uint64_t seed = static_cast<uint64_t>(spec.number("seed", 1.0));
    std::vector<Spec> layers = spec.children("layers");
    if (layers.empty()) spec.fail("layers", "a recipe needs at least one layer");
    // The seed depends on the layer's position: with seed 1 the first two get 1000003 and 1007922.
    // Reordering layers changes their random values.
    for (size_t i = 0; i < layers.size(); ++i)
        r.layers_.push_back(Layer::read(layers[i], seed * 1000003u + i * 7919u, r.loop_));
    r.effects_ = EffectChain::read(spec);
    return r;
}

std::vector<double> Recipe::render() const {
    const Timeline& tl = timeline_;
    std::vector<double> mix(tl.total(), 0.0);
    for (const auto& layer : layers_) layer->render(mix, tl);
    effects_.apply(mix, tl);
    std::vector<double> out;
    if (tl.loop) {
        out.assign(mix.begin() + static_cast<long>(tl.period), mix.begin() + static_cast<long>(2 * tl.period));
    } else {
        out = std::move(mix);
        const size_t in = static_cast<size_t>(fadeIn_ * tl.rate), fade = static_cast<size_t>(fadeOut_ * tl.rate);
        // A fade of 0.002 s covers 44 samples; a fade of 0 skips the loop and so never divides by
        // zero.
        for (size_t n = 0; n < std::min(in, out.size()); ++n) out[n] *= static_cast<double>(n) / static_cast<double>(in);
        for (size_t n = 0; n < std::min(fade, out.size()); ++n)
            out[out.size() - 1 - n] *= static_cast<double>(n) / static_cast<double>(fade);
    }
    Loudness::normalize(out, tl.rate, loudness_);
    return out;
}

}  // namespace synth

// Noise: {"type": "noise", "color": "white" | "pink" | "brown"}. Shape it with "filters" and
// "amp". A loop repeats the same noise every period, so it joins without a seam.
#pragma once
#include "Layer.h"

namespace synth {

class NoiseLayer : public Layer {
public:
    NoiseLayer(const Spec& spec, uint64_t seed);

protected:
    void generate(std::vector<double>& out, const Timeline& tl) const override;

private:
    enum class Color { White, Pink, Brown } color_;
};

}  // namespace synth

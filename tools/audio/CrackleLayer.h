// Scattered clicks (sparks, crackling, debris, claps): {"type": "crackle", "density": curve of
// clicks per second, "decay": s (0.003), "strength": [low, high] (1), "tone": [low, high] Hz
// (each click rings at a random pitch instead of being a burst of noise)}.
#pragma once
#include "Layer.h"

namespace synth {

class CrackleLayer : public Layer {
public:
    CrackleLayer(const Spec& spec, uint64_t seed);

protected:
    void generate(std::vector<double>& out, const Timeline& tl) const override;

private:
    Curve density_;
    double decay_;
    std::pair<double, double> strength_, tone_;
};

}  // namespace synth

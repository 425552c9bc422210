// A combustion engine as heard at the exhaust: one pressure pulse per firing, with a hiss of
// gas, through the pipe's resonances, then saturated.
//   {"type": "engine", "rpm": curve, "fire": [crank degrees of each firing within the 720° of
//    a four-stroke cycle: [0] a single, [0, 315] a 45° V-twin, [0, 180, 360, 540] an inline
//    four], "pulse": s (rise of a pulse, 0.0015), "noise": hiss per pulse (0.3),
//    "noise_decay": s (0.004), "jitter": firing time scatter as a share of the spacing (0.02),
//    "amp_jitter": pulse strength scatter (0.15), "bank": [filters with "gain": the pipe's
//    resonances, summed], "dry": level of the unfiltered pulses (0.5), "drive": saturation (0)}
// A loop needs a constant rpm; it is nudged so that whole cycles fill the period.
#pragma once
#include <vector>

#include "Layer.h"

namespace synth {

class EngineLayer : public Layer {
public:
    EngineLayer(const Spec& spec, uint64_t seed, bool loop);

protected:
    void generate(std::vector<double>& out, const Timeline& tl) const override;

private:
    struct Firing {
        double time;
        double strength;
        uint64_t seed;   ///< its hiss
    };
    std::vector<Firing> firings(const Timeline& tl) const;

    Curve rpm_;
    std::vector<double> fire_;
    double pulse_, noise_, noiseDecay_, jitter_, ampJitter_, dry_, drive_;
    std::vector<Filter> bank_;
};

}  // namespace synth

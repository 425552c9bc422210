// A sound recipe (content/audio/<name>.json) and its rendering:
//   {"length": s, "loop": false, "loudness": dBFS RMS of the loudest 0.3 s (-16),
//    "seed": 1, "layers": [layer, ...], "effects": [effect, ...],
//    "fade_in": s (0.002), "fade_out": s (0.02)}   (fades only on sounds that do not loop)
// The result is mono at 22050 Hz.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "EffectChain.h"
#include "Layer.h"

namespace synth {

class Recipe {
public:
    static constexpr int kRate = 22050;

    // Throws SpecError naming `name` and the faulty field.
    static Recipe parse(const std::string& text, const std::string& name);

    std::vector<double> render() const;
    bool loop() const { return loop_; }

private:
    Timeline timeline_;
    bool loop_ = false;
    double loudness_ = -16.0, fadeIn_ = 0.002, fadeOut_ = 0.02;
    std::vector<std::shared_ptr<Layer>> layers_;
    EffectChain effects_;
};

}  // namespace synth

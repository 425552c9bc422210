// A pitched tone: {"type": "tone", "wave": "sine" | "triangle" | "saw" | "square" | "pulse",
// "width": 0.5 (pulse), "freq": curve in Hz (swept evenly in pitch), "voices": [cents, ...]
// (detuned copies; [0]), "vibrato": {"rate": Hz, "depth": semitones}}. In a loop the pitch is
// nudged so that every voice completes whole cycles per period.
#pragma once
#include <vector>

#include "Layer.h"
#include "Oscillator.h"

namespace synth {

class ToneLayer : public Layer {
public:
    ToneLayer(const Spec& spec, uint64_t seed);

protected:
    void generate(std::vector<double>& out, const Timeline& tl) const override;

private:
    double frequency(double t, double vibratoRate) const;

    Wave wave_;
    double width_;
    Curve freq_;
    std::vector<double> voices_;
    double vibratoRate_ = 0.0, vibratoDepth_ = 0.0;
};

}  // namespace synth

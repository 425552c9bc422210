// A playable voice for tracks (notes of music and jingles, drum hits):
//   {"osc": [{"wave": "saw", "ratio": 1, "detune": cents, "gain": 1, "width": 0.5}],
//    "noise": level (0), "adsr": [attack, decay, sustain, release] (s, s, 0..1, s),
//    "cutoff": {"freq": Hz, "env": Hz added at the attack, "decay": s, "q": 0.7, "track": 0..1
//    (follows the note's pitch)}, "filters": [...], "pitch_env": {"semitones": 12, "decay": s},
//    "vibrato": {"rate": Hz, "depth": semitones, "delay": s}, "drive": 0}
#pragma once
#include <vector>

#include "Filter.h"
#include "Oscillator.h"
#include "Spec.h"

namespace synth {

class Instrument {
public:
    explicit Instrument(const Spec& spec);

    // One note of `freq` Hz held `gate` seconds, with its release; `seed` varies its noise
    // and starting phases.
    std::vector<double> play(double freq, double velocity, double gate, double rate, uint64_t seed) const;

private:
    struct Osc {
        Wave wave;
        double ratio, detune, gain, width;
    };
    std::vector<Osc> osc_;
    double noise_;
    double attack_, decay_, sustain_, release_;
    bool hasCutoff_ = false;
    double cutoff_ = 20000, cutoffEnv_ = 0, cutoffDecay_ = 0.2, cutoffQ_ = 0.7071, cutoffTrack_ = 0;
    double pitchSemis_ = 0, pitchDecay_ = 0.05;
    double vibRate_ = 0, vibDepth_ = 0, vibDelay_ = 0;
    double drive_;
    std::vector<Filter> filters_;
};

}  // namespace synth

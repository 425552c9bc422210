// Voices (a cheering crowd, or one shout): each a buzzing voice through the formants of a
// vowel, gliding in pitch.
//   {"type": "crowd", "voices": 12, "onset": [low, high] s, "hold": [low, high] s,
//    "pitch": [low, high] Hz, "glide": semitones over a voice (0), "vowels": [[F1, F2, F3], ...],
//    "attack": s (0.05), "release": s (0.25), "vibrato": semitones (0.3), "breath": 0.2}
#pragma once
#include <array>
#include <vector>

#include "Layer.h"

namespace synth {

class CrowdLayer : public Layer {
public:
    CrowdLayer(const Spec& spec, uint64_t seed);

protected:
    void generate(std::vector<double>& out, const Timeline& tl) const override;

private:
    int voices_;
    std::pair<double, double> onset_, hold_, pitch_;
    double glide_, attack_, release_, vibrato_, breath_;
    std::vector<std::array<double, 3>> vowels_;
};

}  // namespace synth

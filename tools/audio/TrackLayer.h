// Notes on a step grid, played by an instrument (music parts, jingles, drum hits):
//   {"type": "track", "bpm": 120, "steps_per_beat": 4, "instrument": {...},
//    "pattern": "C3 - . E3 C4+E4+G4 . x X", "repeat": 1, "transpose": semitones, "gate": 0.9,
//    "note": "C4" (the pitch of "x" hits)}
// A step holds a note ("C#4", "Eb3", a chord "C4+E4+G4"), "-" (the previous note goes on),
// "." (rest), "x" (a hit) or "X" (an accented hit). In a loop the pattern, repeated, must fill
// the period exactly.
#pragma once
#include <memory>
#include <vector>

#include "Instrument.h"
#include "Layer.h"

namespace synth {

class TrackLayer : public Layer {
public:
    TrackLayer(const Spec& spec, uint64_t seed);

protected:
    void generate(std::vector<double>& out, const Timeline& tl) const override;

private:
    struct Note {
        double step;      ///< start, in steps
        double steps;     ///< length, in steps
        double freq;
        double velocity;
    };

    std::unique_ptr<Instrument> instrument_;
    std::vector<Note> notes_;
    double stepSeconds_, gate_;
    int steps_, repeat_;
    std::string where_;
};

}  // namespace synth

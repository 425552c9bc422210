// Band-limited basic waves (PolyBLEP), shared by tones, voices and instruments.
#pragma once
#include <string>

#include "Spec.h"

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

Wave readWave(const Spec& spec, const char* field, Wave def);

class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, double width = 0.5, double phase = 0.0)
        : wave_(wave), width_(width), phase_(phase) {}

    // One sample at `freq` Hz, then advances.
    double next(double freq, double rate);

private:
    Wave wave_;
    double width_;   ///< pulse duty, 0..1
    double phase_;   ///< 0..1
};

}  // namespace synth

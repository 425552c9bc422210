// Levels of a sound and bringing it to a target: the loudest short window (0.3 s, or the
// whole of a shorter sound) is set to the target RMS; peaks above the ceiling are rounded off
// by a soft knee rather than clipped.
#pragma once
#include <vector>

namespace synth {

struct Level {
    double windowRmsDb;   ///< RMS of the loudest window, dBFS
    double rmsDb;         ///< RMS of the whole sound, dBFS
    double peakDb;        ///< dBFS
};

class Loudness {
public:
    static constexpr double kWindow = 0.3;        ///< s
    static constexpr double kCeilingDb = -1.0;

    static Level measure(const std::vector<double>& x, double rate);
    static void normalize(std::vector<double>& x, double rate, double targetDb);
};

}  // namespace synth

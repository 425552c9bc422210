// How sample numbers map to recipe time. A one-shot sound is rendered once; a loop is
// rendered as three identical periods, with every curve read modulo the period and every
// random event repeated each period, and the middle period is kept: filters, echoes and
// ringing then run into the seam exactly as they run out of it.
#pragma once
#include <cmath>
#include <cstddef>

namespace synth {

struct Timeline {
    double rate = 22050.0;   ///< samples per second
    size_t period = 0;       ///< samples of the sound (one loop period)
    bool loop = false;

    size_t total() const { return loop ? period * 3 : period; }
    double length() const { return static_cast<double>(period) / rate; }   ///< seconds
    // Recipe time of sample n.
    double time(size_t n) const {
        double t = static_cast<double>(loop ? n % period : n) / rate;
        return t;
    }
    // A rate (Hz) moved to the nearest whole number of cycles per loop, so it meets itself.
    double fit(double hz) const {
        if (!loop || hz <= 0.0) return hz;
        double cycles = std::max(1.0, std::round(hz * length()));
        return cycles / length();
    }
    // Copies of a one-period event time over the rendered span.
    int repeats() const { return loop ? 3 : 1; }
    double offset(int k) const { return static_cast<double>(k) * length(); }
};

}  // namespace synth

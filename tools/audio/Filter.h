// A filter of a recipe: {"type": "lowpass" | "highpass" | "bandpass" | "peak", "freq": curve,
// "q": 0.707, "gain_db": 0 (peak only), "gain": 1 (level of this band in a parallel bank)}.
// A swept frequency is re-read every few samples.
#pragma once
#include <functional>
#include <vector>

#include "Biquad.h"
#include "Curve.h"
#include "Spec.h"

namespace synth {

class Filter {
public:
    static Filter read(const Spec& spec);
    static std::vector<Filter> readList(const Spec& spec, const char* field);

    // Filters `buf` in place; a swept frequency is read at timeOf(n) for sample n.
    void apply(std::vector<double>& buf, double rate, const std::function<double(size_t)>& timeOf) const;
    double gain() const { return gain_; }

private:
    Biquad::Type type_ = Biquad::Type::Lowpass;
    Curve freq_;
    double q_ = 0.7071, gainDb_ = 0.0, gain_ = 1.0;
};

using TimeOf = std::function<double(size_t)>;
// Runs `buf` through every filter of the list in turn.
void applyAll(const std::vector<Filter>& filters, std::vector<double>& buf, double rate, const TimeOf& timeOf);
// Sums `buf` through each filter of a parallel bank, weighted by the filters' gains.
std::vector<double> applyBank(const std::vector<Filter>& bank, const std::vector<double>& buf, double rate,
                              const TimeOf& timeOf);

}  // namespace synth

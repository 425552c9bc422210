// A parameter over time: a constant, or breakpoints [[t, v], ...] joined linearly (or, for
// frequencies, exponentially, so that a sweep moves evenly in pitch). Held flat outside.
#pragma once
#include <utility>
#include <vector>

#include "Spec.h"

namespace synth {

class Curve {
public:
    Curve() = default;
    explicit Curve(double constant) : points_{{0.0, constant}} {}

    // `field` of `spec`: a number or a list of [time, value]; `def` when absent.
    static Curve read(const Spec& spec, const char* field, double def, bool exponential = false);

    double at(double t) const;
    bool constant() const { return points_.size() == 1; }
    double end() const { return points_.back().first; }   ///< time of the last breakpoint
    void scale(double k);

private:
    std::vector<std::pair<double, double>> points_{{0.0, 0.0}};
    bool exponential_ = false;
};

}  // namespace synth

/*
 * Reads a parameter from a recipe as a sorted list of breakpoints and evaluates it at a given
 * time. read() establishes what at() depends on: at least one point, times that never go back and,
 * for exponential curves read from a field, values above 0.
 */
#include "Curve.h"

#include <cmath>

namespace synth {

Curve Curve::read(const Spec& spec, const char* field, double def, bool exponential) {
    Curve c(def);
    c.exponential_ = exponential;
    if (!spec.has(field)) return c;
    const auto& v = spec.json().at(field);
    if (v.is_number()) {
        // One breakpoint makes constant() true, which lets callers skip re-reading the curve.
        c.points_ = {{0.0, v.get<double>()}};
    } else if (v.is_array() && !v.empty()) {
        // The default point has to go first, or it would stay in front of the listed breakpoints.
        c.points_.clear();
        for (const auto& p : v) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                spec.fail(field, "expected a number or a list of [time, value]");
            double t = p[0].get<double>();
            // Equal times are accepted and make a jump in value.
            if (!c.points_.empty() && t < c.points_.back().first) spec.fail(field, "breakpoint times must not go back");
            c.points_.emplace_back(t, p[1].get<double>());
        }
    } else {
        spec.fail(field, "expected a number or a list of [time, value]");
    }
    // at() divides by one value and raises the ratio to a power, which needs positive values.
    if (exponential)
        for (auto& p : c.points_)
            if (p.second <= 0.0) spec.fail(field, "a frequency must be above 0");
    return c;
}

double Curve::at(double t) const {
    if (t <= points_.front().first) return points_.front().second;
    if (t >= points_.back().first) return points_.back().second;
    for (size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        if (t > t1) continue;
        const auto& [t0, v0] = points_[i - 1];
        double f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
        // Halfway from 100 to 400 the exponential join gives 100 * 4^0.5 = 200, the linear one
        // 250.
        return exponential_ ? v0 * std::pow(v1 / v0, f) : v0 + (v1 - v0) * f;
    }
    return points_.back().second;
}

void Curve::scale(double k) {
    for (auto& p : points_) p.second *= k;
}

}  // namespace synth

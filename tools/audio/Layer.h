// One sound source of a recipe, mixed with the others. Every layer takes:
//   "start": seconds (0), "length": seconds (to the end), "gain": 1, "amp": curve of its level
//   over its own time, "filters": [filter, ...], "am": {"rate": Hz, "depth": 0..1,
//   "shape": "sine" | "random"} (a level wobble), "seed": number (its random numbers).
// The kinds: tone, noise, engine, modal, crackle, crowd, track (see their headers).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Curve.h"
#include "Filter.h"
#include "Spec.h"
#include "Timeline.h"

namespace synth {

class Layer {
public:
    virtual ~Layer() = default;

    static std::unique_ptr<Layer> read(const Spec& spec, uint64_t seed, bool loop);

    // Adds the layer into `mix` (tl.total() samples).
    void render(std::vector<double>& mix, const Timeline& tl) const;

protected:
    Layer(const Spec& spec, uint64_t seed);

    // Fills `out` (tl.total() samples, all zero) with the raw sound; level, wobble and the
    // layer's filters are applied afterwards.
    virtual void generate(std::vector<double>& out, const Timeline& tl) const = 0;

    // Seconds since the layer's start at sample n (negative before it).
    double local(size_t n, const Timeline& tl) const { return tl.time(n) - start_; }
    bool active(double localTime) const { return localTime >= 0.0 && (length_ <= 0.0 || localTime <= length_); }
    // Seconds the layer sounds for (to the end of the sound when no length is given).
    double span(const Timeline& tl) const { return length_ > 0.0 ? length_ : tl.length() - start_; }
    // Event times within one period (or the whole one-shot) placed at every copy of it.
    std::vector<double> repeated(const std::vector<double>& times, const Timeline& tl) const;

    uint64_t seed_;
    double start_, length_, gain_;

private:
    double wobble(double t, const Timeline& tl) const;

    Curve amp_;
    std::vector<Filter> filters_;
    bool hasAm_ = false, amRandom_ = false;
    double amRate_ = 0.0, amDepth_ = 0.0;
};

}  // namespace synth

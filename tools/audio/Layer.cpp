/*
 * Chooses the layer kind named in a recipe and does the work the kinds share. render() has the
 * subclass fill an empty buffer through generate(), filters it, and then adds it to the mix with
 * gain, level curve and wobble. Curves and filters are read at the layer's own time, which starts
 * at start_.
 */
#include "Layer.h"

#include <cmath>

#include "CrackleLayer.h"
#include "CrowdLayer.h"
#include "EngineLayer.h"
#include "ModalLayer.h"
#include "NoiseLayer.h"
#include "Rng.h"
#include "ToneLayer.h"
#include "TrackLayer.h"

namespace synth {

std::unique_ptr<Layer> Layer::read(const Spec& spec, uint64_t seed, bool loop) {
    const std::string type = spec.text("type");
    if (type == "tone") return std::make_unique<ToneLayer>(spec, seed);
    if (type == "noise") return std::make_unique<NoiseLayer>(spec, seed);
    if (type == "engine") return std::make_unique<EngineLayer>(spec, seed, loop);
    if (type == "modal") return std::make_unique<ModalLayer>(spec, seed);
    if (type == "crackle") return std::make_unique<CrackleLayer>(spec, seed);
    if (type == "crowd") {
        // Refused here because the crowd's constructor is not told about looping.
        if (loop) spec.fail("type", "a crowd cannot loop");
        return std::make_unique<CrowdLayer>(spec, seed);
    }
    if (type == "track") return std::make_unique<TrackLayer>(spec, seed);
    spec.fail("type", "expected tone, noise, engine, modal, crackle, crowd or track");
}

Layer::Layer(const Spec& spec, uint64_t seed)
    : seed_(spec.has("seed") ? static_cast<uint64_t>(spec.number("seed")) : seed),
      start_(spec.number("start", 0.0)),
      length_(spec.number("length", 0.0)),
      gain_(spec.number("gain", 1.0)),
      amp_(Curve::read(spec, "amp", 1.0)),
      filters_(Filter::readList(spec, "filters")) {
    if (spec.has("am")) {
        Spec am = spec.child("am");
        hasAm_ = true;
        amRate_ = am.number("rate");
        amDepth_ = am.number("depth", 0.5);
        const std::string shape = am.text("shape", "sine");
        if (shape != "sine" && shape != "random") am.fail("shape", "expected sine or random");
        amRandom_ = shape == "random";
    }
}

// Lists all events of one copy before those of the next, so the result is in time order only if
// the input is and the copies do not overlap.
std::vector<double> Layer::repeated(const std::vector<double>& times, const Timeline& tl) const {
    std::vector<double> out;
    for (int k = 0; k < tl.repeats(); ++k)
        for (double t : times) out.push_back(t + tl.offset(k));
    return out;
}

// Returns a factor between 1 - amDepth_ and 1 for s in 0..1, so the wobble lowers the level and
// does not raise it. A depth of 0.5 swings between 0.5 and 1.
double Layer::wobble(double t, const Timeline& tl) const {
    const double rate = tl.fit(amRate_);
    double s;
    if (!amRandom_) {
        // Starts at s = 0, the quietest point of the swing.
        s = 0.5 - 0.5 * std::cos(2.0 * M_PI * rate * t);
    } else {
        // Smoothly joined random levels at `rate` knots per second; a loop reuses its knots.
        const double x = rate * t;
        const long i = static_cast<long>(std::floor(x));
        const long knots = tl.loop ? std::max(1L, std::lround(rate * tl.length())) : 0;
        // A knot's level depends just on the seed and its index, so no state is kept between
        // samples. In a loop of 10 knots, knot 10 wraps to knot 0, which joins the end to the
        // beginning; a count of 0 turns wrapping off.
        auto knot = [&](long k) {
            if (knots) k = ((k % knots) + knots) % knots;
            return Rng(seed_ ^ (static_cast<uint64_t>(k) * 0x9E37u + 0x51u)).uniform();
        };
        // The weight runs from 0 to 1 with zero slope at both knots, so the level has no corners
        // there.
        const double f = 0.5 - 0.5 * std::cos(M_PI * (x - static_cast<double>(i)));
        s = knot(i) + (knot(i + 1) - knot(i)) * f;
    }
    return 1.0 - amDepth_ + amDepth_ * s;
}

void Layer::render(std::vector<double>& mix, const Timeline& tl) const {
    std::vector<double> buf(tl.total(), 0.0);
    generate(buf, tl);
    // Filtering covers the whole buffer before the start and length are enforced, so filter
    // ringing beyond the length is cut off.
    applyAll(filters_, buf, tl.rate, [&](size_t n) { return local(n, tl); });
    for (size_t n = 0; n < buf.size(); ++n) {
        const double t = local(n, tl);
        if (!active(t)) continue;
        double level = gain_ * amp_.at(t);
        if (hasAm_) level *= wobble(t, tl);
        mix[n] += buf[n] * level;
    }
}

}  // namespace synth

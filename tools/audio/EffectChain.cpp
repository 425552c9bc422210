/*
 * Parses the recipe's effects into a list and runs a finished buffer through them in place. Each
 * effect works on the output of the one before, so the order in the recipe matters. The buffer
 * keeps its length, so echoes and reverb that would ring past its end are dropped.
 */
#include "EffectChain.h"

#include <array>
#include <cmath>

namespace synth {

EffectChain EffectChain::read(const Spec& recipe) {
    EffectChain chain;
    for (const Spec& s : recipe.children("effects")) {
        Effect e;
        const std::string type = s.text("type");
        if (type == "lowpass" || type == "highpass" || type == "bandpass" || type == "peak") {
            e.kind = Effect::Kind::Filter;
            e.filter.push_back(Filter::read(s));
        } else if (type == "drive") {
            e.kind = Effect::Kind::Drive;
            e.amount = s.number("amount");
            if (e.amount <= 0.0) s.fail("amount", "must be above 0");
        } else if (type == "echo") {
            e.kind = Effect::Kind::Echo;
            e.time = s.number("time");
            e.feedback = s.number("feedback", 0.3);
            e.mix = s.number("mix", 0.3);
            // A feedback of 1 or more would keep the repeats from dying away.
            if (e.time <= 0.0 || e.feedback >= 1.0) s.fail("time", "needs a time above 0 and a feedback below 1");
        } else if (type == "reverb") {
            e.kind = Effect::Kind::Reverb;
            e.room = s.number("room", 0.7);
            e.damp = s.number("damp", 0.4);
            e.mix = s.number("mix", 0.25);
            // The room value is the feedback of the combs, so it must stay below 1 for the tail to
            // decay.
            if (e.room < 0.0 || e.room >= 1.0) s.fail("room", "lies in [0, 1)");
        } else {
            s.fail("type", "expected lowpass, highpass, bandpass, peak, drive, echo or reverb");
        }
        chain.effects_.push_back(std::move(e));
    }
    return chain;
}

void EffectChain::reverb(std::vector<double>& buf, const Effect& e, double rate) {
    // Schroeder-Moorer: four damped combs in parallel, then two allpasses (Freeverb's tunings).
    const double scale = rate / 44100.0;
    // Delays in samples at 44100 Hz, scaled to the actual rate: at 48000 Hz, 1116 becomes 1214.
    // Their differing lengths keep the combs' repeats from falling together.
    static constexpr std::array<int, 4> combs = {1116, 1188, 1277, 1356};
    static constexpr std::array<int, 2> passes = {556, 441};
    std::vector<double> wet(buf.size(), 0.0);
    for (int len : combs) {
        std::vector<double> line(static_cast<size_t>(len * scale), 0.0);
        double low = 0.0;
        size_t i = 0;
        for (size_t n = 0; n < buf.size(); ++n) {
            const double out = line[i];
            // A one-pole lowpass inside the feedback loop: the higher the damp, the faster the
            // treble fades from the tail. The undamped value still goes to the output.
            low = out * (1.0 - e.damp) + low * e.damp;
            line[i] = buf[n] + low * e.room;
            // A quarter from each of the four combs averages them.
            wet[n] += out * 0.25;
            i = (i + 1) % line.size();
        }
    }
    for (int len : passes) {
        std::vector<double> line(static_cast<size_t>(len * scale), 0.0);
        size_t i = 0;
        for (double& w : wet) {
            const double delayed = line[i];
            // Stores the incoming w, so this must come before w is overwritten with the output.
            line[i] = w + delayed * 0.5;
            w = delayed - w;
            i = (i + 1) % line.size();
        }
    }
    // A crossfade: a higher mix also lowers the dry sound, whereas the echo below leaves it at
    // full level.
    for (size_t n = 0; n < buf.size(); ++n) buf[n] = buf[n] * (1.0 - e.mix) + wet[n] * e.mix;
}

void EffectChain::apply(std::vector<double>& buf, const Timeline& tl) const {
    for (const Effect& e : effects_) {
        switch (e.kind) {
        case Effect::Kind::Filter:
            // Swept filters here follow the time of the whole sound, not that of a layer.
            e.filter[0].apply(buf, tl.rate, [&](size_t n) { return tl.time(n); });
            break;
        case Effect::Kind::Drive: {
            double peak = 0.0;
            for (double v : buf) peak = std::max(peak, std::abs(v));
            // Dividing by the peak makes the bend depend on the amount and not on the loudness,
            // and the peak itself comes out unchanged. With an amount of 2, a sample at half the
            // peak rises to tanh(1) / tanh(2), about 0.79 of it. Silence is skipped, as it would
            // divide by zero.
            if (peak > 0.0)
                for (double& v : buf) v = std::tanh(e.amount * v / peak) / std::tanh(e.amount) * peak;
            break;
        }
        case Effect::Kind::Echo: {
            const size_t d = static_cast<size_t>(e.time * tl.rate);
            std::vector<double> line(buf.size(), 0.0);
            for (size_t n = 0; n < buf.size(); ++n) {
                // With feedback and mix at 0.3, an impulse of 1 returns as 0.3, then 0.09, then
                // 0.027. A time shorter than one sample makes d zero, which reads a slot not yet
                // written and so adds nothing.
                const double delayed = n >= d ? line[n - d] : 0.0;
                line[n] = buf[n] + delayed * e.feedback;
                buf[n] += delayed * e.mix;
            }
            break;
        }
        case Effect::Kind::Reverb: reverb(buf, e, tl.rate); break;
        }
    }
}

}  // namespace synth

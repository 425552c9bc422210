/*
 * Renders single notes from settings checked once in the constructor. For each sample, play()
 * works out envelope and pitch, sums the oscillators and noise, then applies the moving cutoff,
 * the drive and the envelope; the fixed filters run over the finished note. play() is const and
 * keeps its state in local variables, so notes do not affect one another.
 */
#include "Instrument.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "Rng.h"

namespace synth {

namespace {
constexpr double kMiddleC = 261.63;
}

Instrument::Instrument(const Spec& spec)
    : noise_(spec.number("noise", 0.0)), drive_(spec.number("drive", 0.0)), filters_(Filter::readList(spec, "filters")) {
    for (const Spec& o : spec.children("osc"))
        osc_.push_back({readWave(o, "wave", Wave::Saw), o.number("ratio", 1.0), o.number("detune", 0.0),
                        o.number("gain", 1.0), o.number("width", 0.5)});
    const std::vector<double> adsr = spec.numbers("adsr");
    if (!adsr.empty() && adsr.size() != 4) spec.fail("adsr", "expected [attack, decay, sustain, release]");
    // The floor of 1 ms on attack, decay and release keeps play() from dividing by zero.
    attack_ = adsr.empty() ? 0.005 : std::max(adsr[0], 0.001);
    decay_ = adsr.empty() ? 0.1 : std::max(adsr[1], 0.001);
    sustain_ = adsr.empty() ? 0.7 : adsr[2];
    release_ = adsr.empty() ? 0.1 : std::max(adsr[3], 0.001);
    if (spec.has("cutoff")) {
        Spec c = spec.child("cutoff");
        hasCutoff_ = true;
        cutoff_ = c.number("freq");
        cutoffEnv_ = c.number("env", 0.0);
        cutoffDecay_ = std::max(c.number("decay", 0.2), 0.001);
        cutoffQ_ = c.number("q", 0.7071);
        cutoffTrack_ = c.number("track", 0.0);
    }
    if (spec.has("pitch_env")) {
        Spec p = spec.child("pitch_env");
        pitchSemis_ = p.number("semitones");
        pitchDecay_ = std::max(p.number("decay", 0.05), 0.001);
    }
    if (spec.has("vibrato")) {
        Spec v = spec.child("vibrato");
        vibRate_ = v.number("rate");
        vibDepth_ = v.number("depth");
        vibDelay_ = v.number("delay", 0.0);
    }
    // Without either source each note would be silent.
    if (osc_.empty() && noise_ == 0.0) spec.fail("osc", "an instrument needs an oscillator or noise");
}

std::vector<double> Instrument::play(double freq, double velocity, double gate, double rate, uint64_t seed) const {
    // Room for the held part and the release; the extra sample keeps the buffer from being empty.
    const size_t len = static_cast<size_t>((gate + release_) * rate) + 1;
    std::vector<double> out(len, 0.0);
    Rng rng(seed);
    std::vector<Oscillator> oscs;
    // Starting phases come from the same generator as the noise and are drawn first, so adding an
    // oscillator also changes the noise.
    for (const Osc& o : osc_) oscs.emplace_back(o.wave, o.width, rng.uniform());
    Biquad lp;
    double level = 0.0;
    for (size_t n = 0; n < len; ++n) {
        const double t = static_cast<double>(n) / rate;
        // Envelope: attack, decay to sustain while held; the release falls from wherever it was.
        if (t < gate) {
            // Linear up to 1, then exponential towards the sustain level: with a sustain of 0.7,
            // one decay time after the attack the level is 0.7 + 0.3 / e, about 0.81.
            level = t < attack_ ? t / attack_
                                : sustain_ + (1.0 - sustain_) * std::exp(-(t - attack_) / decay_);
        } else {
            // Multiplies the last held level, so a note let go during its attack fades from the
            // level it had reached. Over release_ seconds the factors add up to e^-5, about 0.007.
            level *= std::exp(-1.0 / (release_ * rate / 5.0));
        }
        // The pitch starts pitchSemis_ away from the note and settles on it: 12 semitones start at
        // twice the frequency.
        double f = freq * std::pow(2.0, pitchSemis_ * std::exp(-t / pitchDecay_) / 12.0);
        // The phase counts from the end of the delay, so the vibrato enters at zero without a jump
        // in pitch.
        if (vibDepth_ != 0.0 && t > vibDelay_)
            f *= std::pow(2.0, vibDepth_ * std::sin(2.0 * M_PI * vibRate_ * (t - vibDelay_)) / 12.0);
        double y = 0.0;
        for (size_t i = 0; i < oscs.size(); ++i)
            y += oscs[i].next(f * osc_[i].ratio * std::pow(2.0, osc_[i].detune / 1200.0), rate) * osc_[i].gain;
        if (noise_ != 0.0) y += noise_ * rng.bipolar();
        if (hasCutoff_) {
            // Recomputing at intervals saves work; sample 0 is included, so the filter is set
            // before its first use.
            if (n % kSweepStep == 0)
                lp.set(Biquad::Type::Lowpass,
                       cutoff_ * std::pow(freq / kMiddleC, cutoffTrack_) + cutoffEnv_ * std::exp(-t / cutoffDecay_),
                       cutoffQ_, 0.0, rate);
            y = lp.process(y);
        }
        // The drive comes before the envelope, so the amount of saturation does not fall as the
        // note fades.
        if (drive_ > 0.0) y = std::tanh(drive_ * y) / std::tanh(drive_);
        out[n] = y * level * velocity;
    }
    applyAll(filters_, out, rate, [rate](size_t n) { return static_cast<double>(n) / rate; });
    return out;
}

}  // namespace synth

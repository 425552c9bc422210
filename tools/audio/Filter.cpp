/*
 * Turns recipe entries into filters and runs buffers through them, either in series with
 * applyAll() or side by side with applyBank(). Both go through Filter::apply(), which works in
 * place and starts from a fresh Biquad on each call, so no filter state carries over between
 * buffers.
 */
#include "Filter.h"

namespace synth {

Filter Filter::read(const Spec& spec) {
    Filter f;
    const std::string type = spec.text("type");
    if (type == "lowpass") f.type_ = Biquad::Type::Lowpass;
    else if (type == "highpass") f.type_ = Biquad::Type::Highpass;
    else if (type == "bandpass") f.type_ = Biquad::Type::Bandpass;
    else if (type == "peak") f.type_ = Biquad::Type::Peak;
    else spec.fail("type", "expected lowpass, highpass, bandpass or peak");
    // Read as an exponential curve, which also rejects listed frequencies of 0 or below.
    f.freq_ = Curve::read(spec, "freq", 1000.0, true);
    f.q_ = spec.number("q", 0.7071);
    if (f.q_ <= 0.0) spec.fail("q", "must be above 0");
    f.gainDb_ = spec.number("gain_db", 0.0);
    // Takes effect in applyBank() alone; apply() does not use it, so it has no influence on
    // filters in series.
    f.gain_ = spec.number("gain", 1.0);
    return f;
}

std::vector<Filter> Filter::readList(const Spec& spec, const char* field) {
    std::vector<Filter> out;
    for (const Spec& s : spec.children(field)) out.push_back(read(s));
    return out;
}

void Filter::apply(std::vector<double>& buf, double rate, const TimeOf& timeOf) const {
    Biquad bq;
    // Sets the coefficients once for a constant frequency; the loop recomputes them just for swept
    // ones.
    bq.set(type_, freq_.at(timeOf(0)), q_, gainDb_, rate);
    for (size_t n = 0; n < buf.size(); ++n) {
        if (!freq_.constant() && n % kSweepStep == 0) bq.set(type_, freq_.at(timeOf(n)), q_, gainDb_, rate);
        buf[n] = bq.process(buf[n]);
    }
}

void applyAll(const std::vector<Filter>& filters, std::vector<double>& buf, double rate, const TimeOf& timeOf) {
    for (const Filter& f : filters) f.apply(buf, rate, timeOf);
}

std::vector<double> applyBank(const std::vector<Filter>& bank, const std::vector<double>& buf, double rate,
                              const TimeOf& timeOf) {
    std::vector<double> sum(buf.size(), 0.0);
    for (const Filter& f : bank) {
        // Each band needs its own copy because apply() overwrites its buffer, and the bands must
        // all start from the same unfiltered input.
        std::vector<double> band = buf;
        f.apply(band, rate, timeOf);
        for (size_t n = 0; n < sum.size(); ++n) sum[n] += band[n] * f.gain();
    }
    return sum;
}

}  // namespace synth

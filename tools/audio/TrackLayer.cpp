/*
 * Parses a text pattern into notes on a step grid and mixes an instrument's sound for each one.
 * The constructor does all the parsing, so a bad token fails before any rendering; generate turns
 * steps into seconds and places every note for each pattern repeat and each copy of the loop. The
 * check of pattern length against the loop waits until generate, where the timeline is known.
 */
#include "TrackLayer.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace synth {

namespace {

constexpr double kAccent = 1.0, kHit = 0.7;

// "C4" → Hz (A4 = 440); 0 when the text is not a note.
double noteHz(const std::string& s, int transpose) {
    static constexpr int semis[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G from C
    if (s.size() < 2) return 0.0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (letter < 'A' || letter > 'G') return 0.0;
    int semi = semis[letter - 'A'];
    size_t i = 1;
    // The length test above makes s[1] readable. A flat must be a lowercase b, though the note
    // letter may have either case: "bb3" is B flat 3.
    if (s[i] == '#') ++semi, ++i;
    else if (s[i] == 'b') --semi, ++i;
    if (i >= s.size()) return 0.0;
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(s.substr(i), &used);
        // stoi stops at the first character it cannot use, so this comparison refuses text such as
        // "C4x". Where there is no number at all it throws, and the catch gives 0.
        if (used != s.size() - i) return 0.0;
    } catch (...) {
        return 0.0;
    }
    // A4 gives (4 + 1) * 12 + 9 = 69 and so 440 Hz; C4 gives 60, about 261.6 Hz.
    const int midi = (octave + 1) * 12 + semi + transpose;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace

TrackLayer::TrackLayer(const Spec& spec, uint64_t seed)
    : Layer(spec, seed),
      instrument_(std::make_unique<Instrument>(spec.child("instrument"))),
      gate_(spec.number("gate", 0.9)),
      repeat_(static_cast<int>(spec.number("repeat", 1))),
      where_(spec.where()) {
    const double bpm = spec.number("bpm", 120.0);
    const double perBeat = spec.number("steps_per_beat", 4.0);
    if (bpm <= 0.0 || perBeat <= 0.0) spec.fail("bpm", "bpm and steps_per_beat must be above 0");
    // At 120 bpm and 4 steps per beat a step lasts 0.125 s.
    stepSeconds_ = 60.0 / bpm / perBeat;
    const int transpose = static_cast<int>(spec.number("transpose", 0.0));
    const double hitHz = noteHz(spec.text("note", "C4"), transpose);
    if (hitHz <= 0.0) spec.fail("note", "expected a note such as C4");

    std::istringstream in(spec.text("pattern"));
    std::string token;
    int step = 0;
    std::vector<size_t> held;   // notes the previous step started or continued
    while (in >> token) {
        if (token == "-") {
            // Every note of a held chord grows by a step, so "C3 - -" is one note of 3 steps.
            // After a rest held is empty, and "-" just passes the time.
            for (size_t i : held) notes_[i].steps += 1.0;
        } else if (token == ".") {
            held.clear();
        } else if (token == "x" || token == "X") {
            // Notes are held by index, because push_back may move the vector's storage.
            held = {notes_.size()};
            notes_.push_back({static_cast<double>(step), 1.0, hitHz, token == "X" ? kAccent : kHit});
        } else {
            held.clear();
            std::istringstream chord(token);
            std::string part;
            while (std::getline(chord, part, '+')) {
                const double hz = noteHz(part, transpose);
                // One bad part rejects the whole chord; the step is reported counting from 1.
                if (hz <= 0.0) spec.fail("pattern", "step " + std::to_string(step + 1) + ": \"" + token + "\" is not a note");
                held.push_back(notes_.size());
                notes_.push_back({static_cast<double>(step), 1.0, hz, kHit});
            }
        }
        // Each token takes one step, whether rest, hit or chord.
        ++step;
    }
    steps_ = step;
    if (steps_ == 0) spec.fail("pattern", "has no steps");
    if (repeat_ < 1) spec.fail("repeat", "at least 1");
}

void TrackLayer::generate(std::vector<double>& out, const Timeline& tl) const {
    const double patternSeconds = steps_ * stepSeconds_;
    // One sample of difference is tolerated for rounding. At 0.125 s a step, 16 steps played twice
    // fit a loop of 4 s.
    if (tl.loop && std::abs(patternSeconds * repeat_ - tl.length()) * tl.rate > 1.0)
        throw SpecError(where_ + ": the pattern lasts " + std::to_string(patternSeconds * repeat_) +
                        " s but the loop " + std::to_string(tl.length()) + " s");
    uint64_t noteSeed = seed_;
    for (int k = 0; k < tl.repeats(); ++k)
        for (int r = 0; r < repeat_; ++r)
            for (const Note& note : notes_) {
                const double at = start_ + tl.offset(k) + r * patternSeconds + note.step * stepSeconds_;
                // Each copy of a loop plays the same notes alike.
                const uint64_t seed = noteSeed + static_cast<uint64_t>(&note - notes_.data()) * 131u + static_cast<uint64_t>(r) * 7u;
                // The gate shortens the note passed to the instrument: 2 steps of 0.125 s at gate
                // 0.9 make 0.225 s.
                std::vector<double> sound = instrument_->play(note.freq, note.velocity, note.steps * stepSeconds_ * gate_,
                                                              tl.rate, seed);
                const size_t first = static_cast<size_t>(std::lround(at * tl.rate));
                // Sounds add up where they overlap, and a tail may run into the next loop copy;
                // only the end of the buffer cuts it off.
                for (size_t i = 0; i < sound.size() && first + i < out.size(); ++i) out[first + i] += sound[i];
            }
}

}  // namespace synth

/*
 * Reads, writes and checks recordings of a rider's input. The text form is a header line naming
 * the build, then one line per event with its time, control and state; parse and toText are the
 * two directions of it. In memory times are physics ticks and events stay in tick order, which
 * both add and parse keep up. Before a replay, matchesBuild compares the header's values with the
 * running build.
 */
#include "replay/InputTrack.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Number.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace {
// Serves both directions, controlName and controlFromName. These words are stored in saved tracks,
// so changing one makes older files fail with an unknown control.
constexpr std::array<std::pair<RideControl, std::string_view>, 7> kNames{{
    {RideControl::Acc, "acc"},
    {RideControl::Brake, "brake"},
    {RideControl::PitchUp, "pitchUp"},
    {RideControl::PitchDown, "pitchDown"},
    {RideControl::Raise, "raise"},
    {RideControl::Nitro, "nitro"},
    {RideControl::Tilt, "tilt"},
}};

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // The word is empty only when the line ends in blanks. The words are views into `line` and
        // are valid only as long as its text.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool number(std::string_view w, float& out) {
    // The finite test matters for times: NaN would pass the "less than 0" test in parse and has no
    // meaningful tick.
    return eng::parseWhole(w, out) && std::isfinite(out);
}

// "key=value" from the header, or empty when absent.
std::string headerValue(const std::vector<std::string_view>& ws, std::string_view key) {
    // The length test comes first so that w[key.size()] exists, and the "=" test keeps "games=1"
    // from answering for "game". A bare "game=" gives an empty value, the same as no entry.
    for (auto w : ws)
        if (w.size() > key.size() && w.substr(0, key.size()) == key && w[key.size()] == '=')
            return std::string(w.substr(key.size() + 1));
    return {};
}
}  // namespace

std::string_view InputTrack::controlName(RideControl c) {
    for (auto& [k, n] : kNames)
        if (k == c) return n;
    return "?";
}

std::optional<RideControl> InputTrack::controlFromName(std::string_view name) {
    for (auto& [k, n] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

// Rounds to the nearest tick, because a float quotient can land just below the whole number and
// cutting it off would give the tick before.
int InputTrack::tickOf(float seconds) { return static_cast<int>(std::lround(seconds / eng::Time::kFixedDelta)); }
float InputTrack::secondsOf(int tick) { return static_cast<float>(tick) * eng::Time::kFixedDelta; }

void InputTrack::add(int tick, RideControl control, bool pressed, float value) {
    // upper_bound finds the place behind events of the same tick, so those keep the order they
    // were added in: 5 added to 3, 5, 5, 8 goes just before 8. It needs `events` to be sorted
    // already.
    auto at = std::upper_bound(events.begin(), events.end(), tick,
                               [](int t, const InputEvent& e) { return t < e.tick; });
    events.insert(at, InputEvent{tick, control, pressed, value});
}

bool InputTrack::parse(std::string_view text, const std::string& fileName, InputTrack& out, std::string& error) {
    // Old contents go first, whatever happens next. After a failure `out` may hold the header and
    // the events read up to the faulty line, so it should be used only when parse returns true.
    out = InputTrack{};
    int lineNo = 0;
    bool header = false;
    int lastTick = 0;
    // Takes lineNo by reference, so the message names the line being read at the time of the call.
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    size_t pos = 0;
    // The "<=" lets an empty text, or the piece after a final newline, pass through once as a
    // blank line. At the last line pos becomes size() + 1, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        auto ws = words(line);
        // Blank lines and "#" comments are allowed before the header too, and they still count in
        // lineNo.
        if (ws.empty() || ws[0][0] == '#') continue;
        if (!header) {
            if (ws[0] != MAGIC) return fail(std::string("not an input track (the first line must start with \"") + MAGIC + "\")");
            if (ws.size() < 2 || ws[1] != std::to_string(FORMAT))
                return fail("input track format " + (ws.size() < 2 ? std::string("missing") : std::string(ws[1])) +
                            " is not the supported format " + std::to_string(FORMAT));
            out.gameVersion = headerValue(ws, "game");
            out.physicsHash = headerValue(ws, "physics");
            out.arch = headerValue(ws, "arch");
            out.floatMode = headerValue(ws, "fp");
            // Only these two are required here. A missing arch or fp stays empty and is turned
            // down later by matchesBuild.
            if (out.gameVersion.empty() || out.physicsHash.empty())
                return fail("the header must name the game version (game=...) and the physics hash (physics=...)");
            header = true;
            continue;
        }
        // Exactly three words, so a comment can't follow an event on its own line.
        if (ws.size() != 3) return fail("expected \"seconds control state\", got \"" + std::string(line) + "\"");
        float seconds = 0.f;
        if (!number(ws[0], seconds) || seconds < 0.f) return fail("bad time \"" + std::string(ws[0]) + "\"");
        auto control = controlFromName(ws[1]);
        if (!control)
            return fail("unknown control \"" + std::string(ws[1]) + "\" (acc, brake, pitchUp, pitchDown, raise, nitro, tilt)");
        float value = 0.f;
        if (*control == RideControl::Tilt) {
            if (!number(ws[2], value)) return fail("tilt reading must be a number, not \"" + std::string(ws[2]) + "\"");
        } else if (ws[2] != "0" && ws[2] != "1") {
            return fail("state must be 1 (pressed) or 0 (released), not \"" + std::string(ws[2]) + "\"");
        }
        int tick = tickOf(seconds);
        // Compares ticks, not seconds: equal ticks are allowed, so several controls can change in
        // one step, and the events end up sorted without a sort.
        if (tick < lastTick) return fail("time " + std::string(ws[0]) + " goes back before the line above");
        lastTick = tick;
        // A tilt event always counts as pressed and carries its reading in value; for the other
        // controls value stays 0.
        out.events.push_back(InputEvent{tick, *control, *control == RideControl::Tilt || ws[2] == "1", value});
    }
    if (!header) {
        lineNo = 1;
        return fail("empty input track (no header line)");
    }
    return true;
}

bool InputTrack::load(const std::filesystem::path& file, InputTrack& out, std::string& error) {
    std::string text;
    if (!eng::Resources::readRegularFile(file, MAX_BYTES, text, &error)) {
        error = "input track " + error;
        return false;
    }
    return parse(text, file.string(), out, error);
}

std::string InputTrack::toText() const {
    // The header is split at blanks when read back, so none of these values may contain one. An
    // empty arch is written as "arch=" and comes back empty.
    std::string s = std::string(MAGIC) + " " + std::to_string(FORMAT) + " game=" + gameVersion + " physics=" + physicsHash +
                    " arch=" + arch + " fp=" + floatMode + "\n# seconds since the race scene started, control, state (1 pressed, 0 released)\n";
    char buf[32];
    for (const auto& e : events) {
        // Two decimals can shift a time by up to 0.005 s. tickOf gets the same tick back only
        // while that is less than half a fixed step.
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(secondsOf(e.tick)));
        s += buf;
        s += ' ';
        s += controlName(e.control);
        if (e.control == RideControl::Tilt) {
            std::snprintf(buf, sizeof buf, " %.9g\n", static_cast<double>(e.value));   // exact: a float in 9 digits
            s += buf;
        } else {
            s += e.pressed ? " 1\n" : " 0\n";
        }
    }
    return s;
}

bool InputTrack::save(const std::filesystem::path& file, std::string& error) const {
    // Binary mode keeps "\n" as it is on every platform, and an existing file is replaced.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << toText();
    if (!out) {
        error = file.string() + ": cannot write the input track";
        return false;
    }
    return true;
}

// Chosen when the program is compiled, so it names the CPU type the build is for. The word is
// stored in tracks and compared exactly; changing one makes older recordings from that CPU type
// mismatch.
std::string InputTrack::buildArch() {
#if defined(__x86_64__) || defined(_M_X64)
    return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "arm64";
#elif defined(__arm__)
    return "arm";
#elif defined(__i386__)
    return "x86";
#elif defined(__riscv)
    return "riscv";
#else
    return "unknown";
#endif
}

// Joins the compile-time settings that can change the result of float arithmetic, for example
// "ieee-eval0-fma". FLT_EVAL_METHOD tells in which precision expressions are evaluated, and the
// last part appears where the compiler announces a fast fused multiply-add.
std::string InputTrack::buildFloatMode() {
#if defined(__FAST_MATH__)
    std::string mode = "fast-math";
#else
    std::string mode = "ieee";
#endif
    mode += "-eval" + std::to_string(FLT_EVAL_METHOD);
#if defined(__FP_FAST_FMAF)
    mode += "-fma";
#endif
    return mode;
}

// Collects every difference before answering, so one message lists them all, separated by "; ".
// The comparisons are exact text matches, and `error` is written only when something differs.
bool InputTrack::matchesBuild(const std::string& version, const std::string& hash, const std::string& fileName,
                              std::string& error) const {
    auto shown = [](const std::string& v) { return v.empty() ? std::string("unnamed") : v; };
    std::string differs;
    auto note = [&](const std::string& what) { differs += (differs.empty() ? "" : "; ") + what; };
    if (gameVersion != version || physicsHash != hash)
        note("recorded by game " + gameVersion + " (physics " + physicsHash + "), this build is game " + version +
             " (physics " + hash + ")");
    if (arch != buildArch()) note("recorded on CPU " + shown(arch) + ", this is " + buildArch());
    // buildFloatMode is never empty, so a track without an fp entry always differs here and is
    // shown as "unnamed".
    if (floatMode != buildFloatMode())
        note("recorded with floating-point mode " + shown(floatMode) + ", this build uses " + buildFloatMode());
    if (differs.empty()) return true;
    error = fileName + ": " + differs + "; the ride would not replay the same, record it again";
    return false;
}

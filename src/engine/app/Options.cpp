/*
 * Turns the command line into an Options object, or into one error message for the first problem
 * met. Each argument is split at an equals sign if it has one, matched against the known names,
 * and its value is fetched, converted and range-checked on the spot. Rules about options that
 * exclude each other are tested after the last argument, so the order in which they were typed
 * does not matter.
 */
#include "engine/app/Options.h"

#include "engine/core/Number.h"

#include <cmath>
#include <optional>

namespace eng {

// One object shared by the whole program, made on first use. parse fills whichever object it is
// handed, so this one changes only if it is passed in.
Options& Options::current() {
    static Options o;
    return o;
}

// The ranges and defaults here are plain text, separate from the checks in parse; a changed limit
// has to be changed in both.
std::string Options::usage() {
    return "Usage: ridgeflip [options]\n"
           "  (no options)              play in a window, starting at the menus\n"
           "  --level B-S               start straight into big map B (0-3), small map S (0-15)\n"
           "  --headless                no window, no sound: simulate only\n"
           "  --autoplay                a built-in rider drives the race\n"
           "  --inputs FILE             play a recorded input track instead\n"
           "  --replay FILE             watch a recorded ride (a best run's .run, a solution's .inputs)\n"
           "  --report json             print the race result as one JSON object on stdout\n"
           "  --screenshot FILE --at S  render the frame at S seconds of game time to a PNG and exit\n"
           "  --validate-content        load and build every level and resource; report problems\n"
           "  --print-save              print every stored save key with its value as JSON\n"
           "  --width W --height H      window size (default 800x480)\n"
           "  --fullscreen              start in full screen (F11 or Alt+Enter toggles)\n"
           "  --gles                    draw through OpenGL ES 3.0 (the phones' path) instead of OpenGL 3.3\n"
           "  --data-dir DIR            asset root\n"
           "  --save-dir DIR            where the save store lives (a simulated race saves only with it)\n"
           "  --seed N                  random seed\n"
           "  --fixed-frame N           every frame advances exactly 1/N s (deterministic runs)\n"
           "  --fps N                   draw at most N frames a second (0: no limit; default: the\n"
           "                            settings' limit, else the display's refresh rate)\n"
           "  --max-time S              headless: stop after S seconds of game time (default 600)\n"
           "  --help, --version\n"
           "Exit status: 0 done, 1 error, 2 bad command line, 3 a simulated race ran but its result was not saved\n"
           "In the menus the mouse presses buttons; arrows or the D-pad move between them, Enter or A\n"
           "presses, Escape or B goes back.\n";
}

namespace {
// Game seconds: finite and within a day of game time ("nan", "inf" and 1e30 parse as floats
// but would never be reached).
bool seconds(const std::string& s, float& out, bool zeroAllowed) {
    // parseWhole comes first because the later tests read the number it stores. zeroAllowed
    // separates --at, where 0 is a valid moment, from --max-time, which must be above 0.
    return parseWhole(s, out) && std::isfinite(out) && (zeroAllowed ? out >= 0.f : out > 0.f) &&
           out <= Options::MAX_SECONDS;
}
}  // namespace

// Values go straight into `o` as they are read, so after a false return it may be partly filled
// and should not be used. An option given twice keeps its last value.
bool Options::parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        // "--name=value" is the same as "--name value".
        std::string a = args[i];
        // Optional rather than a plain string, so that "--report=" (a value, though empty) differs
        // from "--report" (no value yet).
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--data-dir=a=b" gives the value "a=b". Arguments
        // without the two leading dashes are left whole.
        if (size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
            inlineValue = a.substr(eq + 1);
            // From here `a` is the bare name, which the comparisons and the error messages rely
            // on.
            a.resize(eq);
        }
        bool valueTaken = false;
        // Fetches the current option's value, from behind the equals sign if there was one, else
        // from the next argument. Each branch that needs a value calls it once and gives up when
        // it returns false, with the error already set.
        auto value = [&](std::string& v) {
            valueTaken = true;
            if (inlineValue) {
                v = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moves the outer loop's index on, so the value is not read again as an option. It is
            // taken as it stands, dashes included: "--seed -1" reaches the number check instead of
            // being looked up as an option.
            v = args[++i];
            return true;
        };
        // Catches a value given to a plain switch, as in "--headless=1". It can only tell after
        // the branch has run, because valueTaken shows whether the branch asked for the value.
        auto noValue = [&] {
            if (inlineValue && !valueTaken) error = "option " + a + " takes no value";
            return !(inlineValue && !valueTaken);
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--gles") o.gles = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--print-save") o.printSave = true;
        else if (a == "--validate-content") o.validateContent = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--level") {
            if (!value(v)) return false;
            // "2-13" splits into big map 2 and small map 13. The test for a missing dash must stay
            // first in the condition below, since the substr calls need a valid position.
            size_t dash = v.find('-');
            int b = -1, s = -1;
            if (dash == std::string::npos || !parseWhole(v.substr(0, dash), b) || !parseWhole(v.substr(dash + 1), s) ||
                b < 0 || b > 3 || s < 0 || s > 15 || (s == 15 && b != 0)) {
                error = "--level expects B-S with B 0..3 and S 0..14 (0-15 is the teaching level), got \"" + v + "\"";
                return false;
            }
            // Reached only with a pair in range; "0-15" passes while "1-15" is refused, as small
            // map 15 exists only in big map 0.
            o.level = std::make_pair(b, s);
        } else if (a == "--inputs") {
            // Only the name is stored; whether the file exists is not looked at during parsing.
            if (!value(o.inputsFile)) return false;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return false;
        } else if (a == "--report") {
            if (!value(o.report)) return false;
            // Stored before it is checked, so any other format ends the parse here rather than
            // being ignored later.
            if (o.report != "json") {
                error = "--report supports only \"json\"";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else if (a == "--at") {
            if (!value(v)) return false;
            if (!seconds(v, o.screenshotAt, true)) {
                error = "--at expects seconds 0.." + std::to_string(static_cast<int>(MAX_SECONDS)) + ", got \"" + v + "\"";
                return false;
            }
        } else if (a == "--width" || a == "--height") {
            if (!value(v)) return false;
            // Parsed into a local first, so width and height change only once the number has
            // passed its range check.
            int n = 0;
            if (!parseWhole(v, n) || n < 64 || n > 16384) {
                error = a + " expects a size in pixels (64..16384), got \"" + v + "\"";
                return false;
            }
            (a == "--width" ? o.width : o.height) = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--save-dir") {
            if (!value(o.saveDir)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // No range test of its own: what parseWhole accepts for the type of the seed field
            // decides.
            if (!parseWhole(v, o.seed)) {
                error = "--seed expects a non-negative integer, got \"" + v + "\"";
                return false;
            }
        } else if (a == "--fixed-frame") {
            if (!value(v)) return false;
            // Zero is refused here, unlike for --fps, because a frame of 1/N s needs a positive N.
            if (!parseWhole(v, o.fixedFrame) || o.fixedFrame < 1 || o.fixedFrame > 1000) {
                error = "--fixed-frame expects frames per second 1..1000, got \"" + v + "\"";
                return false;
            }
        } else if (a == "--fps") {
            if (!value(v)) return false;
            // Zero is a real choice here, meaning no limit, so the range starts one lower than for
            // --fixed-frame.
            if (!parseWhole(v, o.fps) || o.fps < 0 || o.fps > 1000) {
                error = "--fps expects frames per second 0..1000 (0: no limit), got \"" + v + "\"";
                return false;
            }
        } else if (a == "--max-time") {
            if (!value(v)) return false;
            if (!seconds(v, o.maxTime, false)) {
                error = "--max-time expects seconds above 0 up to " + std::to_string(static_cast<int>(MAX_SECONDS)) + ", got \"" + v + "\"";
                return false;
            }
        } else {
            // Stray words without dashes end here too. For "--foo=1" the message names only
            // "--foo", since the value was cut off above.
            error = "unknown option \"" + a + "\"";
            return false;
        }
        // Runs after every recognised option, so a new switch added to the chain gets the check
        // without code of its own.
        if (!noValue()) return false;
    }
    // A replay brings its own input and needs a window, so another source of input or a run
    // without one contradicts it.
    if (!o.replayFile.empty() && (o.headless || o.autoplay || !o.inputsFile.empty())) {
        error = "--replay plays its own file in a window; it cannot be combined with --headless, --autoplay or --inputs";
        return false;
    }
    if (!o.screenshotFile.empty() && o.headless) {
        error = "--screenshot needs rendering; it cannot be combined with --headless";
        return false;
    }
    return true;
}

}  // namespace eng

/*
 * Reads the solver's options into a SolverArgs in one pass over the arguments, stopping at the
 * first one it cannot accept. Small lambdas inside the loop fetch an option's value, check it and
 * word the refusal, so each branch only names its range. Options before a refused one have already
 * been stored by then, so the result is to be used only when parse returns true. A repeated option
 * overrides the earlier one, except that levels add up.
 */
#include "SolverArgs.h"

#include <cmath>

#include "engine/core/Number.h"

const char* SolverArgs::usage() {
    return "usage: rf_solver --level B-S [--level B-S ...] [--seed N] [--tries N] [--jobs N] [--budget RIDES]\n"
           "                 [--stunt-budget RIDES] [--max-seconds S] [--root DIR] [--out DIR] [--no-missions]\n"
           "                 [--furthest DIR]\n"
           "Searches each level for a ride to the goal and writes it as motorB_S.inputs into the --out\n"
           "folder (default DIR/content/solutions); sets the level's mission targets in\n"
           "DIR/assets/Mission/mission.txt (DIR: the source tree) from the rides it finds, writing each\n"
           "as motorB_S.mN.inputs (mission N); then replays every track it wrote. --furthest keeps the\n"
           "furthest ride of a level it cannot solve, to watch with ridgeflip --inputs. --tries N\n"
           "searches again with the next seeds while a level is not solved.\n";
}

namespace {

// Splits at the first dash, so "2-7" becomes big map 2 and small map 7. `out` is written only when
// both halves are whole numbers within range.
bool level(const std::string& v, std::pair<int, int>& out) {
    const size_t dash = v.find('-');
    int b = -1, s = -1;
    if (dash == std::string::npos || !eng::parseWhole(std::string_view(v).substr(0, dash), b) ||
        !eng::parseWhole(std::string_view(v).substr(dash + 1), s) || b < 0 || b > 3 || s < 0 || s > 15)
        return false;
    out = {b, s};
    return true;
}

}  // namespace

bool SolverArgs::parse(const std::vector<std::string>& args, SolverArgs& a, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the option's own element, so messages still name the option after `value`
        // has moved `i` on.
        const std::string& k = args[i];
        std::string v;
        auto value = [&] {
            if (i + 1 >= args.size()) {
                error = k + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read as an option on the next turn.
            // Whatever follows is taken as the value, even if it starts with dashes.
            v = args[++i];
            return true;
        };
        // Returns false each time, so that a branch can set the error and leave in one statement.
        auto refuse = [&](const char* wanted) {
            error = k + " wants " + wanted + ", not \"" + v + "\"";
            return false;
        };
        // A whole number of at least `least`.
        auto count = [&](int& out, int least, const char* wanted) {
            // Parsed into a local first, so a refused number leaves the setting as it was.
            int n = 0;
            if (!value()) return false;
            if (!eng::parseWhole(v, n) || n < least) return refuse(wanted);
            out = n;
            return true;
        };
        if (k == "--level") {
            std::pair<int, int> l;
            if (!value()) return false;
            if (!level(v, l)) return refuse("B-S (big map 0..3, small map 0..15)");
            a.levels.push_back(l);
        } else if (k == "--seed") {
            if (!value()) return false;
            if (!eng::parseWhole(v, a.seed)) return refuse("a whole number from 0 to 4294967295");
        } else if (k == "--jobs") {
            if (!count(a.jobs, 0, "a whole number of processes, 0 for half the cores")) return false;
        } else if (k == "--budget") {
            if (!count(a.budget, 1, "a whole number of rides, at least 1")) return false;
        } else if (k == "--stunt-budget") {
            if (!count(a.stuntBudget, 0, "a whole number of rides, 0 or more")) return false;
        } else if (k == "--tries") {
            if (!count(a.tries, 1, "a whole number of searches, at least 1")) return false;
        } else if (k == "--max-seconds") {
            double s = 0;
            if (!value()) return false;
            // The finite test is needed beside the comparison: a NaN is not <= 0 and would pass
            // it, and an infinite bound would never run out.
            if (!eng::parseWhole(v, s) || !std::isfinite(s) || s <= 0) return refuse("a number of seconds above 0");
            a.maxSeconds = s;
        } else if (k == "--root" || k == "--out" || k == "--furthest") {
            if (!value()) return false;
            (k == "--root" ? a.root : k == "--out" ? a.out : a.furthest) = v;
        } else if (k == "--no-missions") {
            a.missions = false;
        } else {
            error = "unknown option " + k;
            return false;
        }
    }
    if (a.levels.empty()) {
        error = "name at least one --level";
        return false;
    }
    // Filled in after the loop, so that a --root given anywhere on the line, even after the other
    // options, decides the default.
    if (a.out.empty()) a.out = a.root / "content" / "solutions";
    return true;
}

// The solver's command line: the levels, the search's seed, budgets and limits, and where the
// tracks go. Numbers are read as the game's own options are (no locale, nothing after them).
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct SolverArgs {
    std::vector<std::pair<int, int>> levels;   ///< big map, small map
    unsigned seed = 1;
    int jobs = 0;   ///< 0: half the cores
    int budget = 6000;
    int stuntBudget = 600;
    int tries = 1;   ///< searches with seeds seed, seed + 1, ... until one reaches the goal
    double maxSeconds = 240;
    bool missions = true;
    std::filesystem::path root;       ///< the source tree
    std::filesystem::path out;        ///< where the tracks go; default root/content/solutions
    std::filesystem::path furthest;   ///< where the furthest ride of an unsolved level goes, if anywhere

    static const char* usage();
    // Reads argv after the program's name over `a` (whose root is the default); false with
    // `error` naming the option and the value it refused.
    static bool parse(const std::vector<std::string>& args, SolverArgs& a, std::string& error);
};

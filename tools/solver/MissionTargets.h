// Mission targets from rides the solver has shown possible: a finish time with room to spare,
// air and nitro times a share of the best shown (an air time never below the shortest jump
// that counts), flips a share of the best count. Writes them into the mission file's records,
// leaving the types and the rest of the file as they are.
#pragma once
#include <optional>
#include <string>

#include "LevelSolver.h"
#include "core/MissionFile.h"

class MissionTargets {
public:
    static constexpr float TIME_MARGIN = 1.25f;   ///< a finish time allows this much of the best ride's
    static constexpr float TIME_SHARE = 0.75f;    ///< air and nitro times ask this share of the best shown
    static constexpr float TIME_STEP = 0.5f;      ///< s: air and nitro targets are whole steps
    static constexpr int ALL_COINS = 1, NO_CRASH = 4, NO_NITRO = 11;   ///< the mission types without a value
    static constexpr float FLIP_SHARE = 0.8f;     ///< flips asked of the best count shown (at least one)

    // What to search for to set a mission type's value; none for the types without one.
    static std::optional<LevelSolver::Goal> goalOf(int type);
    // The best a ride showed for a goal (the finish time for FinishTime).
    static float shown(LevelSolver::Goal goal, const RolloutOutcome& o);
    // The target of a mission type from the best shown, or none when that is too little to
    // ask anything of a player. `arithmetic` says how it was reached.
    static std::optional<float> target(int type, float best, std::string& arithmetic);
    // Puts the record's six numbers into record `index` of the mission text, keeping the white
    // space and every other record; false with `error` when the text has no such record.
    static bool setRecord(std::string& text, int index, const MissionFile::Record& record, std::string& error);
    // Shortest decimal form ("52", "2.5").
    static std::string number(float v);
};

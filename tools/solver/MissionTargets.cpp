/*
 * Turns the best value a ride has shown into the number a mission asks for, and splices that
 * number's record into the mission text. A mission type is first mapped to a search goal, and the
 * goal then picks the rounding rule: up for finish times, down to a step for air and nitro times,
 * down to a whole count for flips. Nothing here keeps state; the working of each target goes back
 * as text beside the value.
 */
#include "MissionTargets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/AdjustData.h"

namespace {
std::string twoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}
}  // namespace

std::optional<LevelSolver::Goal> MissionTargets::goalOf(int type) {
    using G = LevelSolver::Goal;
    switch (type) {
    case 2: return G::FinishTime;
    case 3: return G::NitroTime;
    case 5: return G::TotalAir;
    case 6: return G::LongestAir;
    case 7: return G::BackFlips;
    case 8: return G::MostBackFlips;
    case 9: return G::FrontFlips;
    case 10: return G::MostFrontFlips;
    default: return std::nullopt;
    }
}

float MissionTargets::shown(LevelSolver::Goal goal, const RolloutOutcome& o) {
    return goal == LevelSolver::Goal::FinishTime ? o.raceTime : LevelSolver::score(goal, o);
}

std::optional<float> MissionTargets::target(int type, float best, std::string& arithmetic) {
    auto goal = goalOf(type);
    if (!goal) return std::nullopt;
    switch (*goal) {
    case LevelSolver::Goal::FinishTime: {
        // Rounding up keeps the margin at least as wide as asked: a best of 40.2 s gives 50.25, so
        // the target is 51 s.
        float t = std::ceil(best * TIME_MARGIN);
        arithmetic = "best finish " + twoDecimals(best) + " s x " + number(TIME_MARGIN) + " = " +
                     twoDecimals(best * TIME_MARGIN) + ", rounded up: " + number(t) + " s";
        return t;
    }
    case LevelSolver::Goal::NitroTime:
    case LevelSolver::Goal::TotalAir:
    case LevelSolver::Goal::LongestAir: {
        // Dividing by the step, flooring and multiplying back lands on a whole step: 3.5 s gives
        // 2.625, then 5 steps, so 2.5 s.
        float t = std::floor(best * TIME_SHARE / TIME_STEP) * TIME_STEP;
        arithmetic = "best shown " + twoDecimals(best) + " s x " + number(TIME_SHARE) + " = " +
                     twoDecimals(best * TIME_SHARE) + ", down to a " + number(TIME_STEP) + " s step: " + number(t) + " s";
        // Shorter jumps count no air time at all, so a smaller target would mislead.
        const float least = *goal == LevelSolver::Goal::NitroTime ? TIME_STEP : AdjustData::limitInAirTime;
        // Raised only when the best ride itself reached the least, so the target stays one that
        // has been ridden. For nitro, a best of 0.6 s floors to 0 and is raised to 0.5 s, while
        // 0.4 s ends as no target.
        if (t < least && best >= least) {
            t = least;
            arithmetic += ", raised to the least that counts: " + number(t) + " s";
        }
        if (t < least) {
            arithmetic += " (too little to ask)";
            return std::nullopt;
        }
        return t;
    }
    // Only the four flip goals arrive here, since goalOf never gives Coins. A count of 4 asks for
    // 3 (3.2 floored), and a count of 1 still asks for 1.
    default: {
        int count = static_cast<int>(std::lround(best));
        float t = std::max(1.f, std::floor(static_cast<float>(count) * FLIP_SHARE));
        arithmetic = "best shown " + std::to_string(count) + " x " + number(FLIP_SHARE) + ", at least 1: " + number(t);
        // Tested after the maximum above, which would otherwise ask for one flip where none was
        // shown.
        if (count < 1) {
            arithmetic = "no flip shown";
            return std::nullopt;
        }
        return t;
    }
    }
}

bool MissionTargets::setRecord(std::string& text, int index, const MissionFile::Record& record, std::string& error) {
    size_t start = 0;
    // Records are separated by bars, so record `index` starts just after the bar numbered `index`.
    // The text is changed only at the very end, so a refusal leaves it as it was.
    for (int i = 0; i < index; ++i) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) {
            error = "the mission text has no record " + std::to_string(index);
            return false;
        }
        start = bar + 1;
    }
    size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space, start);
    // A record of white space alone counts as missing: the first other character then lies at or
    // past its closing bar.
    if (first == std::string::npos || first >= end) {
        error = "the mission text has no record " + std::to_string(index);
        return false;
    }
    size_t last = text.find_last_not_of(space, end - 1) + 1;
    std::string fields;
    for (size_t m = 0; m < record.size(); ++m) {
        if (m) fields += ';';
        fields += number(record[m][0]) + ";" + number(record[m][1]);
    }
    text.replace(first, last - first, fields);
    return true;
}

std::string MissionTargets::number(float v) {
    char buf[32];
    // to_chars writes the shortest digits that read back as the same float, whatever the locale,
    // and adds no terminating zero, hence the string built from the range.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

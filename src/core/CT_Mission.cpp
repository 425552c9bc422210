/*
 * Turns the selected level's record into three missions and judges them against the race's
 * figures. init stores a type and a target for each mission and builds its display text;
 * checkMissionComplete takes such a pair and compares the target with the checkpoint figures in
 * GamingStorageData. The type number ties the two together: it is the index into destribe and also
 * the case label, so both must keep the same order.
 */
#include "core/CT_Mission.h"

#include <algorithm>
#include <cstdio>

#include "core/Func.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/MissionFile.h"
#include "engine/core/Log.h"

namespace {

// Replaces the first # only; a text without one, such as "No Crash.", comes back unchanged, so
// init can pass any text through here.
std::string fill(std::string text, const std::string& value) {
    size_t at = text.find('#');
    return at == std::string::npos ? text : text.replace(at, 1, value);
}

// An empty list gives false, so the missions for a single jump or flip need at least one recorded
// figure, even with a target of 0.
template <class T> bool anyAtLeast(const std::vector<T>& list, float value) {
    return std::any_of(list.begin(), list.end(), [&](T x) { return static_cast<float>(x) >= value; });
}

}  // namespace

void CT_Mission::init() {
    destribe = {
        "Pass Level.",
        "All Coins Picked.",
        "Finish Time : # Seconds.",
        "Total Nitro Time : # Seconds.",
        "No Crash.",
        "Total Soar Time : # Seconds.",
        "Soar Time : # Seconds.",
        "Total Backflips : # Counts.",
        "Backflip angle : #.",
        "Total Frontflips : # Counts.",
        "Frontflip angle : #.",
        "No Nitro Used.",
    };
    MissionFile::Record record{};
    std::string error;
    if (MissionFile::read(MissionFile::recordIndex(GameData::bigMapIndex, GameData::smallMapIndex), record, &error)) {
        for (int i = 0; i < MISSION_COUNT; ++i) {
            mission[i][0] = record[static_cast<size_t>(i)][0];
            mission[i][1] = record[static_cast<size_t>(i)][1];
        }
    } else {
        eng::logProblem(error);
    }
    for (int i = 0; i < MISSION_COUNT; ++i) {
        int type = static_cast<int>(mission[i][0]);
        float value = mission[i][1];
        // The clamp keeps the lookup inside the table. A type of 15 shows text 11, in line with
        // the default case that would judge it.
        const std::string& text = destribe[static_cast<size_t>(std::clamp(type, 0, MISSION_ALL_COUNT - 1))];
        // The two angle missions hold their target in turns and show it in degrees: 1.5 is
        // displayed as 540. checkMissionComplete compares the stored turns, so the factor belongs
        // to the text alone. The next branch picks the singular wording for exactly one backflip.
        if (type == 8 || type == 10) missionDestribe[static_cast<size_t>(i)] = fill(text, Func::numberText(value * 360.f));
        else if (type == 7 && value == 1.f) missionDestribe[static_cast<size_t>(i)] = fill(Destribe7Other, Func::numberText(value));
        else missionDestribe[static_cast<size_t>(i)] = fill(text, Func::numberText(value));
    }
}

bool CT_Mission::checkMissionComplete(float type, float value) const {
    using S = GamingStorageData;
    // Conditions that can already hold at the start, such as no crash while retryCount is 0, also
    // wait for isOver. Amounts to be reached need no such test.
    switch (static_cast<int>(type)) {
        case 0: return GameData::isOver;
        // Every coin of the level: our levels hold more than three, and "exactly three" failed
        // a rider who took them all (for a level of three coins the two are the same).
        case 1: return S::checkPointGetCoinCount > 0 && S::checkPointGetCoinCount == static_cast<int>(S::checkPointPickUpCoin.size());
        case 2: return value >= S::checkPointReachTime && GameData::isOver;
        case 3: return value <= S::checkPointUseFlamePushTime;
        case 4: return S::retryCount == 0 && GameData::isOver;
        case 5: return value <= S::checkPointReachInAirTime;
        case 6: return anyAtLeast(S::checkPointReachInAirTimeOnce, value);
        case 7: return value <= static_cast<float>(S::checkPointNegativeRotationCount);
        case 8: return anyAtLeast(S::checkPointNegativeRotationCountOnce, value);
        case 9: return value <= static_cast<float>(S::checkPointForwardRotationCount);
        case 10: return anyAtLeast(S::checkPointForwardRotationCountOnce, value);
        default: return S::checkPointUseFlamePushTime == 0.f && GameData::isOver;
    }
}

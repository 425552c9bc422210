/*
 * Gathers the result of a race from the game's global records and prints it as JSON. collect
 * copies everything into a plain struct, so the report stays as it was when a later race resets
 * those records. Whether the goal was reached decides which set of statistics is read and whether
 * missions, stars and earned coins count at all. toJson works from the struct alone.
 */
#include "replay/RaceReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/CT_Mission.h"
#include "core/CT_Result.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
// Two decimals, so that 41.2 reads 41.2 and not its float expansion.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
}  // namespace

// Both pointers may be null. Without missions a finished race still has its first mission, and
// without a result the stars are 0.
RaceReport RaceReport::collect(const CT_Mission* missions, const CT_Result* result, float raceClock, float simTime,
                               int coinsEarned) {
    using S = GamingStorageData;
    RaceReport r;
    r.bigMap = GameData::bigMapIndex;
    r.smallMap = GameData::smallMapIndex;
    r.finished = GameData::isOver;
    // Reaching the goal outranks a failure, so finished and crashed are never both true.
    r.crashed = GameData::isFail && !GameData::isOver;
    r.crashes = S::retryCount;
    r.simTime = simTime;
    r.coinsEarned = r.finished ? coinsEarned : 0;
    if (r.finished) {
        // The checkPoint values are used here because the running counters could still change
        // after the goal.
        r.raceTime = S::checkPointReachTime;
        r.frontFlips = S::checkPointForwardRotationCount;
        r.backFlips = S::checkPointNegativeRotationCount;
        r.airTime = S::checkPointReachInAirTime;
        r.nitroUsed = S::checkPointUseFlamePushTime;
        r.coins = S::checkPointGetCoinCount;
    } else {
        r.raceTime = raceClock;
        r.frontFlips = S::forwardRotationCount;
        r.backFlips = S::negativeRotationCount;
        r.airTime = S::inAirTime;
        r.nitroUsed = S::useFlamePushTime;
        r.coins = S::getCoinCount;
    }
    // The first mission is the finish itself; the others are tested on the goal's snapshot.
    for (int i = 0; i < CT_Mission::MISSION_COUNT; ++i)
        r.missions[static_cast<size_t>(i)] =
            r.finished && (i == 0 || (missions && missions->checkMissionComplete(missions->mission[i][0], missions->mission[i][1])));
    // The condition reads as (finished && result), so an unfinished race reports 0 stars even when
    // a result object exists.
    r.stars = r.finished && result ? result->getStarCount : 0;
    r.saveError = eng::PlayerPrefs::current().problem();
    return r;
}

std::string RaceReport::toJson() const {
    // The ordered type keeps the keys in the order they are added; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["level"] = std::to_string(bigMap) + "-" + std::to_string(smallMap);
    j["finished"] = finished;
    j["crashed"] = crashed;
    // The float nearest 41.2 is about 41.2000008. Times 100 and rounded that is 4120, and dividing
    // as a double prints 41.2.
    j["race_time"] = rounded(raceTime);
    j["crashes"] = crashes;
    j["front_flips"] = frontFlips;
    j["back_flips"] = backFlips;
    j["air_time"] = rounded(airTime);
    j["nitro_used"] = rounded(nitroUsed);
    j["coins"] = coins;
    j["missions"] = missions;
    j["stars"] = stars;
    j["sim_time"] = rounded(simTime);
    j["coins_earned"] = coinsEarned;
    // A default-constructed json value is null, so a reader can tell "no problem" from a message
    // without comparing text.
    j["save_error"] = saveError.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(saveError);
    return j.dump();
}

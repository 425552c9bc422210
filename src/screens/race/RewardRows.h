// The rewards of a finished race: the rows of the results list (a reason, a coin amount and an
// icon each), worked out from the goal's snapshot of the race statistics and the reward tables
// of the level's big map, then the record bonuses, which have no row.
#pragma once
#include <array>
#include <string>
#include <vector>

struct RewardRow {
    std::string reason;
    int amount = 0;
    int icon = 0;   ///< 0 coins, 1 soar time, 2 durability, 3 front flips, 4 back flips, 5 nitro, 6 complete, 7 star, 8 bonus
};

class RewardRows {
public:
    static constexpr int MAX_ROWS = 20;
    static constexpr int RECORD_BONUS = 50;

    // A reward table: k × (big map + 1)².
    static int table(int k, int bigMap);
    // The rows for the race held in GamingStorageData (its checkpoint copy) with `freeRetries`
    // the motorcycle's allowance and `newStars` the missions first done in this race.
    static std::vector<RewardRow> make(int freeRetries, int newStars);
};

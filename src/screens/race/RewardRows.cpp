/*
 * Goes through the race statistics one subject at a time and appends a row for each condition met,
 * so the order of the code is the order of the list. Amounts from the k table grow with the big
 * map through table(), while the coin, completion and star rows also draw on Func. The bonus row
 * is a share of the sum of the others, so it has to stay last. make() only returns the rows;
 * crediting them is left to the caller.
 */
#include "screens/race/RewardRows.h"

#include <algorithm>
#include <cmath>

#include "core/Func.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"

namespace {
// k of each table.
constexpr int prefectGame = 40, durabilityRemainOne = 20, durabilityRemainTwo = 10, allCoinPickedAdd = 20,
              frontFlipsOne = 4, frontFlipTwo = 9, frontFilpThree = 15, frontFlipFour = 24, totalFrontFlipThree = 5,
              totalFrontFlipFive = 10, totalFrontFlipEight = 15, soarTimeThree = 6, soarTimeFour = 9, soarTimeFive = 12,
              totalSoarTimeFive = 4, totalSoarTimeTen = 9, totalSoarTimeFif = 15, totalNitroTimeFive = 5,
              totalNitroTimeTen = 12, noUseNitro = 10;

template <class T, class P> int countIf(const std::vector<T>& v, P p) {
    return static_cast<int>(std::count_if(v.begin(), v.end(), p));
}
}  // namespace

// The growth is quadratic: a k of 40 pays 40 on big map 0, 160 on map 1 and 360 on map 2.
int RewardRows::table(int k, int bigMap) { return k * (bigMap + 1) * (bigMap + 1); }

std::vector<RewardRow> RewardRows::make(int freeRetries, int newStars) {
    using S = GamingStorageData;
    const int b = GameData::bigMapIndex;
    auto T = [b](int k) { return table(k, b); };
    // At most 20 rows can come out: one each for durability, coins, total soar time, nitro,
    // completion, stars and bonus, three for the soar time of single jumps and five for each flip
    // direction. That equals MAX_ROWS, so a new kind of row needs a higher limit too.
    std::vector<RewardRow> rows;
    auto add = [&rows](std::string reason, int amount, int icon) { rows.push_back({std::move(reason), amount, icon}); };

    const int u = S::retryCount, a = freeRetries;
    // Only the best tier reached pays. The limits round down: with an allowance of 20, 1 to 3
    // retries give the 85% row, 4 to 10 the 50% row, and more give none.
    if (u == 0)
        add("Pecfect game", T(prefectGame), 2);
    else if (u <= a * 15 / 100)
        add("Durability remains : 85%", T(durabilityRemainOne), 2);
    else if (u <= a / 2)
        add("Durability remains : 50%", T(durabilityRemainTwo), 2);

    const int groups = static_cast<int>(S::checkPointPickUpCoin.size());
    const int taken = S::checkPointGetCoinCount;
    // A level without coins pays no coin row.
    if (taken > 0 && taken == groups)
        add("All coins picked", T(allCoinPickedAdd) + 3 * Func::getCoinCount(), 0);
    else if (taken > 0)
        add("Coins picked : " + std::to_string(taken), taken * Func::getCoinCount(), 0);

    // The rows of one direction add up. On big map 0, a double and a triple flip make a total of
    // 5: 20 for the flips, 10 for the total of 5, 9 for the 720 and 15 for the 1080, 54 in all.
    auto flips = [&](int total, const std::vector<int>& perJump, const char* name, const char* lower, int icon) {
        const std::string n = name, l = lower;
        if (total > 0) add(n + "flips : " + std::to_string(total), total * T(frontFlipsOne), icon);
        if (total > 7)
            add("Total " + l + "flips : 8", T(totalFrontFlipEight), icon);
        else if (total > 4)
            add("Total " + l + "flips : 5", T(totalFrontFlipFive), icon);
        else if (total >= 3)
            add("Total " + l + "flips : 3", T(totalFrontFlipThree), icon);
        // A jump falls into one class at most. A single flip counts only in the total, and four or
        // more in one jump all pay the 1440 rate.
        const int j2 = countIf(perJump, [](int f) { return f == 2; });
        const int j3 = countIf(perJump, [](int f) { return f == 3; });
        const int j4 = countIf(perJump, [](int f) { return f > 3; });
        if (j2 > 0) add(n + "flips 720 angle : " + std::to_string(j2), j2 * T(frontFlipTwo), icon);
        if (j3 > 0) add(n + "flips 1080 angle : " + std::to_string(j3), j3 * T(frontFilpThree), icon);
        if (j4 > 0) add(n + "flips 1440 angle : " + std::to_string(j4), j4 * T(frontFlipFour), icon);
    };
    flips(S::checkPointForwardRotationCount, S::checkPointForwardRotationCountOnce, "Front", "front", 3);
    flips(S::checkPointNegativeRotationCount, S::checkPointNegativeRotationCountOnce, "Back", "back", 4);

    const float soar = S::checkPointReachInAirTime;
    // The limits are exclusive: exactly 10 s still gives the 5 s row.
    if (soar > 15.f)
        add("Total soar time : 15s", T(totalSoarTimeFif), 1);
    else if (soar > 10.f)
        add("Total soar time : 10s", T(totalSoarTimeTen), 1);
    else if (soar > 5.f)
        add("Total soar time : 5s", T(totalSoarTimeFive), 1);
    // Jumps are counted by their whole seconds: 3.x s is a 3 s jump.
    const auto& jumps = S::checkPointReachInAirTimeOnce;
    const int s3 = countIf(jumps, [](float t) { return t >= 3.f && t < 4.f; });
    const int s4 = countIf(jumps, [](float t) { return t >= 4.f && t < 5.f; });
    const int s5 = countIf(jumps, [](float t) { return t >= 5.f; });
    if (s3 > 0) add("Soar time 3s : " + std::to_string(s3), s3 * T(soarTimeThree), 1);
    if (s4 > 0) add("Soar time 4s : " + std::to_string(s4), s4 * T(soarTimeFour), 1);
    if (s5 > 0) add("Soar time 5s : " + std::to_string(s5), s5 * T(soarTimeFive), 1);

    const float nitro = S::checkPointUseFlamePushTime;
    // Using the nitro for up to 5 s gives no row at all, since the last case needs a time of
    // exactly zero.
    if (nitro > 10.f)
        add("Total Nitro time : 10s", T(totalNitroTimeTen), 5);
    else if (nitro > 5.f)
        add("Total Nitro time : 5s", T(totalNitroTimeFive), 5);
    else if (nitro == 0.f)
        add("No Nitro-used", T(noUseNitro), 5);

    if (!GameData::isTeach) add("Complete this level", Func::getCompleteLevel(), 6);
    if (newStars > 0) add("Star award", newStars * Func::getStarCoin(), 7);

    int sum = 0;
    for (const RewardRow& r : rows) sum += r.amount;
    // The sum is taken before this row exists, so the bonus never counts itself. The fraction is
    // cut off: a sum of 45 with a bonus of 0.5 gives 22. The row is added even when the bonus is
    // zero.
    const float bonus = GameData::addBounds;
    add("Daily bonus : +" + Func::numberText(100.f * bonus) + "%", static_cast<int>(static_cast<float>(sum) * bonus), 8);
    return rows;
}

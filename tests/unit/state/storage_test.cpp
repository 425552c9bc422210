/*
 * Tests the static race state: the statistics of a ride with their checkpoint snapshot, the nitro
 * tank, the flags and settings of GameData, and the random tips. In GamingStorageData,
 * checkPointRefresh copies the live values into the snapshot, init starts a run from that
 * snapshot, and reset empties both. Since all of it is static, values last from one test to the
 * next unless something clears them.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/AdjustData.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/Tips.h"
#include "engine/core/Time.h"

namespace {

using S = GamingStorageData;

// Live statistics as a race would gather them.
void ride(int coins, float air, int front, int back, float burnt) {
    S::getCoinCount += coins;
    S::inAirTime += air;
    S::inAirTimeOnce.push_back(air);
    S::forwardRotationCount += front;
    // A ride without flips adds no entry, so the lists hold only real flips: ride(1, 3.f, 0, 2,
    // 1.f) appends a 2 to the negative list and leaves the forward one alone.
    if (front) S::forwardRotationCountOnce.push_back(front);
    S::negativeRotationCount += back;
    if (back) S::negativeRotationCountOnce.push_back(back);
    S::useFlamePushTime += burnt;
    for (int i = 0; i < coins; ++i) S::pickUpCoin.push_back(true);
}

// Clears the statics before each test, so none depends on what an earlier one gathered.
struct StorageTest : ::testing::Test {
    void SetUp() override {
        eng::Time::resetForTests();
        S::reset();
        AdjustData::init();
    }
};

TEST_F(StorageTest, AfterResetAStartHasNothingCounted) {
    ride(2, 3.f, 1, 2, 1.f);
    S::retryCount = 4;
    // Fills the snapshot too. Without it, the checks on the checkPoint fields below would pass
    // even if reset() cleared only the live values.
    S::checkPointRefresh(1, {0, 2, 80});
    S::flamePushTime = 2.f;
    S::isFlamePushing = true;
    S::isStartPlay = false;
    S::reset();
    S::init(12.f);
    EXPECT_TRUE(S::isStartPlay);
    EXPECT_EQ(S::retryCount, 0);
    EXPECT_EQ(S::checkPointMaxIndex, -1);
    EXPECT_EQ(S::checkPointStartPosition, glm::vec3(0.f));
    EXPECT_EQ(S::checkPointReachTime, 0.f);
    EXPECT_EQ(S::startTime, 12.f);
    EXPECT_FALSE(S::isFlamePushing);
    EXPECT_EQ(S::getCoinCount + S::forwardRotationCount + S::negativeRotationCount, 0);
    EXPECT_EQ(S::inAirTime + S::flamePushTime + S::useFlamePushTime, 0.f);
    EXPECT_EQ(S::checkPointGetCoinCount + S::checkPointForwardRotationCount + S::checkPointNegativeRotationCount, 0);
    EXPECT_EQ(S::checkPointReachInAirTime + S::checkPointFlamePushTime + S::checkPointUseFlamePushTime, 0.f);
    EXPECT_TRUE(S::inAirTimeOnce.empty() && S::checkPointReachInAirTimeOnce.empty());
    EXPECT_TRUE(S::forwardRotationCountOnce.empty() && S::checkPointForwardRotationCountOnce.empty());
    EXPECT_TRUE(S::negativeRotationCountOnce.empty() && S::checkPointNegativeRotationCountOnce.empty());
    EXPECT_TRUE(S::pickUpCoin.empty() && S::checkPointPickUpCoin.empty());
}

TEST_F(StorageTest, ACrashLosesWhatWasGatheredAfterTheLastCheckpoint) {
    // Sets the engine clock and starts the run at the same 10 s, from which the checkpoint times
    // are measured.
    S::init(eng::Time::time = 10.f);
    ride(1, 2.5f, 1, 0, 0.5f);
    S::flamePushTime = 1.f;
    eng::Time::time = 25.f;
    S::checkPointRefresh(1, {0, 0, 50});
    ride(1, 3.f, 0, 2, 1.f);
    eng::Time::time = 41.5f;
    S::checkPointRefresh(2, {0, 4, 120});
    // Time since the start of the run, not clock time: 41.5 - 10. The second refresh replaces the
    // 15 s of the first.
    EXPECT_EQ(S::checkPointReachTime, 31.5f);
    // Beyond checkpoint 2: a coin, a long jump, flips and nitro, then a crash.
    ride(1, 5.f, 3, 1, 2.f);
    // The tank is emptied after the checkpoint, so the 1 s expected below can only come from the
    // snapshot.
    S::flamePushTime = 0.f;
    S::init(eng::Time::time = 60.f);
    EXPECT_EQ(S::checkPointMaxIndex, 2);
    EXPECT_EQ(S::checkPointStartPosition, glm::vec3(0, 4, 120));
    // Only the two rides before checkpoint 2 count: 1 + 1 coins, 2.5 + 3 s in the air, 0.5 + 1 s
    // of nitro. The third ride is gone from totals and lists alike.
    EXPECT_EQ(S::getCoinCount, 2);
    EXPECT_EQ(S::pickUpCoin, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(S::inAirTime, 5.5f);
    EXPECT_EQ(S::inAirTimeOnce, (std::vector<float>{2.5f, 3.f}));
    EXPECT_EQ(S::forwardRotationCount, 1);
    EXPECT_EQ(S::negativeRotationCountOnce, (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(S::useFlamePushTime, 1.5f);
    EXPECT_FLOAT_EQ(S::flamePushTime, 1.f);
    EXPECT_EQ(S::startTime, 60.f);
    // The copies are independent lists: growing the live one leaves the snapshot alone.
    S::inAirTimeOnce.push_back(9.f);
    EXPECT_EQ(S::checkPointReachInAirTimeOnce.size(), 2u);
}

TEST_F(StorageTest, NitroTankFillsToItsCapacityAndBurnsToZero) {
    struct Case { const char* name; float tank; bool burning; float add; float reduce; float tankAfter; float usedAfter; };
    // The tank holds 3 s, so 2.5 + 2 stops at 3. Burning stops at 0, yet the time used grows by
    // the full amount asked for: 1 s burnt from 0.4 s counts as 1.
    for (const Case& c : {Case{"add while burning adds nothing", 1.f, true, 2.f, 0.f, 1.f, 0.f},
                          Case{"2 s onto 2.5 s fills to 3 s", 2.5f, false, 2.f, 0.f, 3.f, 0.f},
                          Case{"air time 6 s is a full tank", 0.f, false, 6.f * 3.f / 6.f, 0.f, 3.f, 0.f},
                          Case{"one flip earns 1 s", 0.5f, false, 3.f / 3.f, 0.f, 1.5f, 0.f},
                          Case{"burn 1 s of 0.4 s counts the whole second", 0.4f, false, 0.f, 1.f, 0.f, 1.f},
                          Case{"burn part of the tank", 3.f, true, 0.f, 0.02f, 2.98f, 0.02f}}) {
        // Zeroes the time used as well, so usedAfter measures this case alone.
        S::reset();
        S::flamePushTime = c.tank;
        S::isFlamePushing = c.burning;
        if (c.add > 0.f) S::addFlamePush(c.add);
        if (c.reduce > 0.f) S::reduceFlamePush(c.reduce);
        EXPECT_FLOAT_EQ(S::flamePushTime, c.tankAfter) << c.name;
        EXPECT_FLOAT_EQ(S::useFlamePushTime, c.usedAfter) << c.name;
    }
}

TEST(GameData, InitClearsRaceFlagsAndReadsSettingsAndScreen) {
    // Everything init() should clear is set first, or the zero checks below would prove nothing.
    GameData::isOver = GameData::isFail = GameData::isHeavyObj = GameData::isInSea = true;
    GameData::fanCount = 2;
    GameData::rollCount = 1;
    GameData::liftCount = 3;
    int lightingInits = 0;
    GameData::lightingTableInit = [&] { ++lightingInits; };
    struct Case { int width; bool small; };
    // A screen counts as small below 500 pixels: 499 is, 500 is not.
    for (const Case& c : {Case{480, true}, Case{499, true}, Case{500, false}, Case{1280, false}}) {
        GameData::screenWidth = [w = c.width] { return w; };
        GameData::init(1, 0.08f);
        EXPECT_EQ(GameData::isSmallScreen, c.small) << c.width;
    }
    // One call for each init() so far, one per width.
    EXPECT_EQ(lightingInits, 4);
    EXPECT_FALSE(GameData::isOver || GameData::isFail || GameData::isHeavyObj || GameData::isInSea);
    EXPECT_EQ(GameData::fanCount + GameData::rollCount + GameData::liftCount, 0);
    EXPECT_TRUE(GameData::isGravity);
    EXPECT_FLOAT_EQ(GameData::addBounds, 0.08f);
    GameData::init(0, 0.f);
    EXPECT_FALSE(GameData::isGravity);
    // Both hooks are optional, and init() has to cope without them. Clearing lightingTableInit
    // also matters because it refers to a local counter.
    GameData::screenWidth = nullptr;
    GameData::lightingTableInit = nullptr;
    GameData::init(0, 0.f);
    EXPECT_FALSE(GameData::isSmallScreen) << "no screen known: not a small one";
}

TEST(GameData, LevelNumberOfTextsAndAnalytics) {
    struct Case { int big, small, number; };
    // Each big map counts 15 levels and numbering starts at 1, so map 3, level 14 is 3 * 15 + 14 +
    // 1 = 60. Small index 15 on map 0 gives the same 16 as the first level of map 1.
    for (const Case& c : {Case{0, 0, 1}, Case{0, 15, 16}, Case{1, 0, 16}, Case{3, 14, 60}}) {
        GameData::chooseBigMap(c.big);
        GameData::chooseSmallMap(c.small);
        EXPECT_EQ(GameData::levelNumber(), c.number);
    }
}

TEST(Tips, TextsAndTheTwoPicks) {
    // These are the values before any pick, so they must be read before getTipsIndex() first runs
    // in this process.
    EXPECT_EQ(Tips::tipOne, 5);
    EXPECT_EQ(Tips::tipTwo, 6);
    Tips::init();
    EXPECT_EQ(Tips::tipsArray[0], "Select you Control Mode \n  in Settings.");
    EXPECT_EQ(Tips::tipsArray[5], "Keep balance also in the AIR!");
    EXPECT_EQ(Tips::tipsArray[7], "Remember to press Brake \n when necessary.");
    std::set<int> ones, twos;
    // The picks are random, so many draws are made: with even odds, missing one of four values in
    // 400 draws is practically impossible. Comparing whole sets also catches a pick outside its
    // half.
    for (int i = 0; i < 400; ++i) {
        Tips::getTipsIndex();
        ones.insert(Tips::tipOne);
        twos.insert(Tips::tipTwo);
    }
    EXPECT_EQ(ones, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(twos, (std::set<int>{4, 5, 6, 7}));
}

}  // namespace

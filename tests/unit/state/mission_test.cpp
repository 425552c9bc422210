/*
 * Follows missions from their text file to the save: records become numbers and sentences, a race
 * is scored against them, and the outcome becomes stars, opened maps and stored values. Level
 * choice, race statistics and save data are static state shared with the tested code, so tests
 * must set them before calling it. The fixtures build on each other: MissionTest resets the race
 * state and points resources at a test directory, and ResultTest adds a loaded level 0-5. The last
 * test ends child processes at a chosen commit and checks what the save then holds.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SaveFixture.h"
#include "core/CT_Mission.h"
#include "core/CT_Result.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/MissionFile.h"
#include "engine/resources/Resources.h"

namespace {

using S = GamingStorageData;

// A mission file of 61 records, all "Pass Level." except those given.
void writeMissions(const std::filesystem::path& root, const std::map<int, std::string>& records) {
    std::filesystem::create_directories(root / "Mission");
    std::ofstream out(root / "Mission/mission.txt");
    for (int r = 0; r < MissionFile::RECORD_COUNT; ++r) {
        auto it = records.find(r);
        // The bar separates records, so the last has none. The newline after a bar ends up at the
        // start of the next record, which the loader must tolerate.
        out << (it != records.end() ? it->second : "0;0;0;0;0;0") << (r + 1 < MissionFile::RECORD_COUNT ? "|\n" : "\n");
    }
}

// init() takes no level and reads this selection, so select() has to come first.
void select(int big, int small) {
    GameData::chooseBigMap(big);
    GameData::chooseSmallMap(small);
}

struct MissionTest : SaveFixture {
    CT_Mission missions;
    void SetUp() override {
        SaveFixture::SetUp();
        // Missions are loaded from below this root, so a file written by writeMissions() is the
        // one init() finds.
        eng::Resources::setRoot(dir.path / "assets");
        // These values are static and would otherwise carry over from the race of an earlier test.
        S::reset();
        GameData::isOver = false;
        GameData::isTeach = false;
    }
};

TEST_F(MissionTest, TextsFillInTheValueInItsShortestForm) {
    // A record is three type;value pairs, one per mission. Types 8 and 10 count turns but are
    // shown in degrees: 2 becomes 720 and 1.5 becomes 540. A value of 1 gives "Count." and 2 gives
    // "Counts." Record 4 also shows that blanks around fields are ignored.
    writeMissions(dir.path / "assets", {
        {0, "0;0;2;60;9;3"},
        {1, "0;0;8;2;10;1.5"},
        {2, "1;0;7;1;7;2"},
        {3, "5;12.5;6;2.5;3;4"},
        {4, " 4 ; 0 ;11;0; 13 ;0"},
        {60, "0;0;1;0;4;0"},
    });
    struct Case { int big, small; std::array<std::string, 3> texts; };
    const std::vector<Case> cases = {
        {0, 0, {"Pass Level.", "Finish Time : 60 Seconds.", "Total Frontflips : 3 Counts."}},
        {0, 1, {"Pass Level.", "Backflip angle : 720.", "Frontflip angle : 540."}},
        {0, 2, {"All Coins Picked.", "Total Backflips : 1 Count.", "Total Backflips : 2 Counts."}},
        {0, 3, {"Total Soar Time : 12.5 Seconds.", "Soar Time : 2.5 Seconds.", "Total Nitro Time : 4 Seconds."}},
        {0, 4, {"No Crash.", "No Nitro Used.", "No Nitro Used."}},   // unknown type 13 reads as the last one
        {0, 15, {"Pass Level.", "All Coins Picked.", "No Crash."}},  // the teaching level has its own record
    };
    for (const Case& c : cases) {
        select(c.big, c.small);
        missions.init();
        EXPECT_EQ(missions.missionDestribe, c.texts) << c.big << "-" << c.small;
    }
    // mission[i] keeps the raw type and value, so the 2 turns stay 2 although the text says 720.
    // The template in destribe must keep its # even after texts were built from it, or the next
    // init() would have nothing to replace.
    select(0, 1);
    missions.init();
    EXPECT_EQ(missions.mission[1][0], 8.f);
    EXPECT_EQ(missions.mission[1][1], 2.f);
    EXPECT_EQ(missions.destribe[7], "Total Backflips : # Counts.");
}

// Normal levels are numbered big * 15 + small, so 3-14 is 45 + 14 = 59. By that sum 0-15 would
// collide with 1-0 at 15, which is why it has record 60 to itself.
TEST_F(MissionTest, RecordNumbers) {
    EXPECT_EQ(MissionFile::recordIndex(0, 0), 0);
    EXPECT_EQ(MissionFile::recordIndex(1, 0), 15);
    EXPECT_EQ(MissionFile::recordIndex(3, 14), 59);
    EXPECT_EQ(MissionFile::recordIndex(0, 15), 60);
}

TEST_F(MissionTest, BadMissionFilesAreReportedWithFileRecordAndField) {
    // make prepares the file just before init() runs, and each fragment in says must appear in the
    // error output.
    struct Case { const char* name; std::function<void()> make; std::vector<std::string> says; };
    auto root = dir.path / "assets";
    // Level 1-2 is record 1 * 15 + 2 = 17. Messages count missions from one, so "type 2" and
    // "value 2" mean the third and fourth fields. Infinite, NaN and out-of-range types must be
    // refused before they are turned into an int.
    const std::vector<Case> cases = {
        {"missing file", [&] { std::filesystem::remove_all(root / "Mission"); }, {"Mission/mission"}},
        {"not a number", [&] { writeMissions(root, {{17, "0;0;2;fast;9;1"}}); }, {"mission.txt", "record 17 (level 1-2)", "value 2", "\"fast\""}},
        {"too few fields", [&] { writeMissions(root, {{17, "0;0;2;45"}}); }, {"record 17", "has 4 fields, needs 6"}},
        {"too many fields", [&] { writeMissions(root, {{17, "0;0;2;45;1;0;9"}}); }, {"record 17", "more than 6 fields"}},
        {"fractional type", [&] { writeMissions(root, {{17, "0;0;2.5;45;1;0"}}); }, {"record 17", "type 2", "not a mission type"}},
        {"type past the int range", [&] { writeMissions(root, {{17, "0;0;1e30;45;1;0"}}); }, {"record 17", "type 2", "\"1e30\" is not a mission type"}},
        {"type infinite", [&] { writeMissions(root, {{17, "0;0;inf;45;1;0"}}); }, {"record 17", "type 2", "\"inf\""}},
        {"value not a number", [&] { writeMissions(root, {{17, "0;0;2;nan;1;0"}}); }, {"record 17", "value 2", "\"nan\""}},
        {"short file", [&] {
             std::filesystem::create_directories(root / "Mission");
             // With two records in the file, record 17 lies past its end; the message has to name
             // both facts.
             std::ofstream(root / "Mission/mission.txt") << "0;0;0;0;0;0|0;0;0;0;0;0";
         }, {"record 17 (level 1-2) is missing", "2 records"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        select(1, 2);
        // Type 4 serves as a marker. A failed load must leave it in place, and the text afterwards
        // still matches it: "No Crash."
        missions.mission[1][0] = 4.f;   // what was there before stays
        testing::internal::CaptureStderr();
        missions.init();
        std::string err = testing::internal::GetCapturedStderr();
        for (const std::string& s : c.says) EXPECT_NE(err.find(s), std::string::npos) << err;
        EXPECT_EQ(missions.mission[1][0], 4.f);
        EXPECT_EQ(missions.missionDestribe[1], "No Crash.");
    }
    // Other records of a file with one bad record still load.
    writeMissions(root, {{17, "0;0;2;fast;9;1"}, {18, "0;0;2;45;9;1"}});
    select(1, 3);
    testing::internal::CaptureStderr();
    missions.init();
    // Silence here means that loading level 1-3 does not complain about the broken record 17 next
    // to it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(missions.missionDestribe[1], "Finish Time : 45 Seconds.");
}

// The statistics of a finished race, read from the checkpoint copies.
struct Race {
    // The defaults describe a finished race with every coin, no crash, no flips and no nitro, so a
    // case needs to change just what it is about.
    bool over = true;
    int coins = 3, levelCoins = 3, retries = 0, front = 0, back = 0;
    float time = 50.f, air = 0.f, nitro = 0.f;
    std::vector<float> jumps;
    std::vector<int> frontJumps, backJumps;
    // Writes every statistic, including the defaults, so nothing from the previous case leaks into
    // the next.
    void apply() const {
        GameData::isOver = over;
        S::checkPointGetCoinCount = coins;
        // The length of this list stands for the number of coins in the level. The flags stay
        // false even for picked coins, so scoring has to compare the count with the length.
        S::checkPointPickUpCoin.assign(static_cast<size_t>(levelCoins), false);
        S::retryCount = retries;
        S::checkPointReachTime = time;
        S::checkPointReachInAirTime = air;
        S::checkPointReachInAirTimeOnce = jumps;
        S::checkPointForwardRotationCount = front;
        S::checkPointForwardRotationCountOnce = frontJumps;
        S::checkPointNegativeRotationCount = back;
        S::checkPointNegativeRotationCountOnce = backJumps;
        S::checkPointUseFlamePushTime = nitro;
    }
};

TEST_F(MissionTest, EveryMissionTypeIsScoredFromTheSnapshot) {
    struct Case { const char* name; float type, value; Race race; bool done; };
    // Builds a default race, lets the given lambda change it and returns the copy, which keeps
    // each case on one line.
    auto with = [](auto f) { Race r; f(r); return r; };
    // Time is an upper limit that includes its bound, so 60 s passes for 60; the amounts are lower
    // limits. Types 6, 8 and 10 look at single jumps: three of 2.9 s add up to 8.7 but fail a 3 s
    // mission. Types 0, 2 and 11 also need the goal to be reached. A level without coins cannot
    // fulfil type 1.
    const std::vector<Case> cases = {
        {"0 pass", 0, 0, Race{}, true},
        {"0 not at the goal", 0, 0, with([](Race& r) { r.over = false; }), false},
        {"1 three coins of three", 1, 0, Race{}, true},
        {"1 two coins of three", 1, 0, with([](Race& r) { r.coins = 2; }), false},
        {"1 eleven coins of eleven", 1, 0, with([](Race& r) { r.coins = r.levelCoins = 11; }), true},
        {"1 three coins of eleven", 1, 0, with([](Race& r) { r.levelCoins = 11; }), false},
        {"1 a level without coins", 1, 0, with([](Race& r) { r.coins = r.levelCoins = 0; }), false},
        {"2 exactly 60 s", 2, 60, with([](Race& r) { r.time = 60.f; }), true},
        {"2 slower", 2, 60, with([](Race& r) { r.time = 60.02f; }), false},
        {"2 fast but no goal", 2, 60, with([](Race& r) { r.time = 30.f; r.over = false; }), false},
        {"3 nitro 4 s of 4", 3, 4, with([](Race& r) { r.nitro = 4.f; }), true},
        {"3 nitro short", 3, 4, with([](Race& r) { r.nitro = 3.9f; }), false},
        {"4 no crash", 4, 0, Race{}, true},
        {"4 one crash", 4, 0, with([](Race& r) { r.retries = 1; }), false},
        {"5 total soar", 5, 10, with([](Race& r) { r.air = 10.5f; }), true},
        {"5 total soar short", 5, 10, with([](Race& r) { r.air = 9.f; }), false},
        {"6 one long jump", 6, 3, with([](Race& r) { r.jumps = {2.2f, 3.1f}; }), true},
        {"6 many short jumps", 6, 3, with([](Race& r) { r.jumps = {2.9f, 2.9f, 2.9f}; }), false},
        {"7 back flips", 7, 2, with([](Race& r) { r.back = 2; }), true},
        {"7 too few", 7, 2, with([](Race& r) { r.back = 1; }), false},
        {"8 two in one jump", 8, 2, with([](Race& r) { r.back = 2; r.backJumps = {2}; }), true},
        {"8 one in each of two jumps", 8, 2, with([](Race& r) { r.back = 2; r.backJumps = {1, 1}; }), false},
        {"9 front flips", 9, 3, with([](Race& r) { r.front = 3; }), true},
        {"9 back flips do not count", 9, 3, with([](Race& r) { r.back = 5; }), false},
        {"10 front angle", 10, 1, with([](Race& r) { r.frontJumps = {1}; }), true},
        {"10 none", 10, 1, Race{}, false},
        {"11 no nitro", 11, 0, Race{}, true},
        {"11 some nitro", 11, 0, with([](Race& r) { r.nitro = 0.02f; }), false},
        {"11 no goal", 11, 0, with([](Race& r) { r.over = false; }), false},
        {"other types score as 11", 14, 0, Race{}, true},
    };
    for (const Case& c : cases) {
        c.race.apply();
        // Type and value are passed in directly, so no mission file or level selection is involved
        // here.
        EXPECT_EQ(missions.checkMissionComplete(c.type, c.value), c.done) << c.name;
    }
}

struct ResultTest : MissionTest {
    CT_Result result;
    void SetUp() override {
        MissionTest::SetUp();
        // Level 0-5 asks for no crash, then 3 front flips, then a time of at most 40 s.
        writeMissions(dir.path / "assets", {{5, "4;0;9;3;2;40"}});
        result.ctMission = missions;
        select(0, 5);
        missions.init();
    }
    // Plays the result steps in their required order. The race goes in first because the checks
    // read it, and setFileData() comes last because it stores what they found. The reset lets one
    // CT_Result serve several races within a test.
    void finish(const Race& race) {
        race.apply();
        result.reset();
        result.checkMission();
        result.checkAchievement();
        result.setFileData();
    }
};

TEST_F(ResultTest, FirstFinishEarnsTheFirstMissionWhateverItAsks) {
    Race r;
    r.retries = 2;      // mission 0 "No Crash." is not met, yet earns its star
    r.front = 1;        // mission 1 needs 3
    r.time = 39.f;      // mission 2 needs 40 s or less
    finish(r);
    // 2 marks a mission earned by this race, 1 one earned before and 0 one still open. Stars count
    // the 2s, and mission i sets bit i: missions 0 and 2 give two stars and 0b101.
    EXPECT_EQ(result.completeSituation, (std::array<int, 3>{2, 0, 2}));
    EXPECT_EQ(result.getStarCount, 2);
    EXPECT_EQ(result.situation, 0b101);
    EXPECT_EQ(FileData::smallMapSituation[0][5], 0b101);
    EXPECT_EQ(FileData::starCount, 2);
    // The first finish has nothing to beat, so both records are new. The second race, with 45 s
    // against 39 and 3 crashes against 2, improves neither.
    EXPECT_TRUE(result.isFlushCompleteTime);
    EXPECT_TRUE(result.isFlushRetryCount);
    // The save is opened afresh, so this sees what was stored, not what is in memory. The key ends
    // in big and small map number, and its spelling is part of the save format: renaming it would
    // orphan existing progress.
    EXPECT_EQ(reopen().getInt("smallMapSutiation05"), 0b101);
    EXPECT_EQ(reopen().getInt("starCount"), 2);

    // Second race: the third mission now, nothing again for the others, no records.
    r.front = 3;
    r.time = 45.f;
    r.retries = 3;
    finish(r);
    EXPECT_EQ(result.completeSituation, (std::array<int, 3>{1, 2, 1}));
    EXPECT_EQ(result.getStarCount, 1);
    EXPECT_EQ(FileData::smallMapSituation[0][5], 0b111);
    EXPECT_EQ(FileData::starCount, 3);
    EXPECT_FALSE(result.isFlushCompleteTime);
    EXPECT_FALSE(result.isFlushRetryCount);

    // All done: no star whatever the race.
    finish(r);
    EXPECT_EQ(result.completeSituation, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(result.getStarCount, 0);
    EXPECT_EQ(FileData::starCount, 3);
}

TEST_F(ResultTest, TeachingLevelScoresAndSavesNothing) {
    GameData::isTeach = true;
    select(0, 15);
    // Both flags start as true so that finding them false proves the result cleared them.
    result.isFlushCompleteTime = result.isFlushRetryCount = true;
    finish(Race{});
    EXPECT_EQ(result.getStarCount, 0);
    EXPECT_FALSE(result.isFlushCompleteTime);
    EXPECT_FALSE(result.isFlushRetryCount);
    EXPECT_EQ(FileData::starCount, 0);
    // An empty object means that not even a zero star count was written.
    EXPECT_EQ(store->dumpJson(), "{}");
    GameData::isTeach = false;
}

TEST_F(ResultTest, StarThresholdsOpenMaps) {
    // smallMaps holds one bit per small map: 1023 is maps 0 to 9, 31 is 0 to 4, 992 is 5 to 9,
    // 31744 is 10 to 14 and 32767 is all fifteen. A threshold acts when before is below it and the
    // new total reaches it. In the 44 + 1 case, crossing 45 opens 5 to 9 of big map 1, but not the
    // big map itself, as 35 was not crossed here.
    struct Case { int before, earned; std::array<int, 4> bigMaps; std::array<int, 4> smallMaps; bool unlocked; };
    const std::vector<Case> cases = {
        {19, 2, {1, 0, 0, 0}, {32767, 0, 0, 0}, true},       // 20: big map 0's last five
        {21, 2, {1, 0, 0, 0}, {1023, 0, 0, 0}, false},       // earning again crosses nothing
        {18, 1, {1, 0, 0, 0}, {1023, 0, 0, 0}, false},
        {34, 1, {1, 1, 0, 0}, {1023, 31, 0, 0}, true},       // 35: big map 1 with its first five
        {44, 1, {1, 0, 0, 0}, {1023, 992, 0, 0}, true},      // 45: big map 1's small maps 5..9
        {54, 3, {1, 0, 0, 0}, {1023, 31744, 0, 0}, true},    // 55: 10..14
        {33, 3, {1, 1, 0, 0}, {1023, 31, 0, 0}, true},
        {104, 2, {1, 0, 0, 1}, {1023, 0, 0, 31}, true},
        {124, 3, {1, 0, 0, 0}, {1023, 0, 0, 31744}, true},
        {0, 3, {1, 0, 0, 0}, {1023, 0, 0, 0}, false},        // big map 0 was open from the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.earned));
        // The store is emptied before init() reloads FileData from it, or maps opened by the
        // previous case would still be open. The star count is set after init(), which would
        // overwrite it.
        store->deleteAll();
        store->save();
        FileData::init();
        FileData::starCount = c.before;
        result.reset();
        result.getStarCount = c.earned;
        result.setStar();
        EXPECT_EQ(FileData::starCount, c.before + c.earned);
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(FileData::checkBigMapCanPlay(b), b == 0 || c.bigMaps[static_cast<size_t>(b)] == 1) << b;
            EXPECT_EQ(FileData::smallMapPassed[static_cast<size_t>(b)], c.smallMaps[static_cast<size_t>(b)]) << b;
        }
        EXPECT_EQ(result.isLockNewLevel, c.unlocked);
        // setStar() has to store the new total itself, since nothing else saves between the call
        // and this read.
        EXPECT_EQ(reopen().getInt("starCount"), c.before + c.earned);
    }
}

TEST_F(ResultTest, NineteenStarsPlusTwoThenAgain) {
    FileData::starCount = 19;
    result.getStarCount = 2;
    result.setStar();
    EXPECT_TRUE(result.isLockNewLevel);
    for (int s = 10; s < 15; ++s) EXPECT_TRUE(FileData::checkSmallMapCanPlay(0, s)) << s;
    // reset() does not clear getStarCount, so the second setStar() adds the same 2 again. No
    // threshold lies between 21 and 23, hence no unlock.
    result.reset();
    result.setStar();   // 21 -> 23
    EXPECT_FALSE(result.isLockNewLevel);
    EXPECT_EQ(FileData::starCount, 23);
}

}  // namespace

namespace {

// A race's result is one commit: a kill at any commit of it keeps the save as it was before
// the race or as the whole result made it, never missions without their stars.
TEST_F(ResultTest, KillAtAnyCommitKeepsTheWholeResultOrNone) {
    Race first;
    first.retries = 2;
    first.time = 39.f;
    finish(first);              // missions 0 and 2, 2 stars, records 39 s and 2 crashes
    FileData::starCount = 19;   // the next star crosses 20 and opens small maps 10..14
    // The 19 was set in memory alone, so it must be saved to become part of the state the children
    // start from.
    FileData::saveStar();
    struct Save {
        int situation, stars, count, smallMaps;
        float time;
        // Exact float comparison works here because 39 and 35 are represented exactly and are
        // stored without arithmetic.
        bool operator==(const Save&) const = default;
    };
    auto read = [&] {
        eng::PlayerPrefs p = reopen();
        // The fallback of 1023 covers a save in which the small map mask was not written yet: maps
        // 0 to 9 are open by default.
        return Save{p.getInt("smallMapSutiation05"), p.getInt("starCount"), p.getInt("smallMapLessCount05"),
                    p.getInt("smallMapPassed0", 1023), p.getFloat("smallMapLessTime05")};
    };
    // The current store is unset before the object is destroyed, so no pointer to it is left
    // behind.
    eng::PlayerPrefs::setCurrent(nullptr);
    store.reset();   // from here on the children own the save, one at a time
    const Save before = read();
    ASSERT_EQ(before, (Save{0b101, 19, 2, 1023, 39.f}));
    // Mission 1 adds the last bit and the twentieth star, which opens the last five small maps.
    // One crash beats 2, and 35 s beats 39.
    const Save after{0b111, 20, 1, 32767, 35.f};
    for (int killAt = 1; killAt <= 4; ++killAt) {
        SCOPED_TRACE("killed before commit " + std::to_string(killAt));
        // Each child starts from the parent's memory, where the second race has not happened, so
        // the rounds do not affect each other there. The save on disk is what they share.
        int status = inChild([&] {
            int commits = 0;
            eng::PlayerPrefs::beforeCommit = [&] {
                // The hook runs before the commit takes place, and _exit() leaves at once without
                // destructors or exit handlers that could still write. Code 9 tells the parent
                // that the kill happened.
                if (++commits == killAt) _exit(9);
            };
            Race second;
            second.front = 3;   // mission 1 now
            second.retries = 1;
            second.time = 35.f;
            second.apply();
            result.reset();
            result.resultSetUnDisplayUI();
        });
        // The exit code below means something only if the child ended by exiting, not by a signal.
        ASSERT_TRUE(WIFEXITED(status));
        // With a single commit, round 1 is killed and must find the old save. Round 2 never
        // reaches a second commit, exits with 0 and must find the new one, which ends the loop.
        EXPECT_EQ(read(), WEXITSTATUS(status) == 9 ? before : after) << "child exit " << WEXITSTATUS(status);
        if (WEXITSTATUS(status) == 0) break;   // the result committed: nothing later to kill
        // Reached when a child was killed. A kill in round 2 or later means an earlier commit
        // already went through, so the result was split.
        EXPECT_EQ(killAt, 1) << "the result took more than one commit";
    }
}

}  // namespace

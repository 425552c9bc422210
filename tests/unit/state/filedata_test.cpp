/*
 * Checks that FileData writes values through to the current PlayerPrefs store and loads them back,
 * with limits and defaults applied. FileData and GameData are static and outlive a test, so the
 * fixture's init() on an empty store is what gives each test a known start. Tests change values
 * through FileData, then look at the static fields, at the copies kept in GameData for the chosen
 * motorcycle, and at the file itself through reopen(). Calling init() again discards whatever was
 * changed in memory but not saved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <variant>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveFixture.h"
#include "core/GameData.h"
#include "core/Tips.h"
#include "engine/resources/Resources.h"

namespace {

using FileDataTest = SaveFixture;

// Indexes are appended without a separator, so [1][12] becomes "112". The odd spellings are part
// of the keys: changing one would leave values in existing saves unread.
TEST(FileDataKeys, CompositeKeysArePrefixAndIndexDigits) {
    EXPECT_EQ(FileData::MOTOR_PROPERTY[3][2], "motorProperty32");
    EXPECT_EQ(FileData::MOTOR_PROPERTY[0][4], "motorProperty04");
    EXPECT_EQ(FileData::SMALL_MAP_LESS_TIME[1][12], "smallMapLessTime112");
    EXPECT_EQ(FileData::SMALL_MAP_LESS_COUNT[3][14], "smallMapLessCount314");
    EXPECT_EQ(FileData::SMALL_MAP_SITUATION[0][0], "smallMapSutiation00");
    EXPECT_EQ(FileData::SMALL_MAP_SITUATION[2][9], "smallMapSutiation29");
    EXPECT_EQ(FileData::SMALL_MAP_PASSED[2], "smallMapPassed2");
    EXPECT_EQ(FileData::LIMIT_RECORDM[3], "limitRecord3");
    // No two values share a key.
    std::set<std::string> keys;
    size_t count = 0;
    // The set drops repeated keys while `count` goes up for each one added, so the two sizes match
    // only if all keys differ.
    auto add = [&](const std::string& k) { keys.insert(k); ++count; };
    for (auto& row : FileData::MOTOR_PROPERTY) for (auto& k : row) add(k);
    // Looping over pointers avoids copying the grids.
    for (auto* grid : {&FileData::SMALL_MAP_SITUATION, &FileData::SMALL_MAP_LESS_TIME, &FileData::SMALL_MAP_LESS_COUNT})
        for (auto& row : *grid) for (auto& k : row) add(k);
    for (auto& k : FileData::SMALL_MAP_PASSED) add(k);
    for (auto& k : FileData::LIMIT_RECORDM) add(k);
    EXPECT_EQ(keys.size(), count);
}

// Loads from an empty store, so each value seen here is a default and not something read from the
// file.
TEST_F(FileDataTest, FirstRunDefaults) {
    EXPECT_EQ(FileData::usingMotor, 0);
    EXPECT_EQ(FileData::haveMotor, 1);
    EXPECT_TRUE(FileData::isMotorBuy(0));
    EXPECT_FALSE(FileData::isMotorBuy(1));
    EXPECT_EQ(FileData::havePerson, 1);
    EXPECT_EQ(FileData::bigMapPassed, 1);
    // One bit per small map: 1023 is 2^10 - 1, so bits 0 to 9 are set and the first ten maps of
    // big map 0 are open. The loop below checks the same through checkSmallMapCanPlay().
    EXPECT_EQ(FileData::smallMapPassed, (std::array<int, 4>{1023, 0, 0, 0}));
    for (int s = 0; s < 15; ++s) EXPECT_EQ(FileData::checkSmallMapCanPlay(0, s), s <= 9) << s;
    EXPECT_EQ(FileData::getBigMapMax(), 0);
    EXPECT_EQ(FileData::starCount, 0);
    EXPECT_EQ(FileData::coinCount, 0);
    EXPECT_EQ(FileData::music, 1);
    EXPECT_EQ(FileData::sounds, 1);
    EXPECT_EQ(FileData::isUseGravity, 0);
    EXPECT_FALSE(GameData::isGravity);
    EXPECT_EQ(FileData::loadingTime, "-10");
    EXPECT_EQ(FileData::bounds, 0.f);
    EXPECT_EQ(FileData::adFree, 0);
    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 15; ++s) {
            // -1 stands for "no record yet". It cannot be 0, because a time or crash count of 0 is
            // a valid record.
            EXPECT_EQ(FileData::smallMapLessTime[b][s], -1.f);
            EXPECT_EQ(FileData::smallMapLessCount[b][s], -1);
            EXPECT_EQ(FileData::smallMapSituation[b][s], 0);
        }
    for (auto& row : FileData::motorProperty) for (int v : row) EXPECT_EQ(v, 0);
    EXPECT_EQ(FileData::limitRecormd, (std::array<int, 4>{0, 0, 0, 0}));
    // The load also put the tables that follow it in place.
    EXPECT_EQ(AdjustData::mapLockStar, (std::array<int, 4>{0, 35, 70, 105}));
    EXPECT_EQ(AdjustData::smallMapDestribe[3], "SNOW MOUNTAIN");
    EXPECT_EQ(Tips::tipsArray[1], "Nitro is extremly helpful \n  sometimes.");
    EXPECT_EQ(store->dumpJson(), "{}") << "a first run writes nothing";
}

// Each write operation stores its value under its key before it returns: a second reader of
// the file sees it at once.
TEST_F(FileDataTest, EveryWriteIsFlushedUnderItsKey) {
    // One write, the key it must reach and the value expected there. The type held by `stored`
    // also selects the getter used to read it back.
    struct Case {
        const char* name;
        std::function<void()> write;
        std::string key;
        std::variant<int, float, std::string> stored;
    };
    // The cases share one store and depend on their order. getMotor(3) makes haveMotor 1 | 8 = 9,
    // and only then can motorcycle 3 be chosen. lockBigMap(2) opens five small maps, 31, which
    // lockSmallMap(2, 4) extends to 1023. It also sets a bit in bigMapPass, giving 1 | 4 = 5; the
    // following case has an empty write because it only checks that second key.
    const std::vector<Case> cases = {
        {"getMotor", [] { FileData::getMotor(3); }, "haveMotor", 9},
        {"chooseMotor", [] { FileData::chooseMotor(3); }, "useMotor", 3},
        {"levelMotor", [] { FileData::levelMotor(3, 2, 2); }, "motorProperty32", 2},
        {"getPerson", [] { FileData::getPerson(1); }, "havePerson", 3},
        {"choosePerson", [] { FileData::choosePerson(1); }, "usePerson", 1},
        {"lockBigMap", [] { FileData::lockBigMap(2); }, "smallMapPassed2", 31},
        {"lockBigMap bit", [] {}, "bigMapPass", 5},
        {"lockSmallMap", [] { FileData::lockSmallMap(2, 4); }, "smallMapPassed2", 1023},
        {"setSmallMapSituation", [] { FileData::setSmallMapSituation(1, 12, 5); }, "smallMapSutiation112", 5},
        {"setSmallMapLessTime", [] { FileData::setSmallMapLessTime(1, 12, 95.5f); }, "smallMapLessTime112", 95.5f},
        {"setSmallMapLessCount", [] { FileData::setSmallMapLessCount(1, 12, 2); }, "smallMapLessCount112", 2},
        {"saveStar", [] { FileData::starCount = 17; FileData::saveStar(); }, "starCount", 17},
        {"saveCoin", [] { FileData::coinCount = 123456; FileData::saveCoin(); }, "coinCount", 123456},
        {"saveMusic", [] { FileData::music = 0; FileData::saveMusic(); }, "music", 0},
        {"saveSound", [] { FileData::sounds = 0; FileData::saveSound(); }, "sound", 0},
        {"saveIsUseGravity", [] { FileData::isUseGravity = 1; FileData::saveIsUseGravity(); }, "isUseGravity", 1},
        {"saveLoadTime", [] { FileData::loadingTime = "12/26/2026 09:00:00"; FileData::saveLoadTime(); }, "loadingTime", std::string("12/26/2026 09:00:00")},
        {"setGarageIsNew", [] { FileData::setGarageIsNew(2); }, "garageIsNew", 2},
        {"saveRemindBuyNewBike", [] { FileData::remindBuyNewBike = 6; FileData::saveRemindBuyNewBike(); }, "remindBuyNewBike", 6},
        {"setRateAddCount", [] { FileData::setRateAddCount(); }, "rateAddCount", 1},
        {"saveRate", [] { FileData::saveRate(); }, "isRate", 1},
        {"setLoadingCount", [] { FileData::setLoadingCount(); }, "loadingCount", 1},
        {"setDailyLoadingCount", [] { FileData::setDailyLoadingCount(); }, "dailyLoadingCount", 1},
        {"setBounds", [] { FileData::setBounds(0.04f); }, "bounds", 0.04f},
        {"setAddFree", [] { FileData::setAddFree(); }, "adFree", 1},
        {"setRecord", [] { FileData::setRecord(3); }, "limitRecord3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        // No change may be left waiting in memory: the write itself has to save, without a
        // separate save() by the caller.
        EXPECT_FALSE(store->hasPendingChanges());
        eng::PlayerPrefs other = reopen();
        // Checking the key first separates a missing value from a wrong one. The -999 defaults
        // below serve the same end, as no case stores that number.
        ASSERT_TRUE(other.hasKey(c.key));
        if (auto* i = std::get_if<int>(&c.stored)) EXPECT_EQ(other.getInt(c.key, -999), *i);
        else if (auto* f = std::get_if<float>(&c.stored)) EXPECT_EQ(other.getFloat(c.key, -999.f), *f);
        else EXPECT_EQ(other.getString(c.key), std::get<std::string>(c.stored));
    }
}

// Saves some values, spoils others only in memory, then reloads. The file must win in both
// directions: saved values return and unsaved ones vanish.
TEST_F(FileDataTest, InitAlwaysEndsEqualToWhatWasLastSaved) {
    FileData::coinCount = 500;
    FileData::saveCoin();
    FileData::getMotor(2);
    FileData::chooseMotor(2);
    FileData::levelMotor(2, 0, 3);
    FileData::setSmallMapLessTime(0, 4, 61.25f);
    // Changes that were never saved are forgotten by the next load.
    FileData::coinCount = 999999;
    // These fields are written directly, without their write operations, so the store knows
    // nothing of them.
    FileData::smallMapSituation[0][4] = 7;
    FileData::motorProperty[2][0] = 50;
    // Loading repeatedly must not add anything up: the level stays 3, and haveMotor stays 1 | 4 =
    // 5.
    for (int run = 0; run < 3; ++run) {
        FileData::init();
        EXPECT_EQ(FileData::coinCount, 500);
        EXPECT_EQ(FileData::haveMotor, 5);
        EXPECT_EQ(FileData::usingMotor, 2);
        EXPECT_EQ(FileData::motorProperty[2][0], 3);
        EXPECT_EQ(FileData::smallMapSituation[0][4], 0);
        EXPECT_EQ(FileData::smallMapLessTime[0][4], 61.25f);
        // init() also copies the chosen motorcycle and its levels into GameData.
        EXPECT_EQ(GameData::motorIndex, 2);
        EXPECT_EQ(GameData::motorSpeedLevel, 3);
    }
}

// Despite their names, the lock functions open maps. A big map opens with its first five small
// maps, 31 = 0b11111. Passing the last open one of a group, index 4 or 9, opens the next five: 31
// becomes 1023, and 1023 becomes 32767, which is all fifteen.
TEST_F(FileDataTest, OpeningMaps) {
    FileData::lockBigMap(1);
    EXPECT_TRUE(FileData::checkBigMapCanPlay(1));
    EXPECT_EQ(FileData::smallMapPassed[1], 31);
    FileData::lockSmallMap(1, 4);
    EXPECT_EQ(FileData::smallMapPassed[1], 1023);
    FileData::lockBigMap(1);   // already open: its small maps stay as they are
    EXPECT_EQ(FileData::smallMapPassed[1], 1023);
    EXPECT_EQ(FileData::getBigMapMax(), 1);
    FileData::lockSmallMap(0, 9);
    EXPECT_EQ(FileData::smallMapPassed[0], 32767);
    // Big map 2 is skipped on purpose. getBigMapMax() gives the highest open map, not the number
    // of open ones, so the mask 0b1011 yields 3.
    FileData::lockBigMap(3);
    EXPECT_EQ(FileData::getBigMapMax(), 3);
    EXPECT_EQ(FileData::bigMapPassed, 0b1011);
    eng::PlayerPrefs other = reopen();
    EXPECT_EQ(other.getInt("bigMapPass"), 0b1011);
    EXPECT_EQ(other.getInt("smallMapPassed3"), 31);
}

// The steps run against one small map, so each compares with the record left by those before it. A
// plain "less than" against the initial -1 would refuse every first result, so that value has to
// be treated as no record. A time or count of 0 is accepted as a real improvement at the end.
TEST_F(FileDataTest, RecordsOnlyImprove) {
    struct Step { float time; bool timeBetter; float timeKept; int count; bool countBetter; int countKept; };
    const std::vector<Step> steps = {
        {95.5f, true, 95.5f, 2, true, 2},    // nothing saved yet: anything is a record
        {97.f, false, 95.5f, 2, false, 2},   // slower, same crashes
        {95.5f, false, 95.5f, 3, false, 2},  // equal time is no record
        {80.25f, true, 80.25f, 1, true, 1},
        {0.f, true, 0.f, 0, true, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(FileData::setSmallMapLessTime(2, 7, s.time), s.timeBetter) << s.time;
        EXPECT_EQ(FileData::smallMapLessTime[2][7], s.timeKept);
        EXPECT_EQ(FileData::setSmallMapLessCount(2, 7, s.count), s.countBetter) << s.count;
        EXPECT_EQ(FileData::smallMapLessCount[2][7], s.countKept);
        // A refused result must leave the file alone too, so the kept value is read from disk
        // after each step.
        eng::PlayerPrefs other = reopen();
        EXPECT_EQ(other.getFloat("smallMapLessTime27"), s.timeKept);
        EXPECT_EQ(other.getInt("smallMapLessCount27"), s.countKept);
    }
}

TEST_F(FileDataTest, CountersStopAtTheirCaps) {
    // `value` is a reference to the static counter, so it shows the current count after each step
    // and not the one from when the table was built.
    struct Case { const char* name; std::function<void()> step; const int& value; int cap; };
    const std::vector<Case> cases = {
        {"rateAddCount", FileData::setRateAddCount, FileData::rateAddCount, 20},
        {"loadingCount", FileData::setLoadingCount, FileData::loadingCount, 10},
        {"dailyLoadingCount", FileData::setDailyLoadingCount, FileData::dailyLoadingCount, 10},
    };
    for (const Case& c : cases) {
        // Goes three calls past the cap. With a cap of 10, calls 10 to 13 must all leave the
        // counter at 10, and the file must hold 10 as well.
        for (int i = 1; i <= c.cap + 3; ++i) {
            c.step();
            EXPECT_EQ(c.value, std::min(i, c.cap)) << c.name;
        }
        EXPECT_EQ(reopen().getInt(c.name), c.cap) << c.name;
    }
}

TEST_F(FileDataTest, ChoosingMotorcyclesAndUpgrades) {
    // Levels can be raised before the motorcycle is chosen; chooseMotor() then brings them into
    // GameData.
    FileData::levelMotor(0, 1, 2);
    FileData::chooseMotor(0);
    EXPECT_EQ(GameData::motorAccLevel, 2);

    // Not owned: the choice stays, only the chosen motorcycle's levels are refreshed.
    GameData::motorAccLevel = 77;
    // The value 77 set just above is a marker. Seeing it return to 2 proves that the refused
    // choice still copies the levels of motorcycle 0 again.
    FileData::chooseMotor(3);
    EXPECT_EQ(FileData::usingMotor, 0);
    EXPECT_EQ(GameData::motorIndex, 0);
    EXPECT_EQ(GameData::motorAccLevel, 2);
    // The default of -1 shows that the 0 really comes from the file, stored by the earlier
    // chooseMotor(0).
    EXPECT_EQ(reopen().getInt("useMotor", -1), 0);

    FileData::getMotor(2);
    FileData::levelMotor(2, 4, 1);
    FileData::chooseMotor(2);
    EXPECT_EQ(GameData::motorIndex, 2);
    // Property 4 of the chosen motorcycle appears in GameData as retryCountLevel.
    EXPECT_EQ(GameData::retryCountLevel, 1);
    // An upgrade to the chosen motorcycle reaches GameData at once, with no new chooseMotor()
    // needed.
    FileData::levelMotor(2, 1, 3);
    EXPECT_EQ(GameData::motorAccLevel, 3);
    EXPECT_EQ(FileData::motorProperty[2][1], 3);
    // Upgrading another motorcycle leaves the chosen one's levels alone.
    FileData::levelMotor(0, 1, 1);
    EXPECT_EQ(GameData::motorAccLevel, 3);
    // levelMotor() adds to the saved level instead of replacing it: 2 from the start of the test
    // plus 1 makes 3.
    EXPECT_EQ(FileData::motorProperty[0][1], 3);
}

// Saving the gravity setting also switches GameData::isGravity. resetSetting() has to undo both
// and write the defaults to the file, so the result is read through a second store.
TEST_F(FileDataTest, SettingsResetAndGravitySwitch) {
    FileData::isUseGravity = 1;
    FileData::saveIsUseGravity();
    EXPECT_TRUE(GameData::isGravity);
    FileData::music = 0;
    FileData::saveMusic();
    FileData::resetSetting();
    EXPECT_FALSE(GameData::isGravity);
    eng::PlayerPrefs other = reopen();
    EXPECT_EQ(other.getInt("music"), 1);
    EXPECT_EQ(other.getInt("sound"), 1);
    EXPECT_EQ(other.getInt("isUseGravity"), 0);
}

// A save written by one process is what another process loads.
TEST_F(FileDataTest, SaveWrittenByOneProcessIsReadByAnother) {
    // The child only writes; the checks are made in this process, because a failed expectation in
    // the child would not be counted here. The child leaves through _exit() without running
    // destructors, so whatever arrives was saved by the write operations themselves.
    int status = inChild([] {
        FileData::coinCount = 41250;
        FileData::saveCoin();
        FileData::getMotor(1);
        FileData::chooseMotor(1);
        FileData::levelMotor(1, 3, 4);
        FileData::lockBigMap(1);
        FileData::setSmallMapSituation(0, 3, 7);
        FileData::setSmallMapLessTime(0, 3, 47.75f);
        FileData::setBounds(0.12f);
        FileData::loadingTime = "12/30/2026 18:45:00";
        FileData::saveLoadTime();
    });
    // If fork() fails, the status stays -1, which does not read as a normal exit, so the test
    // stops here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // inChild() gave up this process's store, so a new one has to be made current before init()
    // can load. The child had its own copy of memory, so the values below can only have come from
    // the file.
    store = std::make_unique<eng::PlayerPrefs>(dir.path);
    eng::PlayerPrefs::setCurrent(store.get());
    FileData::init();
    EXPECT_EQ(FileData::coinCount, 41250);
    EXPECT_EQ(FileData::haveMotor, 3);
    EXPECT_EQ(FileData::usingMotor, 1);
    EXPECT_EQ(GameData::motorIndex, 1);
    EXPECT_EQ(GameData::stablityLevel, 4);
    EXPECT_TRUE(FileData::checkBigMapCanPlay(1));
    EXPECT_EQ(FileData::smallMapPassed[1], 31);
    EXPECT_EQ(FileData::smallMapSituation[0][3], 7);
    EXPECT_EQ(FileData::smallMapLessTime[0][3], 47.75f);
    // The saved bounds value is passed on to GameData as addBounds during the load.
    EXPECT_FLOAT_EQ(GameData::addBounds, 0.12f);
    EXPECT_EQ(FileData::loadingTime, "12/30/2026 18:45:00");
}

// The load made by the fixture's SetUp() comes before the hook is set, so only the two explicit
// calls count. The hook refers to a local variable and FileData::lightingInit is static, so it
// must be cleared before the test ends; otherwise the next load would call it with a dangling
// reference.
TEST_F(FileDataTest, LightingHookRunsAtEveryLoad) {
    int runs = 0;
    FileData::lightingInit = [&] { ++runs; };
    FileData::init();
    FileData::init();
    FileData::lightingInit = nullptr;
    EXPECT_EQ(runs, 2);
}

// A stored value the game cannot use reads as its default, with a message naming the key;
// the store keeps the value until the game writes that key again.
TEST_F(FileDataTest, ValuesTheGameCannotUseReadAsTheirDefaults) {
    // The limit for a saved level comes from these files, so the motorProperty00 case depends on
    // this root.
    eng::Resources::setRoot(RF_ASSET_DIR);   // the upgrade steps of each motorcycle
    using Value = std::variant<int, float>;
    // Each case stores one bad value and gives a check that the matching field fell back to its
    // default.
    struct Case { const char* key; Value stored; std::function<bool()> defaulted; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Some values are wrong only in context. haveMotor 0 lacks motorcycle 0, which every player
    // owns, and 64 sets bit 6 although there are five motorcycles. smallMapPassed0 = 15 opens
    // fewer maps than the ten a new game has, and 1 << 20 lies beyond the fifteen small maps.
    // rateAddCount 21 is one past its cap of 20.
    const std::vector<Case> cases = {
        {"useMotor", 7, [] { return FileData::usingMotor == 0 && GameData::motorIndex == 0; }},
        {"useMotor", -1, [] { return FileData::usingMotor == 0; }},
        {"useMotor", 3, [] { return FileData::usingMotor == 0; }},   // not owned
        {"haveMotor", 0, [] { return FileData::haveMotor == 1; }},
        {"haveMotor", 64, [] { return FileData::haveMotor == 1; }},
        {"motorProperty02", -3, [] { return FileData::motorProperty[0][2] == 0 && GameData::motorFixbleLevel == 0; }},
        {"motorProperty00", 5, [] { return FileData::motorProperty[0][0] == 0; }},   // motorcycle 0 has 4 steps
        {"bigMapPass", 0, [] { return FileData::bigMapPassed == 1; }},
        {"smallMapPassed0", 15, [] { return FileData::smallMapPassed[0] == 1023; }},
        {"smallMapPassed2", 1 << 20, [] { return FileData::smallMapPassed[2] == 0; }},
        {"smallMapSutiation13", 8, [] { return FileData::smallMapSituation[1][3] == 0; }},
        {"smallMapLessTime07", nan, [] { return FileData::smallMapLessTime[0][7] == -1.f; }},
        {"smallMapLessTime07", -5.f, [] { return FileData::smallMapLessTime[0][7] == -1.f; }},
        {"smallMapLessCount07", -2, [] { return FileData::smallMapLessCount[0][7] == -1; }},
        {"starCount", std::numeric_limits<int>::max(), [] { return FileData::starCount == 0; }},
        {"coinCount", -50, [] { return FileData::coinCount == 0; }},
        {"music", 2, [] { return FileData::music == 1; }},
        {"garageIsNew", 9, [] { return FileData::garageIsNew == 0; }},
        {"rateAddCount", 21, [] { return FileData::rateAddCount == 0; }},
        {"bounds", std::numeric_limits<float>::infinity(), [] { return FileData::bounds == 0.f; }},
        {"limitRecord2", 5, [] { return FileData::limitRecormd[2] == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptying the store leaves the current key as the only one, so an earlier bad value
        // cannot cause the message. It also makes motorcycle 0 the only one owned, which is why
        // useMotor 3 is refused.
        store->deleteAll();
        if (auto* i = std::get_if<int>(&c.stored)) store->setInt(c.key, *i);
        else store->setFloat(c.key, std::get<float>(c.stored));
        store->save();
        testing::internal::CaptureStderr();
        FileData::init();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(c.defaulted());
        // The message must name the key, so a report about some other value does not satisfy the
        // check.
        EXPECT_NE(err.find(std::string("saved ") + c.key + " = "), std::string::npos) << err;
        EXPECT_NE(err.find("out of range"), std::string::npos) << err;
        EXPECT_TRUE(store->hasKey(c.key)) << "init never writes";
    }
    // Values in range load untouched.
    store->deleteAll();
    // 0b10011 owns motorcycles 0, 1 and 4. Bit 4 is needed for useMotor 4 to be accepted on the
    // next line.
    store->setInt("haveMotor", 0b10011);
    store->setInt("useMotor", 4);
    store->setInt("motorProperty41", 8);
    store->setInt("starCount", 180);
    store->setFloat("smallMapLessTime07", 12.5f);
    store->save();
    testing::internal::CaptureStderr();
    FileData::init();
    // Empty error output shows that no value was replaced, including those left out of the store:
    // a missing key takes its default without a message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(FileData::usingMotor, 4);
    EXPECT_EQ(FileData::motorProperty[4][1], 8);
    EXPECT_EQ(FileData::starCount, 180);
    EXPECT_EQ(FileData::smallMapLessTime[0][7], 12.5f);
}

}  // namespace

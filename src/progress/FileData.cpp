/*
 * Loads, checks and writes the saved progress and settings, and copies the parts a ride needs into
 * GameData. init reads each value through Checked, then hands the chosen motorcycle, rider and
 * levels on. Later changes go through the write methods, which update the field and the store
 * together so that the two stay equal. The plain save methods store whatever their field holds, so
 * the caller changes the field first.
 */
#include "progress/FileData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/GameData.h"
#include "core/Tips.h"
#include "engine/app/FramePacer.h"
#include "engine/core/Log.h"
#include "progress/MotorCostData.h"

namespace {
eng::PlayerPrefs& store() { return eng::PlayerPrefs::current(); }

// Reads stored values, giving the default (with a message naming the key) for any the game
// cannot use: an index past its table would read out of bounds, a wrapped count breaks the
// sums built on it.
struct Checked {
    const eng::PlayerPrefs& st;

    // Only reports and returns the default. The store keeps the bad value until the key is next
    // saved, so another init reports it again.
    template <class T> T refuse(const std::string& key, const std::string& shown, T def) const {
        eng::logProblem(st.file().string() + ": saved " + key + " = " + shown + " is out of range; using " +
                        std::to_string(def));
        return def;
    }
    int number(const std::string& key, int def, int lo, int hi) const {
        int v = st.getInt(key, def);
        return v >= lo && v <= hi ? v : refuse(key, std::to_string(v), def);
    }
    // A bit set of `width` bits holding at least the bits of `required`.
    int bits(const std::string& key, int def, int width, int required) const {
        // With width 3 the values 0 to 7 pass and 8 is refused. With required 1 a value of 6 is
        // refused too, because bit 0 is missing.
        int v = st.getInt(key, def);
        return v >= 0 && v < (1 << width) && (v & required) == required ? v : refuse(key, std::to_string(v), def);
    }
    float real(const std::string& key, float def, float lo, float hi) const {
        float v = st.getFloat(key, def);
        return std::isfinite(v) && v >= lo && v <= hi ? v : refuse(key, std::to_string(v), def);
    }
    // A best time: -1 (never finished) or a time a race can take.
    float time(const std::string& key) const {
        float v = st.getFloat(key, -1.f);
        // The exact comparison with -1 works because that value is stored and read back as it is,
        // never calculated.
        return v == -1.f || (std::isfinite(v) && v > 0.f && v <= FileData::MAX_RACE_SECONDS) ? v
                                                                                            : refuse(key, std::to_string(v), -1.f);
    }
};
}  // namespace

void FileData::saveInt(const std::string& key, int value) {
    store().setInt(key, value);
    store().save();
}

void FileData::saveFloat(const std::string& key, float value) {
    store().setFloat(key, value);
    store().save();
}

void FileData::init() {
    const Checked st{store()};
    // Bit 0 is required, so motorcycle 0 is always owned and can serve as the fallback for
    // usingMotor below.
    haveMotor = st.bits(HAVE_MOTOR, 1, M, 1);
    usingMotor = st.number(USING_MOTOR, 0, 0, M - 1);
    // Needs haveMotor to be loaded already, as isMotorBuy reads it.
    if (!isMotorBuy(usingMotor)) usingMotor = st.refuse(USING_MOTOR, std::to_string(usingMotor) + " (not owned)", 0);
    havePerson = st.bits(HAVE_PERSON, 1, M, 1);
    usingPerson = st.number(USING_PERSON, 0, 0, M - 1);
    if (!((havePerson >> usingPerson) & 1)) usingPerson = st.refuse(USING_PERSON, std::to_string(usingPerson) + " (not owned)", 0);
    for (int m = 0; m < M; ++m) {
        // A level past the motorcycle's last upgrade step has no strength to give.
        MotorCostData cost;
        std::vector<std::string> ignored;   // the garage and the motorcycle report a bad file
        bool known = MotorCostData::load(m, cost, ignored);
        for (int p = 0; p < P; ++p) {
            // The limit comes from the motorcycle's own table. A property beyond the upgradable
            // ones, or a motorcycle whose table fails to load, is held to MAX_LEVEL instead.
            int most = known && p < MotorCostData::UPGRADABLE ? cost.levelUpNumber[static_cast<size_t>(p)] : MAX_LEVEL;
            motorProperty[m][p] = st.number(MOTOR_PROPERTY[m][p], 0, 0, most);
        }
    }
    bigMapPassed = st.bits(BIG_MAP_PASSED, 1, B, 1);
    // 1023 is bits 0 to 9, so the first big map must have its first ten small maps open, while the
    // others may have none.
    for (int b = 0; b < B; ++b)
        smallMapPassed[b] = b == 0 ? st.bits(SMALL_MAP_PASSED[b], 1023, S, 1023) : st.bits(SMALL_MAP_PASSED[b], 0, S, 0);
    for (int b = 0; b < B; ++b)
        for (int s = 0; s < S; ++s) {
            smallMapSituation[b][s] = st.bits(SMALL_MAP_SITUATION[b][s], 0, 3, 0);
            smallMapLessTime[b][s] = st.time(SMALL_MAP_LESS_TIME[b][s]);
            // The upper limit stops one short of the largest int, which leaves room to add one
            // without overflow.
            smallMapLessCount[b][s] = st.number(SMALL_MAP_LESS_COUNT[b][s], -1, -1, std::numeric_limits<int>::max() - 1);
        }
    for (int k = 0; k < LIMIT_RECORD_COUNT; ++k) limitRecormd[k] = st.number(LIMIT_RECORDM[k], 0, 0, 1);
    // Three stars at most for each small map.
    starCount = st.number(STAR_COUNT, 0, 0, B * S * 3);
    coinCount = st.number(COIN_COUNT, 0, 0, std::numeric_limits<int>::max());
    sounds = st.number(SOUNDS, 1, 0, 1);
    music = st.number(MUSIC, 1, 0, 1);
    showGhost = st.number(SHOW_GHOST, 1, 0, 1);
    frameRateLimit = st.number(FRAME_RATE_LIMIT, 0, 0, FRAME_RATE_CHOICES.back());
    // The range check alone would let 45 through, so the value must also be one of the listed
    // choices.
    if (std::find(FRAME_RATE_CHOICES.begin(), FRAME_RATE_CHOICES.end(), frameRateLimit) == FRAME_RATE_CHOICES.end())
        frameRateLimit = st.refuse(FRAME_RATE_LIMIT, std::to_string(frameRateLimit) + " (not a choice)", 0);
    if (eng::FramePacer* pacer = eng::FramePacer::current()) pacer->setLimit(frameRateLimit);
    isUseGravity = st.number(IS_USE_GRAVITY, 0, 0, 1);
    loadingTime = st.st.getString(LOADING_TIME, LOADING_TIME_NOT_STARTED);
    garageIsNew = st.number(GARAGE_IS_NEW, 0, 0, M - 1);
    remindBuyNewBike = st.bits(REMIND_BUY_NEW_BIKE, 0, M, 0);
    isRate = st.number(IS_RATE, 0, 0, 1);
    rateAddCount = st.number(RATE_ADD_COUNT, 0, 0, 20);
    loadingCount = st.number(LOADING_COUNT, 0, 0, 10);
    adFree = st.number(ADFREE, 0, 0, 1);
    dailyLoadingCount = st.number(DAILY_LOADING_COUNT, 0, 0, 10);
    bounds = st.real(BOUNDS, 0.f, 0.f, 1.f);

    // Has to follow the loading above, since usingMotor selects which row of motorProperty is
    // copied.
    setGameData();
    GameData::init(isUseGravity, bounds);
    AdjustData::init();
    // Calling an empty std::function throws, so the hook is tested first.
    if (lightingInit) lightingInit();
    Tips::init();
}

// The order of the row is fixed: speed, acceleration, handling, stability, free continues.
// GarageMotorLevelUp relies on the same order.
void FileData::refreshLevels(int motor) {
    const auto& levels = motorProperty[motor];
    GameData::motorSpeedLevel = levels[0];
    GameData::motorAccLevel = levels[1];
    GameData::motorFixbleLevel = levels[2];
    GameData::stablityLevel = levels[3];
    GameData::retryCountLevel = levels[4];
}

void FileData::setGameData() {
    GameData::motorIndex = usingMotor;
    GameData::bikerIndex = usingPerson;
    refreshLevels(usingMotor);
}

bool FileData::isMotorBuy(int index) { return (haveMotor >> index) & 1; }

// Adds one bit and keeps the rest: owning only motorcycle 0 and gaining 3 turns 1 into 9.
void FileData::getMotor(int index) {
    haveMotor |= 1 << index;
    saveInt(HAVE_MOTOR, haveMotor);
}

void FileData::chooseMotor(int index) {
    if (!isMotorBuy(index)) {
        // Puts back the levels of the motorcycle in use, which GarageMotorLevelUp::changeMotor may
        // have replaced with those of one being looked at.
        refreshLevels(usingMotor);
        return;
    }
    usingMotor = index;
    saveInt(USING_MOTOR, usingMotor);
    setGameData();
}

// Does not compare the new level with the upgrade table, so the caller must stay within it; init
// would read a level above the table's limit as 0.
void FileData::levelMotor(int motorIndex, int propertyIndex, int levelUpCount) {
    motorProperty[motorIndex][propertyIndex] += levelUpCount;
    saveInt(MOTOR_PROPERTY[motorIndex][propertyIndex], motorProperty[motorIndex][propertyIndex]);
    // GameData holds the levels of the motorcycle in use, so upgrading another one must not touch
    // them.
    if (motorIndex == usingMotor) refreshLevels(motorIndex);
}

void FileData::getPerson(int index) {
    havePerson |= 1 << index;
    saveInt(HAVE_PERSON, havePerson);
}

void FileData::choosePerson(int index) {
    usingPerson = index;
    saveInt(USING_PERSON, usingPerson);
    GameData::bikerIndex = index;
}

// Opens the big map. The test must come before its bit is set: a newly opened map starts with 31,
// small maps 0 to 4, while one already open keeps its progress.
void FileData::lockBigMap(int bigMapIndex) {
    if (!checkBigMapCanPlay(bigMapIndex)) smallMapPassed[bigMapIndex] = 31;
    bigMapPassed |= 1 << bigMapIndex;
    // Both in one commit: a kill cannot leave an open big map without its first small maps.
    store().setInt(SMALL_MAP_PASSED[bigMapIndex], smallMapPassed[bigMapIndex]);
    store().setInt(BIG_MAP_PASSED, bigMapPassed);
    store().save();
}

// Searches from the top, so a gap among the open maps does not hide a later one.
int FileData::getBigMapMax() {
    for (int b = B - 1; b >= 0; --b)
        if (checkBigMapCanPlay(b)) return b;
    return 0;
}

bool FileData::checkBigMapCanPlay(int bigMapIndex) { return (bigMapPassed >> bigMapIndex) & 1; }

// Opens the five small maps after the given one. Index 4 adds bits 5 to 9, which turns 31 into
// 1023.
void FileData::lockSmallMap(int bigMapIndex, int smallMapIndex) {
    for (int s = smallMapIndex + 1; s <= smallMapIndex + 5; ++s) smallMapPassed[bigMapIndex] |= 1 << s;
    saveInt(SMALL_MAP_PASSED[bigMapIndex], smallMapPassed[bigMapIndex]);
}

bool FileData::checkSmallMapCanPlay(int bigMapIndex, int smallMapIndex) {
    return (smallMapPassed[bigMapIndex] >> smallMapIndex) & 1;
}

void FileData::setSmallMapSituation(int bigMapIndex, int smallMapIndex, int situation) {
    smallMapSituation[bigMapIndex][smallMapIndex] = situation;
    saveInt(SMALL_MAP_SITUATION[bigMapIndex][smallMapIndex], situation);
}

bool FileData::setSmallMapLessTime(int bigMapIndex, int smallMapIndex, float lessTime) {
    float& stored = smallMapLessTime[bigMapIndex][smallMapIndex];
    // The first finish replaces -1 whatever its time. After that 40 beats a stored 42.5, but an
    // equal time does not count as better.
    bool better = stored == -1.f || lessTime < stored;
    if (better) stored = lessTime;
    saveFloat(SMALL_MAP_LESS_TIME[bigMapIndex][smallMapIndex], stored);
    return better;
}

bool FileData::setSmallMapLessCount(int bigMapIndex, int smallMapIndex, int count) {
    int& stored = smallMapLessCount[bigMapIndex][smallMapIndex];
    // Unlike the time above, a count that is no improvement is not written at all.
    if (stored != -1 && count >= stored) return false;
    stored = count;
    saveInt(SMALL_MAP_LESS_COUNT[bigMapIndex][smallMapIndex], stored);
    return true;
}

void FileData::saveStar() { saveInt(STAR_COUNT, starCount); }
void FileData::saveCoin() { saveInt(COIN_COUNT, coinCount); }
void FileData::saveMusic() { saveInt(MUSIC, music); }
void FileData::saveSound() { saveInt(SOUNDS, sounds); }
void FileData::saveShowGhost() { saveInt(SHOW_GHOST, showGhost); }

void FileData::saveFrameRateLimit() {
    saveInt(FRAME_RATE_LIMIT, frameRateLimit);
    // The pacer may not exist, in which case the saved limit is applied by init.
    if (eng::FramePacer* pacer = eng::FramePacer::current()) pacer->setLimit(frameRateLimit);
}

void FileData::saveIsUseGravity() {
    saveInt(IS_USE_GRAVITY, isUseGravity);
    // Keeps the copy in GameData in step, so the new setting holds without another init.
    GameData::isGravity = isUseGravity != 0;
}

// Covers sound, music and the gravity setting only; bounds, the ghost and the frame rate limit
// keep their values.
void FileData::resetSetting() {
    music = 1;
    sounds = 1;
    isUseGravity = 0;
    saveSound();
    saveMusic();
    saveIsUseGravity();
}

void FileData::saveLoadTime() {
    store().setString(LOADING_TIME, loadingTime);
    store().save();
}

void FileData::setGarageIsNew(int index) {
    garageIsNew = index;
    saveInt(GARAGE_IS_NEW, garageIsNew);
}

void FileData::saveRemindBuyNewBike() { saveInt(REMIND_BUY_NEW_BIKE, remindBuyNewBike); }

void FileData::setRateAddCount() {
    // Stops at 20, the highest value init accepts; a larger one would be read back as 0.
    rateAddCount = std::min(rateAddCount + 1, 20);
    saveInt(RATE_ADD_COUNT, rateAddCount);
}

void FileData::saveRate() {
    isRate = 1;
    saveInt(IS_RATE, isRate);
}

void FileData::setLoadingCount() {
    loadingCount = std::min(loadingCount + 1, 10);
    saveInt(LOADING_COUNT, loadingCount);
}

void FileData::setDailyLoadingCount() {
    // The cap matches the range in init, as for the other counters.
    dailyLoadingCount = std::min(dailyLoadingCount + 1, 10);
    saveInt(DAILY_LOADING_COUNT, dailyLoadingCount);
}

void FileData::setBounds(float value) {
    bounds = value;
    saveFloat(BOUNDS, bounds);
}

void FileData::setAddFree() {
    adFree = 1;
    saveInt(ADFREE, adFree);
}

void FileData::setRecord(int index) {
    limitRecormd[index] = 1;
    saveInt(LIMIT_RECORDM[index], 1);
}

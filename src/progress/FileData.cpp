#include "progress/FileData.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/Tips.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
eng::PlayerPrefs& store() { return eng::PlayerPrefs::current(); }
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
    const eng::PlayerPrefs& st = store();
    usingMotor = st.getInt(USING_MOTOR, 0);
    haveMotor = st.getInt(HAVE_MOTOR, 1);
    usingPerson = st.getInt(USING_PERSON, 0);
    havePerson = st.getInt(HAVE_PERSON, 1);
    for (int m = 0; m < M; ++m)
        for (int p = 0; p < P; ++p) motorProperty[m][p] = st.getInt(MOTOR_PROPERTY[m][p], 0);
    bigMapPassed = st.getInt(BIG_MAP_PASSED, 1);
    for (int b = 0; b < B; ++b) smallMapPassed[b] = st.getInt(SMALL_MAP_PASSED[b], b == 0 ? 1023 : 0);
    for (int b = 0; b < B; ++b)
        for (int s = 0; s < S; ++s) {
            smallMapSituation[b][s] = st.getInt(SMALL_MAP_SITUATION[b][s], 0);
            smallMapLessTime[b][s] = st.getFloat(SMALL_MAP_LESS_TIME[b][s], -1.f);
            smallMapLessCount[b][s] = st.getInt(SMALL_MAP_LESS_COUNT[b][s], -1);
        }
    for (int k = 0; k < LIMIT_RECORD_COUNT; ++k) limitRecormd[k] = st.getInt(LIMIT_RECORDM[k], 0);
    starCount = st.getInt(STAR_COUNT, 0);
    coinCount = st.getInt(COIN_COUNT, 0);
    sounds = st.getInt(SOUNDS, 1);
    music = st.getInt(MUSIC, 1);
    isUseGravity = st.getInt(IS_USE_GRAVITY, 0);
    loadingTime = st.getString(LOADING_TIME, LOADING_TIME_NOT_STARTED);
    garageIsNew = st.getInt(GARAGE_IS_NEW, 0);
    remindBuyNewBike = st.getInt(REMIND_BUY_NEW_BIKE, 0);
    isRate = st.getInt(IS_RATE, 0);
    rateAddCount = st.getInt(RATE_ADD_COUNT, 0);
    loadingCount = st.getInt(LOADING_COUNT, 0);
    adFree = st.getInt(ADFREE, 0);
    dailyLoadingCount = st.getInt(DAILY_LOADING_COUNT, 0);
    bounds = st.getFloat(BOUNDS, 0.f);

    setGameData();
    GameData::init(isUseGravity, bounds);
    AdjustData::init();
    if (lightingInit) lightingInit();
    Tips::init();
}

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

void FileData::getMotor(int index) {
    haveMotor |= 1 << index;
    saveInt(HAVE_MOTOR, haveMotor);
}

void FileData::chooseMotor(int index) {
    if (!isMotorBuy(index)) {
        refreshLevels(usingMotor);
        return;
    }
    usingMotor = index;
    saveInt(USING_MOTOR, usingMotor);
    setGameData();
}

void FileData::levelMotor(int motorIndex, int propertyIndex, int levelUpCount) {
    motorProperty[motorIndex][propertyIndex] += levelUpCount;
    saveInt(MOTOR_PROPERTY[motorIndex][propertyIndex], motorProperty[motorIndex][propertyIndex]);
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

void FileData::lockBigMap(int bigMapIndex) {
    if (!checkBigMapCanPlay(bigMapIndex)) smallMapPassed[bigMapIndex] = 31;
    bigMapPassed |= 1 << bigMapIndex;
    // Both in one commit: a kill cannot leave an open big map without its first small maps.
    store().setInt(SMALL_MAP_PASSED[bigMapIndex], smallMapPassed[bigMapIndex]);
    store().setInt(BIG_MAP_PASSED, bigMapPassed);
    store().save();
}

int FileData::getBigMapMax() {
    for (int b = B - 1; b >= 0; --b)
        if (checkBigMapCanPlay(b)) return b;
    return 0;
}

bool FileData::checkBigMapCanPlay(int bigMapIndex) { return (bigMapPassed >> bigMapIndex) & 1; }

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
    bool better = stored == -1.f || lessTime < stored;
    if (better) stored = lessTime;
    saveFloat(SMALL_MAP_LESS_TIME[bigMapIndex][smallMapIndex], stored);
    return better;
}

bool FileData::setSmallMapLessCount(int bigMapIndex, int smallMapIndex, int count) {
    int& stored = smallMapLessCount[bigMapIndex][smallMapIndex];
    if (stored != -1 && count >= stored) return false;
    stored = count;
    saveInt(SMALL_MAP_LESS_COUNT[bigMapIndex][smallMapIndex], stored);
    return true;
}

void FileData::saveStar() { saveInt(STAR_COUNT, starCount); }
void FileData::saveCoin() { saveInt(COIN_COUNT, coinCount); }
void FileData::saveMusic() { saveInt(MUSIC, music); }
void FileData::saveSound() { saveInt(SOUNDS, sounds); }

void FileData::saveIsUseGravity() {
    saveInt(IS_USE_GRAVITY, isUseGravity);
    GameData::isGravity = isUseGravity != 0;
}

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

/*
 * Scores a finished race and saves the outcome. checkMission compares the saved mission bits with
 * the race and fills completeSituation and getStarCount; setSituation and setStar then write from
 * those fields, so it has to run first. resultSetUnDisplayUI holds that order, and result opens
 * the screen later. The teaching level passes through without scores, records or stars, since each
 * of those steps returns early for it.
 */
#include "core/CT_Result.h"

#include <string>

#include "core/AdjustData.h"
#include "core/CT_Mission.h"
#include "core/GameData.h"
#include "core/Controler.h"
#include "core/GamingStorageData.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/ResultDisplayUI.h"

void CT_Result::checkMission() {
    if (GameData::isTeach) return;
    getStarCount = 0;
    situation = FileData::smallMapSituation[GameData::bigMapIndex][GameData::smallMapIndex];
    for (int i = 0; i < 3; ++i) {
        size_t k = static_cast<size_t>(i);
        // A mission done in an earlier race is marked 1 and earns nothing again. With saved bits 1
        // (binary 001), the second mission met now and the third missed, completeSituation becomes
        // 1, 2, 0, getStarCount is 1 and setSituation saves 3.
        if (situation & (1 << i)) {
            completeSituation[k] = 1;
            continue;
        }
        // The first finish always earns the first mission's star, whatever its type.
        bool done = i == 0 || (ctMission && ctMission->checkMissionComplete(ctMission->mission[i][0], ctMission->mission[i][1]));
        completeSituation[k] = done ? 2 : 0;
        if (done) ++getStarCount;
    }
}

void CT_Result::checkAchievement() {
    if (GameData::isTeach) {
        // Cleared here so that the flags of a previous race do not carry over into the teaching
        // level.
        isFlushCompleteTime = false;
        isFlushRetryCount = false;
        return;
    }
    isFlushCompleteTime = FileData::setSmallMapLessTime(GameData::bigMapIndex, GameData::smallMapIndex,
                                                        GamingStorageData::checkPointReachTime);
    isFlushRetryCount = FileData::setSmallMapLessCount(GameData::bigMapIndex, GameData::smallMapIndex,
                                                       GamingStorageData::retryCount);
}

void CT_Result::setSituation() {
    if (GameData::isTeach) return;
    // Rebuilt from completeSituation instead of added to the saved value. Earlier missions survive
    // because checkMission marked them 1; without that call first, their bits would be
    // overwritten.
    situation = 0;
    for (int i = 0; i < 3; ++i)
        if (completeSituation[static_cast<size_t>(i)] != 0) situation |= 1 << i;
    FileData::setSmallMapSituation(GameData::bigMapIndex, GameData::smallMapIndex, situation);
}

void CT_Result::setStar() {
    if (GameData::isTeach) return;
    // Taken before the stars are added, because the unlocks below depend on the step from the old
    // total to the new.
    int before = FileData::starCount;
    FileData::starCount += getStarCount;
    FileData::saveStar();
    int after = FileData::starCount;
    // True only for the race that steps over the threshold. For 30, going from 28 to 31 counts;
    // the next race starts at 31 and does not, nor does a race that earned no star.
    auto crossed = [&](int threshold) { return before < threshold && threshold <= after; };
    for (int b = 0; b < AdjustData::BIG_MAP_COUNT; ++b) {
        // Each big map has its own ladder above this number. With a lock of 30, a total of 30
        // opens the map itself, 40 its small maps up to index 4 and 50 those up to index 9.
        int lock = AdjustData::mapLockStar[static_cast<size_t>(b)];
        if (crossed(lock)) {
            FileData::lockBigMap(b);
            isLockNewLevel = true;
        }
        // Big map 0 starts with small maps 0..9 open; the others open five at a time.
        if (b > 0 && crossed(lock + 10)) {
            FileData::lockSmallMap(b, 4);
            isLockNewLevel = true;
        }
        if (crossed(lock + 20)) {
            FileData::lockSmallMap(b, 9);
            isLockNewLevel = true;
        }
    }
}

void CT_Result::setFileData() {
    // The named object spans both calls below; an unnamed temporary would end before setSituation
    // ran.
    FileData::Transaction one;
    setSituation();
    setStar();
}

void CT_Result::unDisplayUI() {
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    if (auto* click = RF_NEED(*hub, gamingClickUI)) click->unDisplayButton();
    if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) hud->unDisplayUI();
}

void CT_Result::resultSetUnDisplayUI() {
    unDisplayUI();
    // Has to read the saved bits before setSituation replaces them, or the missions done just now
    // would look like earlier ones and bring no stars.
    checkMission();
    // Records, missions, stars and the coins the race earned in one commit: a kill between
    // them would keep the missions without their stars or coins, which a later race never
    // awards again, and a credit apart from the stars could be written twice or not at all.
    FileData::Transaction one;
    checkAchievement();
    setSituation();
    setStar();
    // Comes last, when the stars, the record flags and isLockNewLevel are final.
    if (Controler* hub = RF_NEED_HUB(controler))
        if (auto* screen = RF_NEED(*hub, resultDisplayUI)) screen->createReulstAccoutList();
}

void CT_Result::displayResultUI() {
    if (Controler* hub = RF_NEED_HUB(controler))
        if (auto* screen = RF_NEED(*hub, resultDisplayUI)) screen->displayUI();
}

void CT_Result::result() {
    displayResultUI();
    Platform::endGameFlurrySend("end level:" + std::to_string(GameData::levelNumber()) + " use car : " +
                                std::to_string(GameData::motorIndex) +
                                "  retrycount : " + std::to_string(GamingStorageData::retryCount));
}

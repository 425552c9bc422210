/*
 * Clears the per-run flags and counters and applies two saved settings; the selected level,
 * upgrade levels and isStart keep their values.
 */
#include "core/GameData.h"

void GameData::init(int savedUseGravity, float savedBounds) {
    isOver = false;
    isFail = false;
    isHeavyObj = false;
    isInSea = false;
    fanCount = 0;
    rollCount = 0;
    liftCount = 0;
    isGravity = savedUseGravity != 0;
    addBounds = savedBounds;
    if (lightingTableInit) lightingTableInit();
    isSmallScreen = screenWidth && screenWidth() < SMALL_SCREEN_WIDTH;
}

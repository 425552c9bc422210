/*
 * Counts the start light down in fixed steps; isReady, polled by CT_Game, marks the end.
 */
#include "core/CT_GetReady.h"

#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Time.h"
#include "objects/StartLight.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/TeachUI.h"

void CT_GetReady::startReady() {
    isReady = false;
    index = STEPS;
    isStart = true;
    startTime = eng::Time::time;
}

void CT_GetReady::endReady() {
    if (auto* light = startLight.get()) light->lightUp(0);
}

void CT_GetReady::reset() {
    cancelInvoke();
    isReady = false;
    index = STEPS;
    isStart = false;
}

// Each step lowers index and shows it on the light, so STEPS of 3 would show 2, 1, 0. Reaching 0
// ends the countdown.
void CT_GetReady::lateFixedUpdate() {
    if (!isStart || isReady) return;
    if (eng::Time::time - startTime <= STEP_TIME) return;
    --index;
    if (auto* light = startLight.get()) light->lightUp(index);
    if (index > 0) {
        startTime = eng::Time::time;
        return;
    }
    isReady = true;
    isStart = false;
    // Teaching begins only in the tutorial and only after a full countdown, never through
    // endReady.
    if (!GameData::isTeach || !controler) return;
    if (auto* teach = controler->teachUI.get()) teach->startTeach();
    if (auto* click = controler->gamingClickUI.get()) click->isTeach = true;
}

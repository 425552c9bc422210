// Scores a finished race against its missions, records best time and fewest crashes, saves
// the mission state and the stars, and opens the big and small maps the new star total reaches.
// Runs once at the goal, before the results screen shows what it decided.
#pragma once
#include <array>

#include "engine/core/Component.h"

class Controler;
class CT_Mission;

class CT_Result : public eng::Component {
    RF_COMPONENT(CT_Result)
public:
    std::array<int, 3> completeSituation{};   ///< 0 not done, 1 done earlier, 2 done now
    int situation = 0;                         ///< bit i: mission i done
    int getStarCount = 0;                      ///< stars earned by this race
    bool isFlushCompleteTime = false;
    bool isFlushRetryCount = false;
    bool isLockNewLevel = false;
    eng::Ref<Controler> controler;
    // The scene's missions; the hub sets it when the race scene is put together.
    eng::Ref<CT_Mission> ctMission;

    void checkMission();
    void checkAchievement();
    void setSituation();
    void setStar();
    void setFileData();
    void reset() { isLockNewLevel = false; }

    // Right after the goal: hides the race controls and display, scores and saves the race,
    // and prepares the results screen's reward list.
    void resultSetUnDisplayUI();
    // A moment later: opens the results screen and reports the end of the level.
    void result();
    void unDisplayUI();
    void displayResultUI();
};

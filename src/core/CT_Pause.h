// Pausing the race: the Back key (Escape) and, on Android, the host's pause and focus notices
// stop game time and open the pause screen; resume restarts time and, a moment later, the
// race controls. The teaching level cannot be paused, only skipped.
#pragma once
#include <array>

#include "engine/core/Component.h"

class Controler;

class CT_Pause : public eng::Component {
    RF_COMPONENT(CT_Pause)
    RF_OPERATIONS(CT_Pause, RF_OP(resumeDisplayUI))
public:
    enum class STATE { resume = 0, pause = 1 };
    static constexpr float RESUME_DISPLAY_DELAY = 0.15f;

    STATE myState = STATE::resume;
    bool isInSetting = false;                   ///< the settings screen is open over the pause screen
    int situation = 0;                          ///< the level's saved mission bits
    std::array<int, 3> completeSituation{};     ///< bit i of situation as 0 or 1
    eng::Ref<Controler> controler;

    void pause();
    void resume();
    void skip();
    void skipResume();
    void resumeState();
    bool checkCanPause() const;
    void checkMission();
    void pauseUnDisplayUI();
    void pauseDisplayUI();
    void resumeUnDisplayUI();
    void resumeDisplayUI();

    void update() override;

private:
    void stopRace();     ///< the part pause and skip share
    void restartRace();  ///< the part resume and skipResume share
};

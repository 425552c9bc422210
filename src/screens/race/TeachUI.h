// The tutorial of the teaching level. Declared here with the operations the race flow calls;
// the tutorial itself comes with the in-race screens.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

class TeachUI : public eng::Component {
    RF_COMPONENT(TeachUI)
public:
    enum class STATE : int32_t {
        chooseMode = 0, Acc = 1, AccToBrake = 2, Brake = 3, BrakeToTitl = 4, Titl = 5, TitlToNitroTips = 6,
        NitroTips = 7, NitroTipsToPoint = 8, Point = 9, PointToNitro = 10, Nitro = 11, NitroToHandle = 12,
        Handle = 13, HandleToResult = 14,
    };
    STATE myState = STATE::chooseMode;
    float titlStartTime = 0.f;        ///< real time the tilt hint started
    bool isFirstDropGround = false;   ///< the landing that opens the nitro explanation has happened
    bool isReachPoint = false;        ///< the checkpoint explanation has been shown

    void startTeach() {}
    void pointStart() {}
    void reset() {}
    void accEnd() {}
    void brakeEnd() {}
    void titlEnd() {}
    void handleEnd() {}
    void NitroEnd() {}
    void titlTipsEnd() {}
    void NitroTipsStart() {}
};

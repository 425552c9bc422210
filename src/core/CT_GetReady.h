// The get-ready countdown: after startReady the start light steps 2, 1, 0 a second apart,
// then isReady tells CT_Game that the controls go live.
#pragma once
#include "engine/core/Component.h"

class Controler;
class StartLight;

class CT_GetReady : public eng::Component {
    RF_COMPONENT(CT_GetReady)
    RF_OPERATIONS(CT_GetReady, RF_OP(startReady))
public:
    static constexpr int STEPS = 3;
    static constexpr float STEP_TIME = 1.f;   ///< seconds between light steps

    bool isReady = false;
    bool isStart = false;    ///< counting down
    float startTime = 0.f;   ///< game time of the last step
    int index = STEPS;       ///< steps left
    eng::Ref<StartLight> startLight;
    eng::Ref<Controler> controler;

    void startReady();
    // A resume skips the countdown: the light shows its final state at once.
    void endReady();
    void reset();
    void lateFixedUpdate() override;
};

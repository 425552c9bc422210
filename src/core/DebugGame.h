// Debug switches, put in place when their scene object starts from the object's settings.
#pragma once
#include "engine/core/Component.h"

class DebugGame : public eng::Component {
    RF_COMPONENT(DebugGame)
public:
    inline static bool isNotTorqueUse = false;       ///< true: the lean torques are not applied
    inline static bool isParticleSystemHave = true;  ///< false: particle effects are not started

    bool notTorqueUse = false;
    bool particleSystemHave = true;

    void start() override {
        isNotTorqueUse = notTorqueUse;
        isParticleSystemHave = particleSystemHave;
    }
};

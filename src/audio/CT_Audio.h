// The race scene's second, inert sound component: the engine-pitch flags the rider controls
// set, and sound requests that make no sound.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

class CT_Audio : public eng::Component {
    RF_COMPONENT(CT_Audio)
public:
    enum class STATE_AUDIO_NAME : int32_t { NULL_ = 0, ENGINE = 1, FAIL_ENVIRONMENT = 2, BOY_HIT = 3, BONES_CRASH = 4 };

    bool isStartMotor = false;
    float minMotorPitch = 0.6f;
    float maxMotorPitch = 1.6f;
    float motorPitch = 0.6f;

    void playSound(STATE_AUDIO_NAME) {}
};

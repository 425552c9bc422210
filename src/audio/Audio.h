// The race scene's sound player, reached as Controler.myAudio. Declared here with the sound
// names and the operations the race flow calls; the sources, clips and the engine sound come
// with the audio subsystem.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

class Audio : public eng::Component {
    RF_COMPONENT(Audio)
public:
    enum class STATE_AUDIO_NAME : int32_t {
        NULL_ = 0,   // "NULL" is taken by the preprocessor
        GUI_BACKGROUND = 1,
        GUI_BUTTON = 2,
        GUI_UPGRADE = 3,
        GUI_SWITCH_MOTOR = 4,
        GUI_MOTOR_BOOM_ONE = 5,
        GUI_MOTOR_BOOM_TWO = 6,
        GUI_MOTOR_BOOM_THREE = 7,
        GUI_MOTOR_BOOM_FOUR = 8,
        GUI_MOTOR_BOOM_FIVE = 9,
        UI_BACKGROUND = 10,
        UI_PICKUP = 11,
        UI_NUMBERADD = 12,
        UI_COUNT_DOWN_FIRST = 13,
        UI_COUNT_DOWN_SECOND = 14,
        UI_COUNT_DOWN_OTHER = 15,
        UI_HAPPY = 16,
        UI_PERSON_DIE = 17,
        UI_CHEER_UP = 18,
        UI_FIRE_WORK = 19,
        UI_STAR = 20,
        UI_LIFT = 21,
        UI_FAN = 22,
        UI_BOMB = 23,
        UI_ROLL_MU = 24,
        UI_ROLL_TIE = 25,
        UI_REVOLUTE = 26,
        UI_DROP = 27,
        UI_CRASH_PLATE = 28,
        UI_BOUNCE = 29,
        MOTOR_ACC = 30,
        MOTOR_BRAKE = 31,
        MOTOR_NOT_ACC = 32,
        MOTOR_START = 33,
        MOTOR_NOTIR = 34,
        MOTOR_DROP = 35,
    };
    enum class MOTOR_STATE : int32_t { WAIT = 0, ACC = 1, NOTACC = 2, BRAKE = 3, START = 4 };

    MOTOR_STATE motorState = MOTOR_STATE::WAIT;
    int startCount = 0;         ///< engine-start loop counter, reset when the throttle opens
    float pitchMax = 0.f;       ///< engine pitch at top speed
    float oldPitchMax = 0.f;    ///< the normal pitchMax while nitro raises it

    void playSound(STATE_AUDIO_NAME) {}
    void stopAllSound() {}
    void resume() {}
    void over() {}
    void reset() {}
    void init(float /*speedFraction*/, float /*lower*/, float /*upper*/) {}
    void stopSound(STATE_AUDIO_NAME) {}
    void motorDropGround(float /*loudness*/) {}
    void motorBoomChoice(int /*motorIndex*/) {}
    void fail() {}
};

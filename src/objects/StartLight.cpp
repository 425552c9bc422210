#include "objects/StartLight.h"

#include "audio/Audio.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Time.h"

void StartLight::lightUp(int index) {
    Audio* audio = controler ? controler->myAudio.get() : nullptr;
    using S = Audio::STATE_AUDIO_NAME;
    switch (index) {
    case 3:
        lightUp(0, LAMP_RED);
        lightUp(1, LAMP_RED);
        motorBoomStart();
        break;
    case 2:
        if (audio) audio->playSound(S::UI_COUNT_DOWN_FIRST);
        lightUp(0, LAMP_OFF);
        lightUp(1, LAMP_RED);
        break;
    case 1:
        if (audio) audio->playSound(S::UI_COUNT_DOWN_FIRST);
        lightUp(0, LAMP_OFF);
        lightUp(1, LAMP_OFF);
        break;
    case 0:
        if (audio) audio->playSound(S::UI_COUNT_DOWN_SECOND);
        lightUp(0, LAMP_GREEN);
        lightUp(1, LAMP_GREEN);
        break;
    default:
        break;
    }
}

void StartLight::motorBoomStart() {
    motorBoomStartTime = eng::Time::time;
    boomCount = 0;
    switch (GameData::motorIndex) {
    case 2:
        motorBoomInvokeTime = 0.5f;
        boomMax = 1;
        break;
    case 4:
        motorBoomInvokeTime = 0.9f;
        boomMax = 0;
        break;
    default:   // 0, 1 and 3
        motorBoomInvokeTime = 0.4f;
        boomMax = 1;
        break;
    }
}

void StartLight::update() {
    if (eng::Time::time - motorBoomStartTime < motorBoomInvokeTime || boomCount > boomMax) return;
    motorBoomStartTime = eng::Time::time;
    ++boomCount;
    if (Audio* audio = controler ? controler->myAudio.get() : nullptr) audio->motorBoomChoice(GameData::motorIndex);
}

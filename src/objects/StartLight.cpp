/*
 * Steps the start signal through its countdown and separately revs the engine at intervals. Step 3
 * arrives through firstState at the end of init and arms the revs; update then plays them on its
 * own clock, whatever step the lamps have reached.
 */
#include "objects/StartLight.h"

#include "audio/Audio.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "vehicle/MotorTraits.h"

void StartLight::lightUp(int index) {
    Audio* audio = controler ? controler->myAudio.get() : nullptr;
    using S = Audio::STATE_AUDIO_NAME;
    switch (index) {
    case 3:
        lightUp(0, LAMP_RED);
        lightUp(1, LAMP_RED);
        // Step 3 is the set-up, so it starts the revs and plays no countdown sound.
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
    MotorTraits traits;
    std::vector<std::string> errors;
    if (MotorTraits::load(GameData::motorIndex, traits, errors)) {
        motorBoomInvokeTime = traits.motorBoomInvokeTime;
        boomMax = traits.boomMax;
    } else {
        // Without its traits the engine stays quiet before the start.
        for (const std::string& e : errors) eng::logProblem(e);
        // One past the maximum makes update return at once.
        boomCount = boomMax + 1;
    }
}

void StartLight::update() {
    // The count starts at 0 and stops only beyond boomMax, so a boomMax of 3 gives four revs, the
    // first one a full interval after motorBoomStart.
    if (eng::Time::time - motorBoomStartTime < motorBoomInvokeTime || boomCount > boomMax) return;
    motorBoomStartTime = eng::Time::time;
    ++boomCount;
    if (Audio* audio = controler ? controler->myAudio.get() : nullptr) audio->motorBoomChoice(GameData::motorIndex);
}

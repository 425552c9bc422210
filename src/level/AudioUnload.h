// Keeps the game's sound clips loaded for the whole program; the sound player takes its clips
// from here. The first instance becomes the live one and survives scene loads.
#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace eng {
class AudioClip;
}

class AudioUnload : public eng::Component {
    RF_COMPONENT(AudioUnload)
public:
    using Clip = std::shared_ptr<eng::AudioClip>;
    inline static eng::Ref<AudioUnload> audioManager;
    inline static Clip buttonTwo, mainBackground, numberAdd, motorBoomOne, motorBoomTwo, motorBoomThree, motorBoomFour,
        motorBoomFive;
    inline static Clip motorAcc, motorNotAcc, motorThrol, motorDrop, motorNotir, personDie, personHappy, pickUpThing,
        star, cheer, countdownfirst, countdownsecond, die, fireworks;

    void awake() override;
    static void loadMainAudio();
    static void loadGamingAudio();
};

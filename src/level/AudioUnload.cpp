/*
 * Sound clips are loaded into static fields in two groups, one for the main part of the game and
 * one for gaming, both through loadInto. The fields are shared by the whole program, so loading
 * needs no instance of the component.
 */
#include "level/AudioUnload.h"

#include "engine/core/Log.h"
#include "level/LiveInstance.h"
#include <utility>

#include "engine/audio/AudioClip.h"

namespace {

void loadInto(std::initializer_list<std::pair<AudioUnload::Clip*, const char*>> clips) {
    for (auto& [field, path] : clips) {
        // Filled fields are skipped, so either group can be requested repeatedly. A clip that
        // failed is still null and is tried again next time.
        if (*field) continue;
        std::string error;
        *field = eng::AudioClip::load(path, &error);
        // A failure is logged and the loop goes on, leaving just that field null.
        if (!*field) eng::logProblem("sounds: " + error);
    }
}

}  // namespace

void AudioUnload::awake() { becomeLiveInstance(*this, audioManager, "AudioUnload"); }

void AudioUnload::loadMainAudio() {
    loadInto({{&buttonTwo, "Audio/button"},
              {&mainBackground, "Audio/mainBackground"},
              {&numberAdd, "Audio/numberAdd"},
              {&motorBoomOne, "Audio/motorBoomOne"},
              {&motorBoomTwo, "Audio/motorBoomTwo"},
              {&motorBoomThree, "Audio/motorBoomThree"},
              {&motorBoomFour, "Audio/motorBoomFour"},
              {&motorBoomFive, "Audio/motorBoomFive"}});
}

// Both countdown fields name the same clip path, yet each is filled separately, so one can later
// be given its own sound.
void AudioUnload::loadGamingAudio() {
    loadInto({{&motorAcc, "Audio/motorAcc"},
              {&motorNotAcc, "Audio/motorNotAcc"},
              {&motorThrol, "Audio/motorThrol"},
              {&motorDrop, "Audio/motorDrop"},
              {&motorNotir, "Audio/motorNotir"},
              {&personDie, "Audio/personDie"},
              {&personHappy, "Audio/personHappy"},
              {&pickUpThing, "Audio/pickUpThing"},
              {&star, "Audio/star"},
              {&cheer, "Audio/cheer"},
              {&countdownfirst, "Audio/checkpoint"},
              {&countdownsecond, "Audio/checkpoint"},
              {&die, "Audio/die"},
              {&fireworks, "Audio/fireworks"}});
}

// What the level objects share: the race hub's motorcycle and sounds, the layer tests of
// contacts, and the race-over test that stops their work.
#pragma once
#include "audio/Audio.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"

class Motor;

namespace levelobject {

inline bool raceOver() { return GameData::isOver || GameData::isFail; }

inline bool onLayer(const eng::GameObject& go, const char* layerName) {
    return go.layer() == eng::Layers::nameToLayer(layerName);
}

Motor* motor(const Controler* hub);
void playSound(const Controler* hub, Audio::STATE_AUDIO_NAME sound);
void stopSound(const Controler* hub, Audio::STATE_AUDIO_NAME sound);
// A copy of an effect template at a place, under `parent`, hidden; nullptr (reported) when
// the template is missing.
eng::GameObject* effect(const char* path, eng::Transform& parent, bool active = false);

}  // namespace levelobject

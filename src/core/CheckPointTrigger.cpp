/*
 * Turns the motorcycle's presence in the volume into one checkpoint: onTriggerStay filters the
 * contact, trigger carries it out, and isUse keeps it from repeating.
 */
#include "core/CheckPointTrigger.h"

#include "audio/Audio.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "objects/TrafficLght.h"
#include "screens/race/TeachUI.h"

void CheckPointTrigger::onTriggerStay(eng::Component& other) {
    // Testing on stay rather than on entry means a motorcycle already inside counts as soon as
    // isStart is set.
    if (!isOnLayer(other, Layer::MOTOR) || !GameData::isStart || !isUse) return;
    trigger();
}

void CheckPointTrigger::trigger() {
    CT_Game* game = ct_game.get();
    Controler* hub = game ? game->controler.get() : nullptr;
    // A failed race takes no snapshot, but the sound, the light and the clearing of isUse still
    // follow.
    if (!GameData::isFail && game)
        if (auto* checkPoint = checkPointTransform.get()) game->reachCheckPoint(*checkPoint);
    if (hub)
        if (auto* audio = hub->myAudio.get()) audio->playSound(Audio::STATE_AUDIO_NAME::UI_COUNT_DOWN_OTHER);
    if (auto* display = displayObj.get())
        if (auto* light = display->getComponent<TrafficLght>()) {
            light->lightUp(0, 1);
            light->lightUp(1, 2);
        }
    isUse = false;
    if (GameData::isTeach && hub)
        if (auto* teach = hub->teachUI.get()) teach->pointStart();
}

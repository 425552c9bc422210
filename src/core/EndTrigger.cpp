/*
 * Ends the race through CT_Game when the motorcycle enters, then clears isUse against repeats.
 */
#include "core/EndTrigger.h"

#include "core/CT_Game.h"
#include "core/Layer.h"

void EndTrigger::onTriggerEnter(eng::Component& other) {
    if (!isOnLayer(other, Layer::MOTOR) || !isUse) return;
    trigger();
}

void EndTrigger::trigger() {
    if (auto* game = ct_game.get()) game->gameEnd();
    isUse = false;
}

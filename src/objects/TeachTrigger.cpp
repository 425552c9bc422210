/*
 * Opens the subclass's lesson once, while the motorcycle is inside the volume and the ride is on.
 */
#include "objects/TeachTrigger.h"

#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "screens/race/TeachUI.h"

void TeachTrigger::onTriggerStay(eng::Component& other) {
    // Checked on stay, so a motorcycle already inside when isStart turns true still counts.
    if (isUse && GameData::isStart && !GameData::isFail && isOnLayer(other, Layer::MOTOR)) trigger();
}

void TeachTrigger::trigger() {
    CT_Game* game = ct_game.get();
    Controler* hub = game ? game->controler.get() : nullptr;
    // Reached by name: the tutorial answers for the lessons it teaches.
    if (TeachUI* teach = hub ? hub->teachUI.get() : nullptr) teach->call(lesson());
    isUse = false;
}

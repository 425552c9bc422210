/*
 * Flags the ride as in the sea when something on the biker or motor layer enters, then calls
 * breakUp on the hub's Motor_Biker.
 */
#include "objects/SeaTrigger.h"

#include "core/Layer.h"
#include "objects/LevelObject.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor_Biker.h"

void SeaTrigger::onTriggerEnter(eng::Component& other) {
    const eng::GameObject& go = other.gameObject();
    if (!levelobject::onLayer(go, Layer::BIKER) && !levelobject::onLayer(go, Layer::MOTOR)) return;
    // Set before breakUp, and it holds even when no hub is linked.
    GameData::isInSea = true;
    CT_Motor* controls = controler ? controler->ct_motor.get() : nullptr;
    if (Motor_Biker* link = controls ? controls->motorBiker.get() : nullptr) link->breakUp();
}

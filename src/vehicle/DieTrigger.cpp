#include "vehicle/DieTrigger.h"

#include "vehicle/CT_Biker.h"
#include "vehicle/Motor_Biker.h"

void DieTrigger::onCollisionEnter(const eng::Collision&) {
    CT_Biker* rider = ct_biker.get();
    if (Motor_Biker* link = rider ? rider->motorBiker.get() : nullptr) link->breakUp();
}

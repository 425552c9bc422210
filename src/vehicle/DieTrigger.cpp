#include "vehicle/DieTrigger.h"

#include "engine/physics/Collider.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/Motor_Biker.h"

void DieTrigger::onCollisionEnter(const eng::Collision&) { crash(); }

void DieTrigger::onTriggerEnter(eng::Component& otherCollider) {
    // Coins, checkpoints and other sensors of the level are no contact.
    auto* other = dynamic_cast<eng::Collider*>(&otherCollider);
    if (other && !other->isTrigger()) crash();
}

void DieTrigger::crash() {
    CT_Biker* rider = ct_biker.get();
    if (Motor_Biker* link = rider ? rider->motorBiker.get() : nullptr) link->breakUp();
}

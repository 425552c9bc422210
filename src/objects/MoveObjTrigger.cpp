/*
 * Releases the linked block with an upward velocity when a motor-layer object enters the volume,
 * then disarms.
 */
#include "objects/MoveObjTrigger.h"

#include "core/Layer.h"
#include "engine/physics/Rigidbody.h"
#include "objects/MoveObj.h"

void MoveObjTrigger::onTriggerEnter(eng::Component& other) {
    if (isUse && isOnLayer(other, Layer::MOTOR)) trigger();
}

void MoveObjTrigger::trigger() {
    MoveObj* block = moveObj.get();
    auto* rb = block ? block->gameObject().getComponent<eng::Rigidbody>() : nullptr;
    // A block already loosened by touch is no longer kinematic and keeps its motion without a
    // second kick.
    if (rb && rb->isKinematic()) {
        rb->setUseGravity(true);
        rb->setIsKinematic(false);
        rb->setVelocity({0.f, block->speed, 0.f});
    }
    isUse = false;
}

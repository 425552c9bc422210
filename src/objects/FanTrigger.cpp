/*
 * Tracks whether the motorcycle is in the wind volume and mirrors that into the fan.
 */
#include "objects/FanTrigger.h"

#include "core/Layer.h"
#include "objects/Fan.h"

void FanTrigger::setContact(bool inside) {
    isContact = inside;
    if (Fan* f = fan.get()) f->isInFans = inside;
}

void FanTrigger::onTriggerEnter(eng::Component& other) {
    if (isOnLayer(other, Layer::MOTOR)) setContact(true);
}

void FanTrigger::onTriggerStay(eng::Component& other) {
    if (isOnLayer(other, Layer::MOTOR)) setContact(true);
}

void FanTrigger::onTriggerExit(eng::Component& other) {
    if (isOnLayer(other, Layer::MOTOR)) setContact(false);
}

// Pushing from here rather than from the stay callback gives one push a step, however many
// motorcycle colliders are inside.
void FanTrigger::fixedUpdate() {
    if (isContact)
        if (Fan* f = fan.get()) f->addForce();
}

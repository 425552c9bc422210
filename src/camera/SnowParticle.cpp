/*
 * Shows the snowfall at its offset from the anchor, and re-applies that offset on updates while
 * isStart is set.
 */
#include "camera/SnowParticle.h"

#include "core/DebugGame.h"

void SnowParticle::startParticle() {
    eng::Transform* anchor = startTransform.get();
    if (!DebugGame::isParticleSystemHave || !anchor) return;
    showAt(anchor->position() + position);
}

void SnowParticle::update() {
    if (isStart) holdAt(position);
}

/*
 * Plays the rain once showAt accepts its place, then holds the offset while started.
 */
#include "camera/YuParticle.h"

void YuParticle::startParticle() {
    eng::Transform* anchor = startTransform.get();
    if (!anchor || !showAt(anchor->position() + position)) return;
    playIfStopped();
}

void YuParticle::update() {
    if (isStart) holdAt(position);
}

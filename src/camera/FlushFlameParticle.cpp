/*
 * Attaches the flame to the exhaust anchor when it starts, then re-applies the anchor's pose and
 * the tank-dependent size on each update.
 */
#include "camera/FlushFlameParticle.h"

#include "core/AdjustData.h"
#include "core/DebugGame.h"
#include "core/GamingStorageData.h"
#include "engine/render/ParticleSystem.h"

float FlushFlameParticle::startSize() {
    // With 1.5 s left of a 3 s tank this gives 0.5 * 0.3 + 0.2 = 0.35.
    return GamingStorageData::flamePushTime / AdjustData::maxFlameTime * SIZE_RANGE + SIZE_EMPTY;
}

void FlushFlameParticle::startParticle() {
    eng::Transform* anchor = startTransform.get();
    if (isStart || !DebugGame::isParticleSystemHave || !anchor || !particle) return;
    particleSystem();
    // Captured once, before setParent and setRotation below change what the local rotation is
    // measured from.
    if (!hasTurn_) {
        turn_ = particle->transform().localRotation();
        hasTurn_ = true;
    }
    showAt(anchor->position());
    particle->transform().setParent(anchor);
    particle->transform().setRotation(anchor->rotation() * turn_);
    playIfStopped();
}

void FlushFlameParticle::update() {
    eng::Transform* anchor = startTransform.get();
    if (!isStart || !anchor || !particle) return;
    particle->transform().setPosition(anchor->position());
    particle->transform().setRotation(anchor->rotation() * turn_);
    if (eng::ParticleSystem* ps = particleSystem()) ps->settings.startSize = eng::FloatRange(startSize());
}

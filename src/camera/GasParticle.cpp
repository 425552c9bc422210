/*
 * Shows the smoke at the anchor and makes it the anchor's child, which carries it along; a call
 * while it is already started does nothing.
 */
#include "camera/GasParticle.h"

#include "core/DebugGame.h"
#include "core/GameData.h"
#include "engine/render/ParticleSystem.h"

void GasParticle::startParticle() {
    eng::Transform* anchor = startTransform.get();
    if (isStart || !DebugGame::isParticleSystemHave || !anchor) return;
    // Set before the effect is shown, so it starts at the small-screen rate.
    if (eng::ParticleSystem* ps = particleSystem(); ps && GameData::isSmallScreen)
        ps->settings.emissionRate = eng::FloatRange(SMALL_SCREEN_RATE_MIN, SMALL_SCREEN_RATE_MAX);
    if (!showAt(anchor->position())) return;
    particle->transform().setParent(anchor);
    playIfStopped();   // an emitter puffs whenever its object is shown
}

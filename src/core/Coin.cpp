/*
 * Carries a coin from touch to removal in two stages. onTriggerEnter counts the coin and sets
 * isReach; the next lateFixedUpdate that is not held back hides it, informs the HUD and sets
 * isDie. Until then the same update spins the coin while the motorcycle is near.
 */
#include "core/Coin.h"

#include <cmath>

#include "audio/Audio.h"
#include "core/BaseTrigger.h"
#include "core/CT_Pause.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/Layer.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "screens/race/GamingDisplayUI.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/MotorBody.h"

namespace {
// The motorcycle body's z, or nothing while there is no motorcycle.
bool motorBodyZ(const Controler& hub, float& z) {
    CT_Motor* ct = hub.ct_motor.get();
    Motor* motor = ct ? ct->myMotor.get() : nullptr;
    MotorBody* body = motor ? motor->motorBody.get() : nullptr;
    if (!body) return false;
    z = body->transform().position().z;
    return true;
}
}  // namespace

void Coin::pickUpCoin() {
    if (auto* p = particle.get()) p->setActive(true);
    if (auto* g = gold.get()) g->setActive(false);
    isDie = true;
}

// An index outside the list reads as not picked.
bool Coin::checkIsPickUp(const std::vector<bool>& list) const {
    return index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)];
}

void Coin::lateFixedUpdate() {
    if (isDie) return;
    if (GameData::isFail) {
        // A coin touched but not yet taken when the race fails is only hidden: no effect, no HUD
        // call, and isDie stays false.
        if (isReach)
            if (auto* g = gold.get()) g->setActive(false);
        return;
    }
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    // isReach is kept through a pause, so a touched coin is taken after the race resumes.
    if (auto* pause = RF_NEED(*hub, ct_pause); pause && pause->myState == CT_Pause::STATE::pause) return;
    if (isReach) {
        pickUpCoin();
        if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) hud->pickUpCoin(index, true);
        return;
    }
    float z = 0.f;
    // Only the distance along z counts; height and sideways offset are ignored.
    if (!motorBodyZ(*hub, z) || std::abs(z - transform().position().z) > SPIN_RANGE) return;
    // At 10 degrees a step, a full turn takes 36 physics steps.
    transform().rotate({0.f, SPIN_STEP, 0.f}, true);
    if (auto* anim = gameObject().getComponentInChildren<eng::Animation>()) anim->play(SPIN_CLIP);
}

void Coin::onTriggerEnter(eng::Component& other) {
    if (!BaseTrigger::isOnLayer(other, Layer::MOTOR) && !BaseTrigger::isOnLayer(other, Layer::BIKER)) return;
    // The motorcycle and the rider can both enter the same coin; isReach lets only the first
    // contact count.
    if (GameData::isOver || GameData::isFail || isReach || isDie) return;
    ++GamingStorageData::getCoinCount;
    isReach = true;
    nowPostion = transform().position();
    nowScale = transform().localScale();
    startTime = eng::Time::time;
    auto& picked = GamingStorageData::pickUpCoin;
    // The list is not grown here, so it must already have the level's size for the pick-up to be
    // recorded.
    if (index >= 0 && static_cast<size_t>(index) < picked.size()) picked[static_cast<size_t>(index)] = true;
    if (Controler* hub = RF_NEED_HUB(controler))
        if (auto* audio = RF_NEED(*hub, myAudio)) audio->playSound(Audio::STATE_AUDIO_NAME::UI_PICKUP);
}

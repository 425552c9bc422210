/*
 * Works in two passes per physics step, both idle until the motorcycle is found and the race is
 * running. The first adjusts the body's velocity; the late one reads the contact flags of wheels,
 * body and box, then updates air time and flips. Air time goes first because it refreshes the fan
 * flag that the flip check also reads. Flips collect in per-jump lists, which the air-time check
 * empties into the race statistics on contact. Both stunts also pay nitro through
 * GamingStorageData.
 */
#include "vehicle/CT_MotorCheck.h"

#include <cmath>

#include "core/AdjustData.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "level/BuildScenes.h"
#include "objects/Fan.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/TeachUI.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/MotorBody.h"
#include "vehicle/MotorCollider.h"
#include "vehicle/Wheel.h"

namespace {
// Both bounds are exclusive, so a reading of exactly 1 or −1 falls outside the flip windows.
bool within(float d, float lo, float hi) { return d > lo && d < hi; }
}  // namespace

// Looks the motorcycle up through the controls until it is found, then keeps it. Rotation tracking
// restarts from identity only on a lookup, so later calls leave the tracked sign alone.
bool CT_MotorCheck::fetchMotor() {
    if (myMotor) return true;
    Controler* h = controler.get();
    CT_Motor* controls = h ? h->ct_motor.get() : nullptr;
    myMotor = controls ? controls->myMotor : eng::Ref<Motor>();
    lastRotation_ = glm::quat(1.f, 0.f, 0.f, 0.f);
    return static_cast<bool>(myMotor);
}

void CT_MotorCheck::start() {
    fetchMotor();
    forwardRotationCountList.clear();
}

bool CT_MotorCheck::running() const { return isStart && !GameData::isFail && !GameData::isOver; }

void CT_MotorCheck::lateFixedUpdate() {
    if (!fetchMotor() || !running()) return;
    checkAirTime();
    checkIsRotate();
}

void CT_MotorCheck::fixedUpdate() {
    if (!fetchMotor() || !running()) return;
    checkIsDownhill();
    checkIsGetStuck();
}

// Clearing isStart also stops both step methods until it is set again.
void CT_MotorCheck::reset() {
    isInAir = isTrueInAir = isStart = middleIsInAir = isInFans = false;
    oldVel = glm::vec3(0.f);
    lastRotation_ = glm::quat(1.f, 0.f, 0.f, 0.f);
}

// Scheduled and cancelled by its name as a string, so a rename must also change those calls and
// the RF_OP entry.
void CT_MotorCheck::delayUnDisplayInAirTime() {
    Controler* h = controler.get();
    if (GamingDisplayUI* hud = h ? h->gamingDisplayUI.get() : nullptr) hud->unDisplayInAirTime();
}

// Being in a fan's stream counts as contact, so floating there earns neither air time nor flips.
bool CT_MotorCheck::wheelOrBodyContact() const {
    Motor* m = myMotor.get();
    return isInFans || (m->frontWheel && m->frontWheel->isContact) || (m->backWheel && m->backWheel->isContact) ||
           (m->motorBody && m->motorBody->isContact);
}

// The box collider ends air time but is left out of the flip check, which may still see the
// motorcycle as airborne while only the box touches.
bool CT_MotorCheck::hasContact() const {
    Motor* m = myMotor.get();
    return wheelOrBodyContact() || (m->motorBoxCollider && m->motorBoxCollider->isContact);
}

bool CT_MotorCheck::fullyAirborne() const { return !wheelOrBodyContact(); }

bool CT_MotorCheck::anyInputActive() const {
    Controler* h = controler.get();
    CT_Motor* c = h ? h->ct_motor.get() : nullptr;
    return c && (c->isAccrate || c->isDeAccrate || c->isPitchUp || c->isPitchDown);
}

void CT_MotorCheck::checkAirTime() {
    Controler* h = controler.get();
    GamingDisplayUI* hud = h ? h->gamingDisplayUI.get() : nullptr;
    CT_Game* game = h ? h->ct_game.get() : nullptr;
    if (BuildScenes* level = game ? game->scene.get() : nullptr; level && !level->fanList.empty()) {
        isInFans = false;
        for (const eng::Ref<Fan>& fan : level->fanList)
            if (fan && fan->isInFans) isInFans = true;
    }
    if (hasContact()) {
        // Hops no longer than limitInAirTime did not set isTrueInAir, so they leave no statistics.
        if (isTrueInAir) {
            float duration = eng::Time::time - inAirStartTime;
            GamingStorageData::inAirTime += duration;
            GamingStorageData::inAirTimeOnce.push_back(duration);
        }
        // Runs on every step in contact; empty lists add nothing, so a jump is recorded once.
        checkRotateCountOnce();
        invoke("delayUnDisplayInAirTime", HIDE_AIR_TIME_DELAY);
        isInAir = isTrueInAir = false;
        return;
    }
    if (!isInAir) {
        isInAir = true;
        inAirStartTime = inAirFlameStartTime = eng::Time::time;
    }
    if (eng::Time::time - inAirStartTime > AdjustData::limitInAirTime) isTrueInAir = true;
    if (!isTrueInAir) return;
    // Drops a hide still pending from the previous landing, which would otherwise blank the
    // display in mid-jump.
    cancelInvoke("delayUnDisplayInAirTime");
    if (hud) hud->displayInAirTime(eng::Time::time - inAirStartTime);
    // Pays only for the time since the last payment, the first one reaching back to take-off.
    // Payments over maxInAirTimeToMaxFlameTime seconds of flight add up to maxFlameTime.
    GamingStorageData::addFlamePush((eng::Time::time - inAirFlameStartTime) / AdjustData::maxInAirTimeToMaxFlameTime *
                                    AdjustData::maxFlameTime);
    inAirFlameStartTime = eng::Time::time;
}

void CT_MotorCheck::checkRotateCountOnce() {
    if (!forwardRotationCountList.empty())
        GamingStorageData::forwardRotationCountOnce.push_back(static_cast<int>(forwardRotationCountList.size()));
    if (!negaviteRotationCountList.empty())
        GamingStorageData::negativeRotationCountOnce.push_back(static_cast<int>(negaviteRotationCountList.size()));
    forwardRotationCountList.clear();
    negaviteRotationCountList.clear();
}

glm::quat CT_MotorCheck::continuousRotation() {
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m ? m->motorRigidbody.get() : nullptr;
    if (!body) return lastRotation_;
    glm::quat q = body->rotation();
    // Picks the sign nearer the previous reading, which works only if readings are close together;
    // checkIsRotate therefore takes one before any early return.
    if (glm::dot(q, lastRotation_) < 0.f) q = -q;
    lastRotation_ = q;
    return q;
}

void CT_MotorCheck::checkIsRotate() {
    // Dot product with the identity rotation: 1 upright, −1 after a full turn.
    float d = continuousRotation().w;
    bool airborne = fullyAirborne();
    // For a pure pitch turn w is the cosine of half the angle, so 0.5 to 0.95 is about 120° down
    // to 36°. Each airborne step inside re-arms the flip and restarts the pitch timers.
    if (airborne && (within(d, 0.5f, 0.95f) || within(d, -0.95f, -0.5f))) {
        startDot = d > 0.f ? 1.f : 0.f;
        middleIsInAir = true;
        pitchUpTime = pitchDownTime = 0.f;
        startTime = eng::Time::time;
    }
    if (!middleIsInAir) return;
    // Touching down at about 133° to 145° of turn cancels the armed flip.
    if (wheelOrBodyContact() && (within(d, 0.3f, 0.4f) || within(d, -0.4f, -0.3f))) {
        middleIsInAir = false;
        return;
    }
    Controler* h = controler.get();
    CT_Motor* controls = h ? h->ct_motor.get() : nullptr;
    if (controls && controls->isPitchUp) {
        pitchUpTime += eng::Time::time - startTime;
        startTime = eng::Time::time;
    }
    if (controls && controls->isPitchDown) {
        pitchDownTime += eng::Time::time - startTime;
        startTime = eng::Time::time;
    }
    // Armed at w = 0.8 (74°), a flip completes at w = −0.45 (about 234°). Past −0.5 the check arms
    // again with startDot 0, and the next flip completes once w climbs above 0.4, near 587°.
    bool done = (startDot == 1.f && within(d, -1.f, -0.4f)) || (startDot == 0.f && within(d, 0.4f, 1.f));
    if (!done) return;
    if (airborne) {
        // The longer-held pitch control decides the direction; a tie, including no input at all,
        // counts as negative.
        isForward = pitchUpTime < pitchDownTime;
        if (GamingDisplayUI* hud = h ? h->gamingDisplayUI.get() : nullptr) hud->displsyRatateCount(1, isForward);
        if (isForward) {
            ++GamingStorageData::forwardRotationCount;
            forwardRotationCountList.push_back(1);
        } else {
            ++GamingStorageData::negativeRotationCount;
            negaviteRotationCountList.push_back(1);
        }
        GamingStorageData::addFlamePush(AdjustData::maxFlameTime / AdjustData::maxRotateCountToMaxFlameTime);
    }
    // A turn completed in contact is disarmed without credit, yet still ends the lesson's tilt
    // tip.
    middleIsInAir = false;
    if (GameData::isTeach)
        if (TeachUI* teach = h ? h->teachUI.get() : nullptr) teach->titlTipsEnd();
}

void CT_MotorCheck::checkIsDownhill() {
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m->motorRigidbody.get();
    if (!body || anyInputActive()) return;
    if (!(m->frontWheel && m->frontWheel->isContact && m->backWheel && m->backWheel->isContact)) return;
    glm::vec3 v = body->velocity();
    if (std::abs(v.z) < DOWNHILL_MIN_SPEED) return;
    float a = body->transform().eulerAngles().x;
    float step = eng::Time::kFixedDelta * DOWNHILL_RATE;
    // The gain rises from 3 at 10° to 6 at 80°: 45° gives 3 + 3 · 35 / 70 = 4.5. Angles of 280° to
    // 350° mirror this for travel towards −z. Scaling the whole vector keeps its direction.
    if (a >= 10.f && a <= 80.f && v.z > 0.f) body->setVelocity(v * (1.f + step * (3.f + 3.f * (a - 10.f) / 70.f)));
    else if (a >= 280.f && a <= 350.f && v.z < 0.f) body->setVelocity(v * (1.f + step * (3.f + 3.f * (350.f - a) / 70.f)));
}

void CT_MotorCheck::checkIsGetStuck() {
    if (GamingStorageData::isFlamePushing || GameData::isHeavyObj) return;
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m->motorRigidbody.get();
    if (!body) return;
    // A forward speed going from 20 to −20 changes by 40, above the limit of 35, so the whole
    // previous velocity is restored, not just z.
    if (std::abs(body->velocity().z - oldVel.z) > MAX_SPEED_JUMP) body->setVelocity(oldVel);
    // Read back after the correction, so the next step compares against the restored velocity.
    oldVel = body->velocity();
}

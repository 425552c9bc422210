/*
 * Computes the rider's pose in the physics steps and throws the body off at a crash. The start,
 * brake and raise methods only set flags, a strength and a rebased hips offset; `updatePose` turns
 * them into a target offset, blends towards it, and then places hips, back, limbs, hands and feet
 * in that order. `bindLimbs` has to run once the bones are known and before the first pose. While
 * `GameData::isFail` is set no pose is written, which leaves the loose body to the physics.
 */
#include "vehicle/CT_BikerAnimation.h"

#include <algorithm>
#include <cmath>

#include "core/Func.h"
#include "core/GameData.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/Biker.h"
#include "vehicle/Motor.h"

namespace {

constexpr int kSmallScreenCycle = 99;
constexpr float kSettled = 0.0001f;

// Sorts the two bounds first, since std::clamp is undefined when the lower one exceeds the upper.
float clampBetween(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }

// The rotation that turns +z towards `forward` with +y as close to `up` as possible.
bool lookRotation(const glm::vec3& forward, const glm::vec3& up, glm::quat& out) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // Parallel or zero-length input leaves no side axis, and normalising it would give NaNs.
    if (glm::dot(r, r) < 1e-12f) return false;
    r = glm::normalize(r);
    out = glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
    return true;
}

}  // namespace

bool CT_BikerAnimation::ready() const { return hips && hipsYPosition && hipsZPosition; }

void CT_BikerAnimation::getXY() {
    z = clampBetween(hipsZPosition->position().z, hipsZCloneFront ? hipsZCloneFront->position().z : -INFINITY,
                     hipsZCloneBack ? hipsZCloneBack->position().z : INFINITY);
    y = clampBetween(hipsYPosition->position().y, hipsYCloneUp ? hipsYCloneUp->position().y : -INFINITY,
                     hipsYCloneDown ? hipsYCloneDown->position().y : INFINITY);
}

void CT_BikerAnimation::blendFromCurrent() {
    if (!ready()) return;
    getXY();
    // Keeps the hips where they were last placed when the target changes: a last height of 1.2
    // over a mass at 1.0 gives an offset of 0.2, from which the blend goes on without a jump.
    nowHipsDiff = nowHipsPosition - glm::vec3(hipsYPosition->position().x, y, z);
}

void CT_BikerAnimation::startPitchUp(float strength) {
    isPitchUp = true;
    isPitchDown = isBrake = false;
    titl = std::clamp(strength, -1.f, 1.f);
    blendFromCurrent();
}

void CT_BikerAnimation::startPitchDown(float strength) {
    isPitchDown = true;
    isPitchUp = isBrake = false;
    titl = std::clamp(strength, -1.f, 1.f);
    blendFromCurrent();
}

void CT_BikerAnimation::brake() {
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m ? m->motorRigidbody.get() : nullptr;
    if (isBrake || !body) return;
    glm::vec3 v = body->velocity();
    if (v.z <= 0.f) return;
    vel = std::min(glm::length(v), BRAKE_MAX_SPEED);
    if (vel < BRAKE_MIN_SPEED || eng::Time::time - brakeTime < BRAKE_REPEAT) return;
    brakeTime = eng::Time::time;
    blendFromCurrent();
    titl = 1.f;
    isBrake = true;
}

void CT_BikerAnimation::raise() {
    isRaise = true;
    isBrake = false;
    titl = 1.f;
    raiseStartTime = eng::Time::time;
    blendFromCurrent();
}

void CT_BikerAnimation::gravityOver() { isPitchUp = isPitchDown = isBrake = isRaise = false; }

void CT_BikerAnimation::reset() {
    count = 0;
    isPitchUp = isPitchDown = isBrake = isRaise = isStartMove = false;
}

void CT_BikerAnimation::bindLimbs() {
    Biker* b = myBiker.get();
    if (!b) return;
    limbs_[0].bind(b->leftHips.get(), b->leftKnee.get(), b->leftFoot.get());
    limbs_[1].bind(b->rightHips.get(), b->rightKnee.get(), b->rightFoot.get());
    limbs_[2].bind(b->leftArm.get(), b->leftElbow.get(), b->leftHand.get());
    limbs_[3].bind(b->rightArm.get(), b->rightElbow.get(), b->rightHand.get());
    if (b->middleSpine) spineRest_ = b->middleSpine->localRotation();
}

// Bends the back forward or up about the hips' side axis, as little as needed (and at most as
// far as the spine joint allows), so that the shoulders come within the arms' reach of the
// grips: leaning back or raising the hips would otherwise tear the hands off the arms.
void CT_BikerAnimation::leanSpine() {
    Biker* b = myBiker.get();
    eng::Transform* spine = b ? b->middleSpine.get() : nullptr;
    if (!spine || !limbs_[2].bound() || !limbs_[3].bound() || !leftHandPosition || !rightHandPosition) return;
    // Back to rest first: the shoulders are measured from here, and the last pose's bend would
    // otherwise add to the new one.
    spine->setLocalRotation(spineRest_);
    glm::vec3 pivot = spine->position();
    glm::vec3 axis = hips->right();
    glm::vec3 shoulder = 0.5f * (limbs_[2].root()->position() + limbs_[3].root()->position()) - pivot;
    glm::vec3 grip = 0.5f * (leftHandPosition->position() + rightHandPosition->position()) - pivot;
    float reach = SPINE_REACH_SHARE * std::min(limbs_[2].length(), limbs_[3].length());
    // Turning the shoulder about the axis changes its distance to the grip only through the
    // angle between their parts across the axis: |s - g|^2 = C - 2|u||v|cos(phi - theta).
    glm::vec3 u = shoulder - glm::dot(shoulder, axis) * axis, v = grip - glm::dot(grip, axis) * axis;
    float lu = glm::length(u), lv = glm::length(v);
    if (lu < 1e-6f || lv < 1e-6f) return;
    float phi = std::atan2(glm::dot(glm::cross(u, v), axis), glm::dot(u, v));
    float c = glm::dot(shoulder, shoulder) + glm::dot(grip, grip) - 2.f * glm::dot(shoulder, axis) * glm::dot(grip, axis);
    // `m` is the cosine that the angle between shoulder and grip has to reach. At -1 or below
    // every angle is within reach and the next line returns, which keeps acos in its domain.
    float m = (c - reach * reach) / (2.f * lu * lv);
    if (m <= std::cos(phi)) return;   // within reach as it stands
    // The smallest turn that suffices: 50 degrees apart with 30 allowed turns by 20. With `m` at 1
    // or more the full 50 comes closest to the grips, and the limit below cuts that to 30.
    float theta = m >= 1.f ? phi : phi - std::copysign(std::acos(m), phi);
    float limit = glm::radians(SPINE_LEAN_LIMIT);
    theta = std::clamp(theta, -limit, limit);
    spine->setRotation(glm::angleAxis(theta, axis) * spine->rotation());
}

void CT_BikerAnimation::over() {
    Biker* b = myBiker.get();
    if (!b) return;
    b->isOver = true;
    b->overStartFrame = 0;
    b->physicsOver();
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m ? m->motorRigidbody.get() : nullptr;
    eng::Rigidbody* root = hips ? hips->gameObject().getComponent<eng::Rigidbody>() : nullptr;
    if (!body || !root) return;
    // The rider leaves faster than the motorcycle: 10 forwards becomes 25 before `limitVel`.
    root->setVelocity(Func::limitVel(body->velocity() * THROW_SPEED));
    root->setAngularVelocity(body->angularVelocity() * THROW_SPIN);
}

void CT_BikerAnimation::lateFixedUpdate() {
    if (!hips || !hipsYPosition) return;
    updateHead();
    updatePose();
}

void CT_BikerAnimation::fixedUpdate() {
    if (GameData::isFail) return;
    if (GameData::isSmallScreen && !GameData::isOver) {
        count = count % kSmallScreenCycle + 1;
        // Remainders 0 and 3 are skipped, so 60 of the 99 steps in a cycle pose here.
        // `lateFixedUpdate` poses regardless, and as every call blends once, skipping here slows
        // the blend.
        int r = count % 5;
        if (r != 1 && r != 2 && r != 4) return;
    }
    updatePose();
}

void CT_BikerAnimation::updateHead() {
    eng::Transform* h = head.get();
    if (GameData::isFail || !h || !headLookAtPosition) return;
    glm::quat q;
    // The look-at direction goes in as `up`: the head's +z stays on world -x while its +y swings
    // towards the point.
    if (lookRotation(glm::vec3(-1.f, 0.f, 0.f), headLookAtPosition->position() - h->position(), q)) h->setRotation(q);
}

void CT_BikerAnimation::updatePose() {
    if (GameData::isFail || !ready()) return;
    getXY();
    glm::vec3 hipsMass = hipsYPosition->position();
    glm::vec3 org = hipsOrg ? hipsOrg->position() : glm::vec3(0.f, y, z);
    glm::vec3 s{0.f, y - org.y, z - org.z};
    damp = eng::Time::kFixedDelta * BLEND_RATE;
    glm::vec3 t{0.f};
    auto between = [&](float v) {
        return hipsYCloneUp && hipsYCloneDown &&
               v >= std::min(hipsYCloneUp->position().y, hipsYCloneDown->position().y) &&
               v <= std::max(hipsYCloneUp->position().y, hipsYCloneDown->position().y);
    };
    if (isRaise) {
        float e = eng::Time::time - raiseStartTime;
        if (e < raiseDownTime && hipsYCloneDown) {
            // A mass outside the bounds is replaced by the bound the stroke starts from, which
            // limits its length: with bounds 1.0 and 0.6, a mass at 0.9 gives -0.3 and one at 1.4
            // gives -0.4.
            glm::vec3 p = between(hipsMass.y) || !hipsYCloneUp ? hipsMass : hipsYCloneUp->position();
            t = hipsYCloneDown->position() - p;
            damp *= RAISE_DOWN_BLEND;
        } else if (e < 2.f * raiseDownTime && hipsYCloneUp) {
            glm::vec3 p = between(hipsMass.y) || !hipsYCloneDown ? hipsMass : hipsYCloneDown->position();
            t = hipsYCloneUp->position() - p;
            damp *= RAISE_UP_BLEND;
        } else {
            isRaise = false;
        }
    } else if (isPitchUp && pitchUp) {
        t = pitchUp->position() - hipsMass;
        damp *= LEAN_BLEND;
    } else if (isPitchDown && pitchDown) {
        t = pitchDown->position() - hipsMass;
        damp *= LEAN_BLEND;
    } else if (isBrake && pitchDown) {
        t = (pitchDown->position() - hipsMass) * (vel / BRAKE_MAX_SPEED);
        damp *= BRAKE_BLEND;
    }
    glm::vec3 T = glm::vec3(0.f, t.y, t.z) * titl;
    // The height is counted from `hipsOrg`, so swing already there is taken off: a target of 0.3
    // with 0.1 swung leaves 0.2, while a target smaller than the swing adds nothing.
    if (anyPose()) T.y = std::abs(T.y) > std::abs(s.y) ? T.y - s.y : 0.f;
    nowHipsDiff = glm::mix(nowHipsDiff, T, damp);
    if (std::abs(nowHipsDiff.z - T.z) < kSettled) nowHipsDiff = T;
    // The first test also keeps a zero target out of the division. A lunge of 0.5 ends at 0.47,
    // and the hips then blend back.
    if (isBrake && (std::abs(T.z) < kSettled || std::abs(nowHipsDiff.z / T.z) >= BRAKE_DONE)) isBrake = false;
    nowHipsPosition = glm::vec3(hipsMass.x, y, z) + nowHipsDiff;
    if (motorBodyPosition) hips->setRotation(motorBodyPosition->rotation());
    hips->setPosition(nowHipsPosition);
    // The spine needs the hips in place, and the arms need the spine bent, because their roots
    // move with it.
    leanSpine();
    // Paired with `limbs_` by index, so both keep the same order.
    const eng::Ref<eng::Transform>* points[] = {&leftFootPosition, &rightFootPosition, &leftHandPosition, &rightHandPosition};
    for (size_t i = 0; i < limbs_.size(); ++i)
        if (*points[i]) limbs_[i].reach((*points[i])->position());
    auto pin = [](const eng::Ref<eng::Transform>& bone, const eng::Ref<eng::Transform>& point) {
        if (bone && point) bone->setPosition(point->position());
    };
    // Done last, so that hands and feet sit on their points even if a limb falls short of them.
    pin(leftFoot, leftFootPosition);
    pin(rightFoot, rightFootPosition);
    pin(leftHand, leftHandPosition);
    pin(rightHand, rightHandPosition);
}

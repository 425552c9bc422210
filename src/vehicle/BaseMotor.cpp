/*
 * Sets the frame's centre of mass and inertia, and on each physics step applies stabilityTorque
 * about x while isRotate is set and the race is neither over nor failed. The torque comes from a
 * sampled curve, indexed by how far the speed lies below the highest seen so far.
 */
#include "vehicle/BaseMotor.h"

#include <algorithm>
#include <cmath>

#include "camera/BaseParticle.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "vehicle/MotorBody.h"

void BaseMotor::motorWholePhysicsInit() {
    eng::Rigidbody* body = motorRigidbody.get();
    eng::GameObject* root = motor.get();
    if (!body || !root) return;
    // The marker's name is CENTER plus the level number. Without one, center becomes null and the
    // centre of mass is left alone, but the inertia is still set.
    eng::Transform* marker = root->transform().findDeep(CENTER + std::to_string(GameData::motorSpeedLevel));
    center = marker;
    if (marker) body->setCenterOfMass(root->transform().inverseTransformPoint(marker->position()));
    body->setInertiaTensor({INERTIA_X, INERTIA_X, INERTIA_Z});
}

void BaseMotor::endRotate() {
    isRotate = false;
    for (auto* dirt : {motorBackDirtParticle.get(), motorFrontDirtParticle.get()})
        if (dirt) dirt->endParticle();
}

float BaseMotor::stabilityTorque() {
    eng::Rigidbody* body = motorRigidbody.get();
    if (!body || stabiltyCurveMessage.empty()) return 0.f;
    glm::vec3 v = body->velocity();
    float s = std::abs(v.z) + std::abs(v.y);
    if (s > maxVelocity) maxVelocity = s;
    int last = static_cast<int>(stabiltyCurveMessage.size()) - 1;
    // Entry 0 is top speed: with maxVelocity 20 and s 15 the index is a quarter of CURVE_SAMPLES.
    // Before any movement the last entry is used, which avoids dividing by zero.
    int i = maxVelocity > 0.f ? static_cast<int>((maxVelocity - s) / maxVelocity * Func::CURVE_SAMPLES) : last;
    i = std::clamp(i, 0, last);
    float c = stabiltyCoefficient * stabiltyCurveMessage[static_cast<size_t>(i)];
    if (traits.stabilityCut > 0.f) c = std::max(c - traits.stabilityCut, 0.f);
    // Teaching mode reverses the sign and weakens the torque: c = 2 and a mass of 100 give 60
    // there, otherwise -200.
    return GameData::isTeach ? c * motorAllMass * TEACH_STABILITY_SHARE : -c * motorAllMass;
}

void BaseMotor::fixedUpdate() {
    if (!isRotate || GameData::isOver || GameData::isFail) return;
    torQue({stabilityTorque(), 0.f, 0.f});
}

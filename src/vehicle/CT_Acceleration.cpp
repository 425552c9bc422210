/*
 * Looks up a tilt reading in the sampled curve that `start` loads (all zeros without one, so no
 * lean), damps the result on contact and keeps it in `titl` within its limit.
 */
#include "vehicle/CT_Acceleration.h"

#include <algorithm>
#include <cmath>

#include "camera/Curve.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/MotorBody.h"
#include "vehicle/Wheel.h"

void CT_Acceleration::start() {
    Controler* h = controler.get();
    if (Curve* curves = h ? h->curve.get() : nullptr) titlCuve = Func::parseCurve(curves->titleCuve);
    else titlCuve.assign(Func::CURVE_SAMPLES, 0.f);
}

float CT_Acceleration::reflectAcc(float y) const {
    if (y == 0.f || titlCuve.empty()) return 0.f;
    // Magnitudes of 1 and above use the last sample.
    int i = std::min(static_cast<int>(std::abs(y) * Func::CURVE_SAMPLES), static_cast<int>(titlCuve.size()) - 1);
    return (y > 0.f ? 1.f : -1.f) * titlCuve[static_cast<size_t>(i)];
}

bool CT_Acceleration::checkCanGet(float x) {
    float y = -x;
    // `oldY` moves only on an accepted reading, so slow drift adds up: after 0.10, 0.12 is dropped
    // but 0.14 passes.
    if (std::abs(y - oldY) < MIN_CHANGE) return false;
    oldY = y;
    float value = reflectAcc(y);
    Controler* h = controler.get();
    CT_Motor* controls = h ? h->ct_motor.get() : nullptr;
    Motor* m = controls ? controls->myMotor.get() : nullptr;
    if (m && ((m->frontWheel && m->frontWheel->isContact) || (m->backWheel && m->backWheel->isContact) ||
              (m->motorBody && m->motorBody->isContact)))
        value *= CONTACT_DAMPING;
    titl = std::clamp(value, -MAX_TITL, MAX_TITL);
    return true;
}

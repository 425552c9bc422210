// The motorcycle the race uses: sets the centre of mass of the chosen speed level, and while
// the throttle drives the back wheel applies the speed-dependent stability torque.
#pragma once
#include "vehicle/Motor.h"

class BaseMotor : public Motor {
    RF_COMPONENT(BaseMotor)
public:
    static constexpr float INERTIA_X = 1.f;      ///< pitch inertia of the frame, kg·m²
    static constexpr float INERTIA_Z = 10.f;
    static constexpr float TEACH_STABILITY_SHARE = 0.3f;

    void motorWholePhysicsInit() override;
    void startRotate() override { isRotate = true; }
    void endRotate() override;

    void fixedUpdate() override;
    // The stability torque about x for the body's current speed (negative lifts the nose).
    float stabilityTorque();
};

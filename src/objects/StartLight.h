// The start gantry's signal, stepped by the countdown (3 at set-up, then 2, 1, 0 = go), and the
// chosen motorcycle's engine revs before the start.
#pragma once
#include "objects/SignalLight.h"

class Controler;

class StartLight : public SignalLight {
    RF_COMPONENT(StartLight)
public:
    eng::Ref<Controler> controler;
    float motorBoomStartTime = 0.f;
    float motorBoomInvokeTime = 0.f;
    int boomCount = 0;
    int boomMax = 0;

    using SignalLight::lightUp;
    // The countdown step.
    void lightUp(int index);
    void motorBoomStart();
    void update() override;

protected:
    void firstState() override { lightUp(3); }
    float upperGlowLift() const override { return 0.5f; }
};

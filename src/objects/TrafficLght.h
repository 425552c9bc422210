// A checkpoint's signal: upper lamp off and lower lamp red until the checkpoint is reached,
// then upper green and lower off.
#pragma once
#include "objects/SignalLight.h"

class TrafficLght : public SignalLight {
    RF_COMPONENT(TrafficLght)
protected:
    void firstState() override {
        lightUp(0, LAMP_OFF);
        lightUp(1, LAMP_RED);
    }
};

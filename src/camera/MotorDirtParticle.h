// The motorcycle's wheel dirt effect. Declared here for the motorcycle's assembly; the effect itself
// comes with the effects subsystem.
#pragma once
#include "camera/BaseParticle.h"

class MotorDirtParticle : public BaseParticle {
    RF_COMPONENT(MotorDirtParticle)
};

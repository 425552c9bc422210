// The motorcycle's exhaust smoke effect. Declared here for the motorcycle's assembly; the effect itself
// comes with the effects subsystem.
#pragma once
#include "camera/BaseParticle.h"

class GasParticle : public BaseParticle {
    RF_COMPONENT(GasParticle)
};

// The motorcycle's nitro flame effect. Declared here for the motorcycle's assembly; the effect itself
// comes with the effects subsystem.
#pragma once
#include "camera/BaseParticle.h"

class FlushFlameParticle : public BaseParticle {
    RF_COMPONENT(FlushFlameParticle)
};

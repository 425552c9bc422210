// The race's particle effect registry. Declared here with the operation the race reset calls;
// the effects come with the camera and effects subsystem.
#pragma once
#include "engine/core/Component.h"

class CT_Particle : public eng::Component {
    RF_COMPONENT(CT_Particle)
public:
    void reset() {}
};

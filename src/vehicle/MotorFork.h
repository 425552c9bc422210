// On the front suspension slider and the rear fork.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class MotorFork : public eng::Component {
    RF_COMPONENT(MotorFork)
public:
    eng::Ref<eng::Rigidbody> rigidBody;
};

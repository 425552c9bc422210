// On the rear swing arm, hinged to the frame.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

class MotorSupport : public eng::Component {
    RF_COMPONENT(MotorSupport)
public:
    eng::Ref<eng::Rigidbody> rigidBody;
    eng::Ref<eng::HingeJoint> joint;
    float initAngularX = 0.f;   ///< local x rotation at assembly, degrees
};

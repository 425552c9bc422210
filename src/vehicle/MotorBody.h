// On the motorcycle's frame: whether the frame itself touches something.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class Motor;

class MotorBody : public eng::Component {
    RF_COMPONENT(MotorBody)
public:
    eng::Ref<eng::Rigidbody> bodyRigidbody;
    bool isContact = false;
    eng::Ref<Motor> myMotor;

    void onCollisionEnter(const eng::Collision&) override { isContact = true; }
    void onCollisionStay(const eng::Collision&) override { isContact = true; }
    // The flag is no count of contacts: an exit from one of several touched objects clears it, and
    // the next stay callback from another sets it again.
    void onCollisionExit(const eng::Collision&) override { isContact = false; }
};

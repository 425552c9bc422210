// A fan's wind volume: while the motorcycle is in it the fan pushes each physics step.
#pragma once
#include "core/BaseTrigger.h"

class Fan;

class FanTrigger : public BaseTrigger {
    RF_COMPONENT(FanTrigger)
public:
    eng::Ref<Fan> fan;
    bool isContact = false;

    void onTriggerEnter(eng::Component& other) override;
    void onTriggerStay(eng::Component& other) override;
    void onTriggerExit(eng::Component& other) override;
    void fixedUpdate() override;

private:
    void setContact(bool inside);
};

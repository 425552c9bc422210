// The goal volume: the motorcycle entering it ends the race.
#pragma once
#include "core/BaseTrigger.h"

class EndTrigger : public BaseTrigger {
    RF_COMPONENT(EndTrigger)
public:
    void onTriggerEnter(eng::Component& other) override;
    void trigger() override;
};

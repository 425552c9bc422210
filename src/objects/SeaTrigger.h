// The sea under the port's docks: the motorcycle or the rider falling in ends the ride.
#pragma once
#include "engine/core/Component.h"

class Controler;

class SeaTrigger : public eng::Component {
    RF_COMPONENT(SeaTrigger)
public:
    eng::Ref<Controler> controler;
    void onTriggerEnter(eng::Component& other) override;
};

// The seesaw catapult: a tipping plate ("cf-ttd") and a heavy weight ("cf-sna") above one
// end. Touching the plate lets the weight fall; its impact on the plate throws the motorcycle.
#pragma once
#include <string>

#include "engine/core/Component.h"

class Controler;

class TriggerBucket : public eng::Component {
    RF_COMPONENT(TriggerBucket)
public:
    static constexpr float WEIGHT_PER_MOTOR_MASS = 30.f;
    void buildTrigger(Controler& hub, const std::string& recordName);
};

// The volume of one checkpoint: fires once while the motorcycle is inside it after the rider
// has started, takes the race's snapshot through CT_Game and switches the checkpoint's light.
#pragma once
#include "core/BaseTrigger.h"
#include "engine/core/GameObject.h"

class CheckPointTrigger : public BaseTrigger {
    RF_COMPONENT(CheckPointTrigger)
public:
    eng::Ref<eng::GameObject> checkPointTransform;   ///< its checkpoint marker
    eng::Ref<eng::GameObject> displayObj;            ///< the checkpoint's light

    void onTriggerStay(eng::Component& other) override;
    void trigger() override;
};

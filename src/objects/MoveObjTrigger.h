// The volume ahead of a hanging block: the motorcycle entering it releases the block with an
// upward kick, once.
#pragma once
#include "core/BaseTrigger.h"

class MoveObj;

class MoveObjTrigger : public BaseTrigger {
    RF_COMPONENT(MoveObjTrigger)
public:
    eng::Ref<MoveObj> moveObj;
    void onTriggerEnter(eng::Component& other) override;
    void trigger() override;
};

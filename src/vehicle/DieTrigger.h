// On the rider's fatal bones (head, upper arms, spine): any contact they begin is the crash.
#pragma once
#include "engine/core/Component.h"

class CT_Biker;

class DieTrigger : public eng::Component {
    RF_COMPONENT(DieTrigger)
public:
    eng::Ref<CT_Biker> ct_biker;

    void onCollisionEnter(const eng::Collision&) override;
};

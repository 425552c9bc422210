// On the rider's fatal bones (head, upper arms, spine): any contact they begin is the crash —
// with a solid collider while the seated bones are triggers, a collision once they are loose.
#pragma once
#include "engine/core/Component.h"

class CT_Biker;

class DieTrigger : public eng::Component {
    RF_COMPONENT(DieTrigger)
public:
    eng::Ref<CT_Biker> ct_biker;

    void onCollisionEnter(const eng::Collision&) override;
    void onTriggerEnter(eng::Component& otherCollider) override;

private:
    void crash();
};

// The volume just beyond the goal: the motorcycle entering it (or the race flow, when the
// results open) makes it brake to a halt. Fires once.
#pragma once
#include "core/BaseTrigger.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

class StopMotorTrigger : public BaseTrigger {
    RF_COMPONENT(StopMotorTrigger)
public:
    void onTriggerEnter(eng::Component& other) override {
        if (isOnLayer(other, Layer::MOTOR) && isUse && !GameData::isFail) trigger();
    }

    void trigger() override {
        if (!isUse) return;
        isUse = false;
        CT_Game* game = ct_game.get();
        Controler* hub = game ? game->controler.get() : nullptr;
        CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
        if (!controls) return;
        Motor* motor = controls->myMotor.get();
        if (!motor || !motor->isDie) controls->isDeAccrate = true;
    }
};

// A plate that breaks away 0.3 s after the motorcycle or a falling block hits it.
#pragma once
#include "engine/core/Component.h"

class Controler;
class Motor;

class CrashPlate : public eng::Component {
    RF_COMPONENT(CrashPlate)
public:
    static constexpr const char* BREAK_EFFECT = "Scene/Particle/muban";
    static constexpr const char* SMOKE_EFFECT = "Scene/Particle/yanwu";
    static constexpr float BREAK_DELAY = 0.3f;

    eng::Ref<Controler> controler;
    eng::Ref<Motor> myMotor;
    bool isOk = false;        ///< broken
    bool isTrigger = false;   ///< hit
    float triggerStartTime = 0.f;
    eng::Ref<eng::GameObject> particle, particleYancheng;

    void start() override;
    void lateFixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
};

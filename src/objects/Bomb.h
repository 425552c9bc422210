// A bomb: the first touch of the motorcycle or the rider explodes it and throws them apart;
// a falling block that hits it is blown up and forwards.
#pragma once
#include "engine/core/Component.h"

class Controler;

class Bomb : public eng::Component {
    RF_COMPONENT(Bomb)
    RF_OPERATIONS(Bomb, RF_OP(particleStop))
public:
    static constexpr const char* EXPLOSION = "Scene/Particle/explosion";

    eng::Ref<Controler> controler;
    bool isTrigger = false;
    eng::Ref<eng::GameObject> bomeParticle;

    void start() override;
    void onCollisionEnter(const eng::Collision& c) override;
    // 0: the motorcycle hit it, 1: the rider did.
    void bomb(int index);
    void particleStop();

private:
    void explode();
};

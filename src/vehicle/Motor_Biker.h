// The link between rider and motorcycle: which collision layers meet, the crash (breakUp) with
// everything it sets off, and the explosion that throws rider and motorcycle apart.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class Controler;

class Motor_Biker : public eng::Component {
    RF_COMPONENT(Motor_Biker)
    RF_OPERATIONS(Motor_Biker, RF_OP(phyReset))
public:
    static constexpr float LAYERS_BACK_DELAY = 1.2f;   ///< s after a crash until rider and motorcycle collide
    static constexpr float EXPLOSION_TIME = 0.4f;      ///< s the explosion drives the bodies
    static constexpr float CRASH_ROLL = 10.f;          ///< sideways roll torque per unit of motorcycle mass

    eng::Ref<Controler> controler;
    bool isExplosion = false;
    glm::vec3 explosionBikerVel{0.f}, explosionMotorVel{0.f};
    float explosionStartTime = 0.f;
    int explosionIndex = 0;

    void create();
    void reset();
    void breakUp();
    void explosion(int mode);
    void phyInit();
    void phyReset();

    void lateFixedUpdate() override;
};

// A bounce pad: a wheel landing on it kicks the motorcycle along the pad's angle, once per
// 0.2 s, softened when the motorcycle comes down tilted.
#pragma once
#include <string>

#include "engine/core/Component.h"

class Controler;
class Motor;

class Bouncing : public eng::Component {
    RF_COMPONENT(Bouncing)
    RF_OPERATIONS(Bouncing, RF_OP(addForce), RF_OP(setCanUse))
public:
    static constexpr const char* BOUNCE = "bounce";
    static constexpr float FORCE_FACTOR = 1.4f;

    float force = 6.f;
    bool isStop = true;   ///< ready
    eng::Ref<Motor> myMotor;
    eng::Ref<Controler> controler;
    float angle = 0.f, angleSin = 0.f, angleCos = 1.f;
    float size = 1.5f;

    void buildBounce(const std::string& recordName, Controler& hub);
    void addForce();
    void setCanUse() { isStop = true; }
    // How much of the kick a motorcycle pitched `pitchDegrees` (its body's x angle) with the
    // given slider angle gets: 1 when level, less when tilted.
    static float tiltFactor(float pitchDegrees, float sliderAngle);

    void onCollisionEnter(const eng::Collision& c) override;
};

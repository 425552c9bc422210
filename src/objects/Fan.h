// A fan: blows the motorcycle along its axis with a push that fades linearly with the distance
// from the fan, spins and hums while the motorcycle is near.
#pragma once
#include <string>

#include "engine/core/Component.h"

class CT_Motor;
class FanTrigger;
namespace eng {
class ParticleSystem;
}

class Fan : public eng::Component {
    RF_COMPONENT(Fan)
public:
    static constexpr const char* WIND_EFFECT = "Scene/Particle/feng";
    static constexpr float FORCE_FACTOR = 1.2f;
    static constexpr float SPIN_RANGE = 20.f;   ///< along z from the motorcycle body

    eng::Ref<CT_Motor> ct_motor;
    bool isStart = true;
    float width = 4.f, length = 12.f, force = 40.f, angle = 270.f;
    float angleSin = -1.f, angleCos = 0.f;
    bool isInFans = false;   ///< the motorcycle is in its wind
    eng::Ref<eng::GameObject> particle;
    eng::Ref<eng::ParticleSystem> sys;
    bool isAudio = false;

    // The wind volume (a copy of the trigger template) along the fan's axis, and its effect.
    void createFan(const eng::GameObject& triggerTemplate, const std::string& recordName, eng::GameObject& assembly);
    // The push at this step (continuous force on the motorcycle's main body).
    void addForce();
    // The push at a motorcycle position: along the axis, fading to nothing at `force`.
    glm::vec3 pushAt(const glm::vec3& motorPosition) const;
    // On the step clock: the blade carries a collider, so its turn must not depend on how many
    // frames ran.
    void fixedUpdate() override;

private:
    bool stopped_ = false;
};

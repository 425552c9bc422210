/*
 * Launches the motorcycle when one of its wheels is close to the pad along z. buildBounce has to
 * run first, since it sets the motor and the direction of the kick. A valid touch clears isStop
 * and schedules two calls: addForce after 0.05 s, and setCanUse after 0.2 s, which makes the pad
 * ready again.
 */
#include "objects/Bouncing.h"

#include <cmath>

#include "core/Layer.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Rigidbody.h"
#include "objects/LevelObject.h"
#include "objects/RecordParameters.h"
#include "vehicle/Motor.h"

void Bouncing::buildBounce(const std::string& recordName, Controler& hub) {
    RecordParameters p(recordName);
    force = p.get(1, 6.f) * FORCE_FACTOR;
    angle = p.get(2, 0.f);
    angleSin = std::sin(glm::radians(angle));
    angleCos = std::cos(glm::radians(angle));
    controler = &hub;
    myMotor = levelobject::motor(&hub);
}

void Bouncing::onCollisionEnter(const eng::Collision& c) {
    const eng::GameObject* other = c.gameObject.get();
    Motor* motor = myMotor.get();
    if (!other || !motor || !levelobject::onLayer(*other, Layer::MOTOR) || levelobject::raceOver() || !isStop) return;
    const float z = transform().position().z;
    auto near = [&](const eng::Ref<eng::Transform>& wheel) { return wheel && std::abs(wheel->position().z - z) < size; };
    if (!near(motor->backWheelTransform) && !near(motor->frontWheelTransform)) return;
    if (auto* anim = gameObject().getComponentInParent<eng::Animation>()) anim->play(BOUNCE);
    isStop = false;
    invoke("addForce", 0.05f);
    invoke("setCanUse", 0.2f);
}

// Gives 1 at q = 360 and 0.75 at q = s. With s = 300, e is 60, so a pitch of 330 gives 1 - 0.25 *
// (60 - 30) / 60 = 0.875. A pitch of 0 counts as 360 and gives 1.
float Bouncing::tiltFactor(float p, float s) {
    float q = p > 0.f && p < 90.f ? p + 270.f : p;
    if (q < 270.f || q > 360.f) q = 360.f;
    const float e = 360.f - s;
    return e != 0.f ? 1.f - 0.25f * (e - std::abs(q - s)) / e : 1.f;
}

void Bouncing::addForce() {
    Motor* motor = myMotor.get();
    if (GameData::isFail || !motor || !motor->motorRigidbody) return;
    levelobject::playSound(controler.get(), Audio::STATE_AUDIO_NAME::UI_BOUNCE);
    const float k = tiltFactor(motor->motorRigidbody->transform().eulerAngles().x, motor->sliderAngle);
    // Angle 0 points straight up and a small positive angle leans towards +z. Each body present
    // gets this whole impulse, not a share of it.
    const glm::vec3 kick = glm::vec3(0.f, angleCos, angleSin) * k * force;
    for (eng::Rigidbody* rb : {motor->motorRigidbody.get(), motor->frontForkRigidbody.get(), motor->motorSupportRigidbody.get()})
        if (rb) rb->addForce(kick, eng::ForceMode::Impulse);
}

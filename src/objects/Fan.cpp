/*
 * Builds a fan with its wind volume and computes its push. createFan reads the settings, places
 * the volume and attaches a FanTrigger, which calls addForce on each physics step while the
 * motorcycle is inside. fixedUpdate separately handles the spin and the hum by distance along z,
 * and shuts sound and wind off once the race ends. GameData::fanCount is shared between fans, so
 * one hum serves them all.
 */
#include "objects/Fan.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "objects/FanTrigger.h"
#include "objects/LevelObject.h"
#include "objects/RecordParameters.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/Motor_Biker.h"

void Fan::createFan(const eng::GameObject& triggerTemplate, const std::string& recordName, eng::GameObject& assembly) {
    RecordParameters p(recordName);
    // All four values are taken or none: a shorter record keeps the defaults.
    if (p.count() >= 4) {
        force = p.get(1, force);
        length = p.get(2, length);
        width = p.get(3, width);
        angle = p.get(4, angle);
    }
    force *= FORCE_FACTOR;
    angleSin = std::sin(glm::radians(angle));
    angleCos = std::cos(glm::radians(angle));

    eng::Scene& scene = gameObject().scene();
    eng::GameObject& volume = scene.instantiate(triggerTemplate);
    volume.setName(gameObject().name() + "_trigger");
    volume.transform().setLocalScale({width, length, width});
    volume.transform().setLocalEulerAngles({angle, 0.f, 0.f});
    // The volume's centre lies half its length along the axis, so that it starts at the fan. With
    // angle 270 and length 12 that is 6 units towards -z.
    volume.transform().setPosition(transform().position() + glm::vec3(0.f, length * 0.5f * angleCos, length * 0.5f * angleSin));

    eng::GameObject& holder = scene.createObject(gameObject().name(), &assembly.transform());
    holder.transform().setPosition(transform().position());
    transform().setParent(&holder.transform());
    // The volume sits beside the fan under the holder, not under the fan, so the blade's spin does
    // not turn it.
    volume.transform().setParent(&holder.transform());
    volume.addComponent<FanTrigger>().fan = this;

    if (eng::GameObject* wind = levelobject::effect(WIND_EFFECT, volume.transform(), true)) {
        wind->transform().setPosition(transform().position());
        const glm::vec3 e = wind->transform().eulerAngles();
        wind->transform().setEulerAngles({angle - 90.f, e.y, e.z});
        particle = wind;
        sys = wind->getComponentInChildren<eng::ParticleSystem>(true);
        if (sys) {
            sys->settings.startSpeed = 13.f;
            // Speed times lifetime is 90% of the volume's length: for length 12, particles live
            // about 0.83 s and travel 10.8 units.
            sys->settings.startLifetime = length / 13.f * 0.9f;
        }
    }
}

glm::vec3 Fan::pushAt(const glm::vec3& m) const {
    const glm::vec3 f = transform().position();
    // Distance along the axis, taken from z unless the axis is nearly vertical, where dividing by
    // a tiny sine would blow up and height is used instead. With angle 270 and force 48, a
    // motorcycle 10 units towards -z has b = 10 and gets a push of 38 towards -z.
    const float b = std::abs(angleSin) > 0.05f ? (m.z - f.z) / angleSin : m.y - f.y;
    return glm::vec3(0.f, angleCos, angleSin) * std::max(force - std::abs(b), 0.f);
}

void Fan::addForce() {
    if (GameData::isOver || GameData::isFail) return;
    Motor* motor = ct_motor ? ct_motor->myMotor.get() : nullptr;
    eng::Rigidbody* body = motor ? motor->motorRigidbody.get() : nullptr;
    if (body) body->addForce(pushAt(body->transform().position()));
}

void Fan::fixedUpdate() {
    CT_Motor* controls = ct_motor.get();
    Motor_Biker* link = controls ? controls->motorBiker.get() : nullptr;
    Controler* hub = link ? link->controler.get() : nullptr;
    if (GameData::isOver || GameData::isFail) {
        // stopped_ lets this shutdown run once, though the step keeps coming here after the race.
        if (!stopped_) {
            stopped_ = true;
            if (sys) sys->stop();
            levelobject::stopSound(hub, Audio::STATE_AUDIO_NAME::UI_FAN);
        }
        return;
    }
    Motor* motor = controls ? controls->myMotor.get() : nullptr;
    if (!motor || !motor->motorRigidbody) return;
    const float dz = std::abs(transform().position().z - motor->motorRigidbody->transform().position().z);
    if (dz < SPIN_RANGE) {
        // Spin speed grows with force: the default 40 becomes 48 after FORCE_FACTOR, which gives
        // 1080 degrees a second.
        transform().rotate({0.f, 0.f, eng::Time::deltaTime * 900.f * force / 40.f});
        if (!isAudio) {
            isAudio = true;
            ++GameData::fanCount;
            levelobject::playSound(hub, Audio::STATE_AUDIO_NAME::UI_FAN);
        }
    } else if (isAudio) {
        isAudio = false;
        // The hum stops only when the last counted fan goes out of range; isAudio makes each fan
        // count itself once per approach.
        if (--GameData::fanCount <= 0) levelobject::stopSound(hub, Audio::STATE_AUDIO_NAME::UI_FAN);
    }
}

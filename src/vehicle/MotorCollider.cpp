/*
 * Keeps a trigger volume on the motorcycle's frame and turns its trigger callbacks into a contact
 * flag and a landing sound. Each physics step copies the frame's pose and raises the recorded peak
 * height; leaving contact restarts that peak, and the next entry measures the fall from it.
 */
#include "vehicle/MotorCollider.h"

#include <string>

#include "audio/Audio.h"
#include "core/Controler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/Motor.h"

bool MotorCollider::counts(const eng::Component& other) {
    // Trigger volumes of the level are no ground, whatever their names.
    if (auto* c = dynamic_cast<const eng::Collider*>(&other); c && c->isTrigger()) return false;
    return other.gameObject().name().find("Trigger") == std::string::npos;
}

float MotorCollider::bodyHeight() const {
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m ? m->motorRigidbody.get() : nullptr;
    return body ? body->position().y : 0.f;
}

void MotorCollider::fixedUpdate() {
    Motor* m = myMotor.get();
    if (!m || m->isDie) return;
    eng::Rigidbody* body = m->motorRigidbody.get();
    auto* own = gameObject().getComponent<eng::Rigidbody>();
    if (!body || !own) return;
    own->setPosition(body->position());
    own->setRotation(body->rotation());
    high = std::max(high, body->position().y);
}

void MotorCollider::onTriggerEnter(eng::Component& other) {
    if (!counts(other)) return;
    isContact = true;
    Motor* m = myMotor.get();
    if (!m || m->isDie) return;
    float drop = high - bodyHeight();
    // The fall is peak minus present height, so a peak of 7 and a landing at 3 give 4, above the
    // silent limit, and a loudness of 4 / 5 = 0.8.
    if (drop > SILENT_DROP) {
        Controler* h = m->hub();
        if (Audio* audio = h ? h->myAudio.get() : nullptr) audio->motorDropGround(drop / DROP_LOUDNESS);
    }
}

void MotorCollider::onTriggerStay(eng::Component& other) {
    if (counts(other)) isContact = true;
}

void MotorCollider::onTriggerExit(eng::Component& other) {
    if (!counts(other)) return;
    Motor* m = myMotor.get();
    if (!m || m->isDie) return;
    isContact = false;
    high = bodyHeight();
}

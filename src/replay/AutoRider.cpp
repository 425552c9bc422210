#include "replay/AutoRider.h"

#include <cmath>
#include <optional>

#include <glm/gtc/constants.hpp>

#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/MotorBody.h"
#include "vehicle/Wheel.h"

namespace {
constexpr float kDegrees = 180.f / glm::pi<float>();

// Height of the level geometry under (z) in the race plane, if there is any within reach.
std::optional<float> groundHeight(const glm::vec3& body, float z) {
    eng::PhysicsWorld* world = eng::PhysicsWorld::current();
    if (!world) return std::nullopt;
    unsigned mask = eng::Layers::mask(Layer::BAKED_OBJ) | eng::Layers::mask("Default");
    eng::RaycastHit hit;
    glm::vec3 from(body.x, body.y + AutoRider::RAY_HEIGHT, z);
    if (!world->raycast(from, {0.f, -1.f, 0.f}, AutoRider::RAY_LENGTH, mask, hit)) return std::nullopt;
    return hit.point.y;
}

bool touching(const eng::Ref<Wheel>& w) { return w && w->isContact; }
}  // namespace

bool AutoRider::looksAtGround(const Controler& hub) {
    CT_Game* game = hub.ct_game.get();
    CT_Motor* controls = hub.ct_motor.get();
    Motor* motor = controls ? controls->myMotor.get() : nullptr;
    return game && game->isGetReady && motor && motor->motorRigidbody && !motor->isDie && !GameData::isOver &&
           !GameData::isFail;
}

RideControls AutoRider::decide(const Controler& hub) {
    RideControls c;
    if (!looksAtGround(hub)) {
        stalledSteps_ = 0;
        return c;
    }
    Motor* motor = hub.ct_motor->myMotor.get();
    eng::Rigidbody* body = motor->motorRigidbody.get();

    glm::vec3 p = body->position();
    glm::vec3 v = body->velocity();
    glm::vec3 forward = body->rotation() * glm::vec3(0.f, 0.f, 1.f);
    float pitch = std::atan2(forward.y, forward.z) * kDegrees;   // nose up positive
    bool grounded = touching(motor->frontWheel) || touching(motor->backWheel);

    // Slope of the ground ahead in the direction of travel; in the air that is where it lands.
    float dir = v.z >= 0.f ? 1.f : -1.f;
    auto nearY = groundHeight(p, p.z + dir * LOOK_NEAR);
    auto farY = groundHeight(p, p.z + dir * LOOK_FAR);
    float slope = 0.f;
    if (nearY && farY) slope = std::atan2((*farY - *nearY) * dir, LOOK_FAR - LOOK_NEAR) * kDegrees;

    float error = pitch - slope;
    float band = grounded ? PITCH_DEADBAND : AIR_DEADBAND;
    c.pitchUp = error < -band;
    c.pitchDown = error > band;

    // A drop matters only to a fast motorcycle on the ground: look for one only then.
    if (grounded && std::abs(v.z) > DROP_SPEED) {
        auto hereY = groundHeight(p, p.z);
        auto dropY = groundHeight(p, p.z + dir * LOOK_DROP);
        if (hereY && (!dropY || *hereY - *dropY > DROP_HEIGHT)) {
            c.brake = true;
            return c;
        }
    }
    c.acc = true;
    // Stalled against a step or a crate: lift the front over it, again while it holds.
    stalledSteps_ = grounded && std::abs(v.z) < STALL_SPEED ? stalledSteps_ + 1 : 0;
    if (stalledSteps_ >= STALL_STEPS) {
        c.raise = (stalledSteps_ - STALL_STEPS) % RAISE_EVERY == 0;
        // Leaning back helps the front wheel up a step it is pushing against.
        if (touching(motor->frontWheel) && !motor->frontWheel->isOnGround) {
            c.pitchUp = true;
            c.pitchDown = false;
        }
    }
    return c;
}

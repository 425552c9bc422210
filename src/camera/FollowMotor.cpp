/*
 * Builds the chase rig and steers it once per frame in lateUpdate. Each frame picks a target,
 * eases the height and the track position towards it, and derives the lead of the target over the
 * rig. That lead then drives the yaw, the field of view and the look-at offset. The event methods
 * only set flags, goals and timers that lateUpdate reads, so a crash or a finish plays out over
 * the following frames. A race needs reset first and lerpStart after it, because reset leaves the
 * track easing at rate 0.
 */
#include "camera/FollowMotor.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/template/Template.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/Wheel.h"

namespace {

// The clamp keeps a long frame from overshooting: rate 5 over 0.5 s would be 2.5 of the way, and
// lands on the goal instead.
float ease(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

// A share `perFrame` of the way per tuned frame, as the same easing over `dt` seconds.
float frameShare(float perFrame, float dt) {
    // What remains after one tuned frame is 1 - k, so it is raised to the number of tuned frames
    // in dt. A share of 0.064 over 0.064 s, two tuned frames, gives 1 - 0.936 * 0.936, about
    // 0.124.
    const float k = std::clamp(perFrame, 0.f, 1.f);
    return 1.f - std::pow(1.f - k, dt / FollowMotor::TUNED_FRAME);
}

constexpr glm::vec3 kStartOffset{0.f, 5.f, 10.f};   ///< the rig's place at a race start, from the body
constexpr float kOverLookAtZ = -6.f;                ///< where the look-at drifts after the goal
constexpr float kOverLookAtRate = 0.35f;
constexpr float kOverLookAtHeight = 0.5f;
constexpr float kSwingYaw = -35.f;                  ///< three-quarter front view after the goal
constexpr float kSwingRate = 2.f;                   ///< the swing takes 1 / 2 s

}  // namespace

FollowMotor* FollowMotor::createRig(eng::Scene& scene, Controler& hub, std::string* error) {
    auto tpl = eng::TemplateLoader::load(RIG_TEMPLATE, error);
    if (!tpl) return nullptr;
    eng::GameObject& rig = scene.instantiate(tpl->root());
    auto find = [&](const char* name) -> eng::GameObject* {
        eng::Transform* t = rig.transform().findDeep(name);
        return t ? &t->gameObject() : nullptr;
    };
    eng::GameObject* cam = find(CAMERA_NAME);
    eng::GameObject* p[4] = {find("parent1"), find("parent2"), find("parent3"), find("parent4")};
    // The camera must hang under parent3, since lateUpdate moves only that node and reads the
    // camera's position back from it.
    if (!cam || !cam->getComponent<eng::Camera>() || !p[0] || !p[1] || !p[2] || !p[3] || !cam->transform().isChildOf(p[2]->transform())) {
        if (error) *error = std::string(RIG_TEMPLATE) + ": expected parent1 to parent4 and a camera \"" + CAMERA_NAME + "\" under parent3";
        // A rejected rig is removed again, so a failure leaves nothing of it in the scene and
        // hub.followMotor unchanged.
        eng::destroyImmediate(rig);
        return nullptr;
    }
    auto& follow = cam->addComponent<FollowMotor>();
    follow.flameShake = &cam->addComponent<FlameShake>();
    follow.parent1 = p[0];
    follow.parent2 = p[1];
    follow.parent3 = p[2];
    follow.parent4 = p[3];
    if (eng::GameObject* gui = find(GUI_MODEL_CAMERA_NAME)) follow.guiModelCamera = gui->getComponent<eng::Camera>();
    follow.ct_motor = hub.ct_motor;
    follow.ct_biker = hub.ct_biker;
    hub.followMotor = &follow;
    return &follow;
}

void FollowMotor::lerp(float& value, float goal) {
    // Easing by a share of the remainder only creeps up on its goal; this closes the last gap.
    if (std::abs(value - goal) < SETTLE) value = goal;
}

eng::Camera* FollowMotor::camera() const { return gameObject().getComponent<eng::Camera>(); }

void FollowMotor::start() {
    if (eng::Camera* gui = guiModelCamera.get()) gui->setAspect(GUI_MODEL_ASPECT);
}

void FollowMotor::easeFieldOfView(float goal) {
    eng::Camera* cam = camera();
    if (!cam) return;
    cam->fieldOfView = ease(cam->fieldOfView, goal, cameraFieldDamping * eng::Time::deltaTime);
    lerp(cam->fieldOfView, goal);
}

void FollowMotor::play(const eng::Ref<eng::GameObject>& holder, const char* clip) {
    if (eng::Animation* anim = holder ? holder->getComponent<eng::Animation>() : nullptr) anim->play(clip);
}

// Moves parent3 first and reads the camera's z afterwards, so the track easing begins where the
// camera really stands. Without a body the rig stays put, but the easing still starts.
void FollowMotor::lerpStart() {
    CT_Motor* controls = ct_motor.get();
    Motor* motor = controls ? controls->myMotor.get() : nullptr;
    eng::Rigidbody* body = motor ? motor->motorRigidbody.get() : nullptr;
    if (body && parent3) parent3->transform().setPosition(body->transform().position() + kStartOffset);
    targetLerpZ = transform().position().z;
    zDamping = 2.f;
    if (eng::Camera* cam = camera()) cam->fieldOfView = cameraFieldStop;
}

float FollowMotor::yaw() const {
    // From here on angle is the yaw the swing starts from, no longer degrees per unit of lead.
    if (isRotate) return ease(angle, kSwingYaw, (eng::Time::time - rotateStartTime) * kSwingRate);
    // At the default 5 and 5, a lead of 1 gives 10 degrees and a lead of -1 gives 0.
    return startAngle + angle * diffTargetLerpZ;
}

void FollowMotor::lateUpdate() {
    if (GameData::isInSea || state != STATE::wait || !parent3) return;
    const float dt = eng::Time::deltaTime;
    CT_Motor* controls = ct_motor.get();
    Motor* motor = controls ? controls->myMotor.get() : nullptr;
    eng::Rigidbody* body = motor ? motor->motorRigidbody.get() : nullptr;
    CT_Biker* rider = ct_biker.get();
    Biker* biker = rider ? rider->myBiker.get() : nullptr;
    eng::Transform* root = biker ? biker->root.get() : nullptr;

    if (isDie) {   // crash: pull back
        distance = ease(distance, dieDistance, dieDamping * dt);
        height = ease(height, dieHeight, dieDamping * dt);
        easeFieldOfView(cameraFieldOverFaild);
    }
    if (isFeature) {   // crash: close-up
        distance = ease(distance, dieDistance * 0.5f, dieDamping * dt);
        height = ease(height, dieHeight * 0.5f, dieDamping * dt);
    }
    // After a crash short of the goal the camera follows the rider's root, which may part from the
    // motorcycle; once the race is over that no longer applies.
    if (!GameData::isFail || GameData::isOver) {
        target = follow ? follow.get() : body ? &body->transform() : root;
        if (GameData::isOver) {
            overLookAtZ = ease(overLookAtZ, kOverLookAtZ, dt * kOverLookAtRate);
            lookAtDiff = {0.f, kOverLookAtHeight, overLookAtZ};
            easeFieldOfView(cameraFieldOverFaild);
        } else {
            // These offsets were computed at the end of the previous frame, from the field of view
            // it reached.
            lookAtDiff = {0.f, lookAtDiffY, lookAtDiffZ};
        }
    } else {
        target = root;
        lookAtDiff = glm::vec3(0.f);
    }
    eng::Transform* t = target.get();
    if (!t) return;
    const glm::vec3 at = t->position();

    // Height follows quickly on the ground and while rising, lazily while falling.
    float rate = 2.f;
    const bool contact = (motor && motor->frontWheel && motor->frontWheel->isContact) ||
                         (motor && motor->backWheel && motor->backWheel->isContact);
    if (body && !contact) rate = body->velocity().y > 0.f ? 5.f : 0.7f;
    // The rate is itself eased, so leaving or touching the ground does not jerk the height.
    heightDamping = ease(heightDamping, rate, dt * 4.f);
    lerp(heightDamping, rate);
    float y = ease(parent3->transform().position().y, at.y + height, heightDamping * dt);
    lerp(y, at.y + height);

    targetLerpZ = ease(targetLerpZ, at.z, frameShare(zDamping * TUNED_FRAME, dt));
    lerp(targetLerpZ, at.z);
    diffTargetZ = at.z - targetLerpZ;
    // A second easing at half the rate smooths the lead; the clamp below bounds it before the yaw
    // and the view use it.
    diffTargetLerpZ = ease(diffTargetLerpZ, diffTargetZ, frameShare(zDamping * 0.5f * TUNED_FRAME, dt));
    lerp(diffTargetLerpZ, diffTargetZ);
    diffTargetLerpZ = std::clamp(diffTargetLerpZ, lookAtTargetZPlaneMin, lookAtTargetZPlaneMax);

    const float turn = yaw();
    if (!isRotate) {
        // A lead of 0.5 aims for 22 + 8 * 0.5 = 26 degrees. A negative lead counts as 0, so the
        // view does not narrow below its resting width.
        easeFieldOfView(isShake ? cameraFieldShake : cameraFieldStop + cameraFieldMoveDiff * std::max(diffTargetLerpZ, 0.f));
        if (eng::Camera* cam = camera()) {
            // Share of the widening reached: 26 degrees gives 0.5, hence a look-at height of 0.75
            // and a look-at lead of 2.
            const float wide = (cam->fieldOfView - cameraFieldStop) / cameraFieldMoveDiff;
            lookAtDiffY = lookAtDiffYStart + wide * (lookAtDiffYEnd - lookAtDiffYStart);
            lookAtDiffZ = lookAtDiffZStart + wide * (lookAtDiffZEnd - lookAtDiffZStart);
        }
    }

    eng::Transform& rig = parent3->transform();
    const glm::quat q = glm::angleAxis(glm::radians(turn), glm::vec3(0.f, 1.f, 0.f));
    // Yaw 0 puts the rig straight out on +x. At 5 degrees and distance 14 it stands about 13.9 out
    // and 1.2 back along z; a negative yaw moves it ahead of the target.
    rig.setPosition(glm::vec3(at.x, at.y, targetLerpZ) - (q * glm::vec3(-1.f, 0.f, 0.f)) * distance);
    const glm::vec3 eye = transform().position();
    rig.setPosition({eye.x, y, eye.z});   // the eased height replaces the target's
    // Aimed only after the rig's last move, because the camera is carried by it.
    transform().lookAt(at + lookAtDiff);
    // Posts and gantries between this camera and what it follows are thinned out over it.
    eng::SeeThroughSettings& seeThrough = eng::RenderSettings::current().seeThrough;
    seeThrough.camera = camera();
    seeThrough.subject = target;
}

void FollowMotor::startFlameShake() {
    if (FlameShake* shake = flameShake.get()) shake->startShake();
    isShake = true;
}

// Starts a timed sequence: one second easing towards the die distance, two seconds of close-up at
// half of it, then featureEnd's slow retreat.
void FollowMotor::die() {
    play(parent2, DIE_SHAKE);
    isDie = true;
    invoke("featureStart", 1.f);
}

void FollowMotor::featureStart() {
    isDie = false;
    isFeature = true;
    invoke("featureEnd", 2.f);
}

// Turns the pull-back on again with far goals and a tenth of the rate, so the camera drifts out
// towards 18 instead of 9.
void FollowMotor::featureEnd() {
    isDie = true;
    isFeature = false;
    dieDamping = 0.1f;
    dieHeight = 3.f;
    dieDistance = 18.f;
}

void FollowMotor::resultAnimation() {
    // Must be set before yaw next runs: angle 5 with a lead of 1 becomes 5 * 0.5 - 10 = -7.5, from
    // which the swing goes to -35.
    angle = angle * diffTargetLerpZ * 0.5f - 10.f;
    isRotate = true;
    rotateStartTime = eng::Time::time;
    height = 1.f;
    invoke("staticAnimation", 3.f);
}

void FollowMotor::staticAnimation() { play(parent1, STATIC_CLIP); }

void FollowMotor::reset() {
    for (const auto* holder : {&parent1, &parent2, &parent4})
        if (eng::Animation* anim = *holder ? (*holder)->getComponent<eng::Animation>() : nullptr) anim->stop();
    // Outermost first: these are world positions, and moving a parent later would drag its already
    // placed children away from the origin.
    for (const auto* holder : {&parent4, &parent3, &parent1, &parent2})
        if (*holder) (*holder)->transform().setPosition(glm::vec3(0.f));
    transform().setPosition(glm::vec3(0.f));
    // Drops pending crash and finish steps, which would otherwise fire into the next race.
    cancelInvoke();
    state = STATE::wait;
    lookAtDiff = glm::vec3(0.f);
    targetLerpZ = diffTargetZ = diffTargetLerpZ = 0.f;
    distance = 14.f;
    height = 2.f;
    dieDistance = 9.f;
    dieHeight = 1.8f;
    dieDamping = 1.f;
    heightDamping = 2.f;
    // At rate 0 the rig's track position stands still until lerpStart raises it.
    zDamping = 0.f;
    isDie = isFeature = isRotate = isShake = false;
    angle = 5.f;
    rotateStartTime = 0.f;
    overLookAtZ = 3.f;
    if (FlameShake* shake = flameShake.get()) shake->reset();
}

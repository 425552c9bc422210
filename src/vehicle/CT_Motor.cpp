/*
 * Turns the rider's commands into forces on the motorcycle and tells pose, sound, camera and
 * display about them. In a physics step `consumeCommand` compares the command with the held flags
 * and calls the matching start or end method; `fixedUpdate` then applies forces according to those
 * flags. Tilt takes another way: `gravityCheck` sets the lean flags itself, and the button lean
 * methods refuse while `GameData::isGravity` is set. The first accepted input runs
 * `motorStartMove`, which works once until `reset`. `init` builds the motorcycle and hands its
 * points to the pose; `reset` destroys it and belongs between two calls of `init`.
 */
#include "vehicle/CT_Motor.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "audio/CT_Audio.h"
#include "camera/BaseParticle.h"
#include "camera/Curve.h"
#include "camera/FlameShake.h"
#include "camera/FollowMotor.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/TeachUI.h"
#include "vehicle/BaseMotor.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Acceleration.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/CT_MotorCheck.h"
#include "vehicle/MotorBody.h"
#include "vehicle/Motor_Biker.h"
#include "vehicle/Wheel.h"

namespace {

constexpr float kTiltDeadZone = 0.1f;
constexpr float kTeachTiltFrameDelay = 1.2f;   // s of real time into the lean lesson
constexpr float kNitroPitchMax = 1.2f;

// Tutorial steps in which the tilt does not lean.
bool tiltIgnored(TeachUI::STATE s) {
    using S = TeachUI::STATE;
    return s == S::Acc || s == S::AccToBrake || s == S::Brake || s == S::BrakeToTitl || s == S::Nitro || s == S::Handle;
}

}  // namespace

Controler* CT_Motor::hub() const {
    Motor_Biker* link = motorBiker.get();
    return link ? link->controler.get() : nullptr;
}

bool CT_Motor::raceEnded() const { return GameData::isOver || GameData::isFail; }

// ---------------------------------------------------------------- inputs

void CT_Motor::startAcc() {
    if (isAccrate) return;
    Controler* h = hub();
    Audio* audio = h ? h->myAudio.get() : nullptr;
    if (audio) audio->startCount = 0;
    accAccrateTime = eng::Time::time;
    if (audio) audio->playSound(Audio::STATE_AUDIO_NAME::MOTOR_ACC);
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m ? m->motorRigidbody.get() : nullptr;
    // The rev sound needs a pause since the last release and a slow motorcycle. With a
    // `maxVelocity` of 30 the limit is 15: speeds of 3 up and 11 forwards sum to 14 and play it, 5
    // and 11 do not.
    if (audio && body && eng::Time::time - lastAccrateTime > REV_PAUSE) {
        glm::vec3 v = body->velocity();
        if (std::abs(v.y) + std::abs(v.z) <= 0.5f * m->maxVelocity) audio->motorBoomChoice(m->motorIndex);
    }
    isAccrate = true;
    motorStartMove();
}

void CT_Motor::endAcc() {
    Controler* h = hub();
    if (Audio* audio = h ? h->myAudio.get() : nullptr) audio->stopSound(Audio::STATE_AUDIO_NAME::MOTOR_START);
    lastAccrateTime = eng::Time::time;
    isAccrate = false;
    if (CT_Audio* engine = h ? h->ct_audio.get() : nullptr) {
        engine->isStartMotor = false;
        engine->motorPitch = engine->minMotorPitch;
    }
}

void CT_Motor::startBrake() {
    if (isDeAccrate) return;
    isDeAccrate = true;
    motorStartMove();
    if (Motor* m = myMotor.get()) m->isBrakeDropGround = false;
}

void CT_Motor::endBrake() {
    if (Motor* m = myMotor.get()) {
        if (Wheel* f = m->frontWheel.get()) f->lockFreezeRotation();
        if (Wheel* b = m->backWheel.get()) b->allowRotation();
    }
    isDeAccrate = false;
    Controler* h = hub();
    // `fixedUpdate` starts the brake lean on the pose alone, without `isPitchDown`. This class's
    // own `endPitchDown` would therefore return early and leave the rider leaning, so the pose is
    // told directly.
    if (CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr) pose->endPitchDown();
}

void CT_Motor::startPitchUp() {
    if (GameData::isGravity || isPitchUp) return;
    titl = 1.f;
    commonStartPitchUp();
}

void CT_Motor::startPitchDown() {
    if (GameData::isGravity || isPitchDown) return;
    titl = 1.f;
    commonStartPitchDown();
}

void CT_Motor::endPitchUp() {
    // With tilt steering `isPitchUp` differs from the released button, so `consumeCommand` calls
    // this at each step of a tilt lean. The `isGravity` test keeps those calls from ending it.
    if (!GameData::isGravity && isPitchUp) commonEndPitchUp();
}

void CT_Motor::endPitchDown() {
    if (!GameData::isGravity && isPitchDown) commonEndPitchDown();
}

void CT_Motor::raise() {
    if (!isCanRaise) return;
    Controler* h = hub();
    if (CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr) pose->raise();
    motorStartMove();
    // Blocks further raises until the delayed call below. `reset` cancels that call and so has to
    // set the flag itself.
    isCanRaise = false;
    invoke("setCanRaise", RAISE_COOLDOWN);
    if (Motor* m = myMotor.get()) m->raise();
}

void CT_Motor::startFlamePush() {
    if (isFlamePush || GamingStorageData::flamePushTime <= 0.f) return;
    GamingStorageData::isFlamePushing = true;
    motorStartMove();
    flamePushLastPercent = flamePushNewPercent = 0.f;
    isFlamePush = true;
    flamePushTime = eng::Time::time;
    flamePushAllTime = GamingStorageData::flamePushTime;
    Controler* h = hub();
    if (FollowMotor* camera = h ? h->followMotor.get() : nullptr) camera->startFlameShake();
    if (GamingDisplayUI* hud = h ? h->gamingDisplayUI.get() : nullptr) hud->shakeAppear();
    if (Motor* m = myMotor.get()) {
        BaseParticle::startEffect(m->motorFlamePushParticle);
        BaseParticle::endEffect(m->motorGasParticle);
    }
    if (Audio* audio = h ? h->myAudio.get() : nullptr) {
        audio->playSound(Audio::STATE_AUDIO_NAME::MOTOR_NOTIR);
        // Saved for `endFlamePush`. The `isFlamePush` test on entry protects it: a second start
        // would store the raised value as the one to restore.
        audio->oldPitchMax = audio->pitchMax;
        audio->pitchMax = kNitroPitchMax;
    }
}

void CT_Motor::endFlamePush() {
    GamingStorageData::isFlamePushing = false;
    isFlamePush = false;
    Controler* h = hub();
    if (FollowMotor* camera = h ? h->followMotor.get() : nullptr) {
        if (FlameShake* shake = camera->flameShake.get()) shake->isShake = false;
        camera->isShake = false;
    }
    if (GamingDisplayUI* hud = h ? h->gamingDisplayUI.get() : nullptr) hud->shakeDisappear();
    if (Motor* m = myMotor.get()) {
        BaseParticle::endEffect(m->motorFlamePushParticle);
        BaseParticle::startEffect(m->motorGasParticle);
    }
    if (Audio* audio = h ? h->myAudio.get() : nullptr) {
        audio->stopSound(Audio::STATE_AUDIO_NAME::MOTOR_NOTIR);
        audio->pitchMax = audio->oldPitchMax;
    }
}

void CT_Motor::commonStartPitchUp() {
    Motor* m = myMotor.get();
    // State 1 means a tilt lean upwards is already under way. A new reading then only updates
    // strength and start time, and the on-ground coefficient keeps its value instead of dropping
    // to 0 at each small change of the tilt. Button leans leave the state alone and start afresh.
    if (gravityState != 1 && m) {
        m->usePitchUpOnGroundCoefficient = 0.f;
        isBackWheelIsContact = m->backWheel && m->backWheel->isContact;
        isFrontWheelIsContact = m->frontWheel && m->frontWheel->isContact;
    }
    startPitchTime = eng::Time::time;
    Controler* h = hub();
    if (CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr) pose->startPitchUp(titl);
    motorStartMove();
    isPitchUp = true;
}

void CT_Motor::commonStartPitchDown() {
    Motor* m = myMotor.get();
    // State 2 is the same for a tilt lean downwards.
    if (gravityState != 2 && m) {
        m->usePitchDownOnGroundCoefficient = 0.f;
        isBackWheelIsContact = m->backWheel && m->backWheel->isContact;
        isFrontWheelIsContact = m->frontWheel && m->frontWheel->isContact;
    }
    startPitchTime = eng::Time::time;
    Controler* h = hub();
    if (CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr) pose->startPitchDown(titl);
    motorStartMove();
    isPitchDown = true;
}

void CT_Motor::commonEndPitchUp() {
    Controler* h = hub();
    if (CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr) pose->endPitchUp();
    isPitchUp = false;
}

void CT_Motor::commonEndPitchDown() {
    Controler* h = hub();
    if (CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr) pose->endPitchDown();
    isPitchDown = false;
}

void CT_Motor::motorStartMove() {
    // Every input start calls this, so the flag makes the start effects and notices happen once
    // per ride. `holdMotor` waits for the same flag.
    if (isStart) return;
    isStart = true;
    GameData::isStart = true;
    Controler* h = hub();
    if (CT_MotorCheck* check = h ? h->ct_motorCheck.get() : nullptr) check->isStart = true;
    if (Motor* m = myMotor.get()) {
        BaseParticle::startEffect(m->motorGasParticle);
        m->motorStartMove();
    }
    if (CT_Game* game = h ? h->ct_game.get() : nullptr) game->playerStart();
    if (CT_Biker* rider = h ? h->ct_biker.get() : nullptr)
        if (Biker* body = rider->myBiker.get()) body->startMove();
    if (CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr) pose->startMove();
    GamingStorageData::isStartPlay = false;
}

void CT_Motor::teachSetNoUse() {
    isAccrate = isDeAccrate = isPitchUp = isPitchDown = false;
    // Released for the steps to come too: a button still held counts again only once pressed anew.
    command.acc = command.brake = command.pitchUp = command.pitchDown = false;
}

void CT_Motor::stop() {
    endAcc();
    endPitchDown();
    endPitchUp();
    endFlamePush();
    if (Motor* m = myMotor.get()) {
        m->particleEnd();
        m->stop();
    }
    invoke("motorReachGoal", GOAL_BRAKE_DELAY);
}

void CT_Motor::over() {
    if (Motor* m = myMotor.get()) m->particleEnd();
    endFlamePush();
    isAccrate = isDeAccrate = isPitchUp = isPitchDown = false;
    if (Motor* m = myMotor.get()) m->over();
}

// ---------------------------------------------------------------- set-up

void CT_Motor::init() {
    // Only a fresh play clears the log and the step count. `motorStartMove` drops the flag, so a
    // rebuild after the first input goes on with the same log and rising step numbers.
    if (GamingStorageData::isStartPlay) {
        rideLog.clear();
        rideStep = 0;
        command = lastCommand = RideCommand{};
    }
    eng::GameObject* holder = motor.get();
    eng::GameObject* parent = motorParent.get();
    if (!holder || !parent) {
        eng::logWiring(std::string("the rider controls have no ") + (holder ? "motorcycle parent" : "motorcycle holder"));
        return;
    }
    auto& m = holder->addComponent<BaseMotor>();
    if (!m.createMotor(*parent, *this)) {
        holder->scene().destroyImmediate(m);
        return;
    }
    myMotor = &m;
    m.buildMotor();
    limbsInit();
    otherInit();
}

void CT_Motor::limbsInit() {
    Motor* m = myMotor.get();
    Controler* h = hub();
    CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr;
    if (!m || !pose) return;
    pose->leftFootPosition = m->leftFoots;
    pose->rightFootPosition = m->rightFoots;
    pose->leftHandPosition = m->leftHand;
    pose->rightHandPosition = m->rightHand;
    pose->motorBodyPosition = m->motorHipsBody;
    pose->hipsYPosition = m->hipsY;
    pose->hipsZPosition = m->hipsZ;
    pose->headLookAtPosition = m->head;
    pose->pitchUp = m->pitchUpTran;
    pose->pitchDown = m->pitchDownTran;
    pose->myMotor = m;
    // Starts the mass at the rider's hips. `pose->hips` comes from `CT_Biker::limbsInit`, so the
    // rider has to be built before the motorcycle for this to take place.
    if (eng::Transform* hipsY = m->hipsY.get(); hipsY && pose->hips) hipsY->setPosition(pose->hips->position());
    pose->hipsYCloneDown = m->hipsYCloneDown;
    pose->hipsYCloneUp = m->hipsYCloneUp;
    pose->hipsZCloneBack = m->hipsZCloneBack;
    pose->hipsZCloneFront = m->hipsZCloneFront;
    pose->hipsOrg = m->hipsOrg;
}

void CT_Motor::otherInit() {
    Controler* h = hub();
    // Without a curve the samples are all zero: nitro then uses up nothing until its time is over,
    // when `burnFlamePush` takes the whole budget at once.
    if (Curve* curves = h ? h->curve.get() : nullptr) flamePushCuve = Func::parseCurve(curves->flushPushCuve);
    else flamePushCuve.assign(Func::CURVE_SAMPLES, 0.f);
    if (Motor* m = myMotor.get()) autoAddQue = m->traits.autoAddQue;
}

void CT_Motor::reset() {
    isAccrate = isDeAccrate = isPitchUp = isPitchDown = isFlamePush = false;
    isStart = false;
    isCanRaise = true;
    // Goes together with clearing `isInvokeTruck`: if the flag stayed set while its delayed call
    // was gone, `checkIsTruck` would not schedule another and the relapse count would never be
    // cleared. A pending goal call must not reach the next motorcycle either.
    cancelInvoke();
    isInvokeTruck = false;
    isTruckCount = isTruckAddCount = 0;
    gravityState = 0;
    oldPosition = GamingStorageData::checkPointStartPosition + glm::vec3(0.f, 0.5f, 0.f);
    if (Motor* m = myMotor.get()) {
        eng::Scene& scene = m->gameObject().scene();
        // The model goes before the component that holds the reference to it.
        if (eng::GameObject* model = m->motor.get()) scene.destroyImmediate(*model);
        scene.destroyImmediate(*m);
    }
    myMotor = nullptr;
}

void CT_Motor::invokeClearTruckAddCount() {
    isTruckAddCount = 0;
    isInvokeTruck = false;
}

// ---------------------------------------------------------------- per step

void CT_Motor::consumeCommand() {
    RideCommand c = command;
    // Raise and nitro are single presses. Clearing them here makes a press act for one step;
    // clearing them in `lastCommand` below makes a press in the very next step count as a change
    // again.
    command.raise = command.nitro = false;
    // Logged before the tests below, so steps whose input is refused still count and the numbers
    // keep pace with the physics steps.
    ridecommand::recordChanges(rideStep++, lastCommand, c, rideLog);
    lastCommand = c;
    lastCommand.raise = lastCommand.nitro = false;
    Controler* h = hub();
    CT_Game* game = h ? h->ct_game.get() : nullptr;
    if (!game || !game->isGetReady || raceEnded()) return;
    // Compared with what the controls hold now: a restart or the goal may have released them.
    if (c.acc != isAccrate) c.acc ? startAcc() : endAcc();
    if (c.brake != isDeAccrate) c.brake ? startBrake() : endBrake();
    if (c.pitchUp != isPitchUp) c.pitchUp ? startPitchUp() : endPitchUp();
    if (c.pitchDown != isPitchDown) c.pitchDown ? startPitchDown() : endPitchDown();
    if (c.raise) raise();
    if (c.nitro) startFlamePush();
}

void CT_Motor::fixedUpdate() {
    consumeCommand();
    Controler* h = hub();
    if (!isAccrate && !isDeAccrate)
        if (Audio* audio = h ? h->myAudio.get() : nullptr) audio->playSound(Audio::STATE_AUDIO_NAME::MOTOR_NOT_ACC);
    if (CT_Game* game = h ? h->ct_game.get() : nullptr; game && !game->isGetReady) return;
    Motor* m = myMotor.get();
    if (!m) return;
    Wheel* front = m->frontWheel.get();
    Wheel* back = m->backWheel.get();
    if (!raceEnded()) {
        simulateMotorUsingOtherForce();
        checkIsTruck();
    }
    if (!GameData::isFail) holdMotor();
    if (!isAccrate) {
        dropAccInNotDriving();
        m->endRotate();
    } else if (back && back->isContact) {
        // The throttle drives only through a back wheel on the ground; in the air it adds no
        // force.
        m->startRotate();
        m->addForce();
    } else {
        m->endRotate();
    }
    // The throttle wins over the brake, though the brake lean below still applies when both are
    // held.
    if (isDeAccrate && !isAccrate) m->brake();
    if (isDeAccrate) {
        CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr;
        if (front && front->isContact) {
            // The front wheel on the ground ends the brake lean. With both wheels in the air the
            // pose stays as it was.
            if (pose) pose->endPitchDown();
        } else if (back && back->isContact) {
            if (pose) pose->startPitchDown(BRAKE_LEAN);
        }
    }
    if (isPitchDown) m->pitchDown(eng::Time::time - startPitchTime, titl);
    else if (isPitchUp) m->pitchUp(eng::Time::time - startPitchTime, titl);
    if (isFlamePush) burnFlamePush();
    // Comes after the lean forces, so a new tilt reading acts on the motorcycle from the next
    // step.
    gravityCheck();
}

void CT_Motor::update() {
    if (raceEnded()) return;
    if (Motor* m = myMotor.get()) m->motorWheelRotateParticle();
}

void CT_Motor::lateFixedUpdate() {
    if (raceEnded()) return;
    Controler* h = hub();
    TeachUI* teach = h ? h->teachUI.get() : nullptr;
    if (GameData::isTeach && teach && teach->myState == TeachUI::STATE::Titl &&
        eng::Time::realtimeSinceStartup - teach->titlStartTime > kTeachTiltFrameDelay)
        gravityCheck();
}

void CT_Motor::simulateMotorUsingOtherForce() {
    Motor* m = myMotor.get();
    Wheel* front = m->frontWheel.get();
    Wheel* back = m->backWheel.get();
    eng::Rigidbody* body = m->motorRigidbody.get();
    if (!front || !back || !body) return;

    if (back->isContact) {
        // Landing on the back wheel with the lean held starts the lean over, with its coefficient
        // at 0 and its time at now. Setting the flag limits this to once per landing; leaving the
        // ground arms it again. The front wheel does the same for the lean downwards.
        if (!isBackWheelIsContact && isPitchUp) {
            m->usePitchUpOnGroundCoefficient = 0.f;
            startPitchTime = eng::Time::time;
            isBackWheelIsContact = true;
        }
    } else {
        isBackWheelIsContact = false;
    }
    if (front->isContact) {
        if (!isFrontWheelIsContact && isPitchDown) {
            m->usePitchDownOnGroundCoefficient = 0.f;
            startPitchTime = eng::Time::time;
            isFrontWheelIsContact = true;
        }
    } else {
        isFrontWheelIsContact = false;
    }

    // Nitro leaves out the ground and air forces below, but the contact flags above still have to
    // be kept up to date.
    if (isFlamePush) return;
    bool bodyContact = m->motorBody && m->motorBody->isContact;
    float mass = m->motorAllMass;
    if (front->isContact || back->isContact) {
        // Pushes along the motorcycle's own down axis, not the world's, so on a slope it still
        // presses towards the track.
        body->addRelativeForce(glm::vec3(0.f, -1.f, 0.f) * m->pressMotorCoefficient, eng::ForceMode::Acceleration);
        body->addTorque(-body->angularVelocity() * m->opposeAngularCoefficient, eng::ForceMode::Acceleration);
        bool anyInput = isPitchUp || isPitchDown || isAccrate || isDeAccrate;
        bool ridersMassesLive = m->hipsY && m->hipsY->gameObject().getComponent<eng::Rigidbody>() && m->hipsZ &&
                                m->hipsZ->gameObject().getComponent<eng::Rigidbody>();
        if (!bodyContact && !anyInput && ridersMassesLive && front->isContact != back->isContact) {
            float dz = front->transform().position().z - back->transform().position().z;
            float level;
            // Lowers the raised wheel. A positive torque about x turns +z downwards, so with the
            // back wheel on the ground and the front ahead it brings the nose down. Once the front
            // has swung behind the back (`dz` below 0) the sign flips and it comes down on that
            // side. With the front wheel on the ground both signs are reversed. Ahead of that
            // point the strength follows `dz`: half of LEVEL_WHEELBASE gives half of `autoAddQue`
            // times the mass.
            if (back->isContact) level = dz > 0.f ? autoAddQue * dz / LEVEL_WHEELBASE * mass : -LEVEL_NOSE * mass;
            else level = dz > 0.f ? -autoAddQue * dz / LEVEL_WHEELBASE * mass : LEVEL_NOSE * mass;
            body->addTorque({level, 0.f, 0.f}, eng::ForceMode::Impulse);
        }
    } else if (!bodyContact) {
        glm::vec3 v = body->velocity();
        // Works on the way up only, with a drag in proportion to speed: rising at 4 and moving at
        // 10 gives 4 and 10 times the coefficient. Falling is left to gravity.
        if (v.y > 0.f) {
            body->addTorque({m->inAirQueMotorCoefficient, 0.f, 0.f}, eng::ForceMode::Impulse);
            body->addForce({0.f, -m->inAirSlowDownCoefficient * v.y, -m->inAirSlowDownCoefficient * v.z},
                           eng::ForceMode::Acceleration);
        }
    }
}

void CT_Motor::dropAccInNotDriving() {
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m->motorRigidbody.get();
    if (isFlamePush || raceEnded() || !body) return;
    glm::vec3 v = body->velocity();
    // Each touching wheel adds its share, so at a speed of 10 the motorcycle slows by 10 per
    // second squared on one wheel and by 20 on both.
    for (Wheel* w : {m->backWheel.get(), m->frontWheel.get()})
        if (w && w->isContact) body->addForce(-v, eng::ForceMode::Acceleration);
}

void CT_Motor::holdWheel(eng::Rigidbody* wheel, eng::Transform* marker) {
    if (!wheel || !marker) return;
    glm::vec3 d = marker->position() - wheel->position();
    float d2 = d.y * d.y + d.z * d.z;
    // Sideways distance is left out of the test. Returning here also keeps a wheel that sits on
    // its marker from being normalised as a zero vector.
    if (d2 <= HOLD_DEAD_ZONE) return;
    // The pull grows with the square of the distance: twice as far pulls four times as hard, until
    // HOLD_MAX caps it.
    float k = std::min(HOLD_GAIN * d2, HOLD_MAX);
    wheel->addForce(glm::normalize(d) * wheel->mass() * HOLD_IMPULSE * k, eng::ForceMode::Impulse);
}

void CT_Motor::holdMotor() {
    if (!isStart) return;
    Motor* m = myMotor.get();
    holdWheel(m->frontWheelRigidbody.get(), m->frontWheelTransform.get());
    holdWheel(m->backWheelRigidbody.get(), m->backWheelTransform.get());
}

void CT_Motor::checkIsTruck() {
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m->motorRigidbody.get();
    eng::PhysicsWorld* world = eng::PhysicsWorld::current();
    if (!body || !world) return;
    glm::vec3 push = glm::normalize(body->rotation() * glm::vec3(0.f, 0.f, 1.f)) * m->motorAllMass *
                     std::abs(world->gravity().y) * PUSH_GRAVITY_SHARE;
    glm::vec3 v = body->velocity();
    glm::vec3 p = body->position();
    bool fast = std::abs(v.y) > STUCK_SPEED || std::abs(v.z) > STUCK_SPEED;
    bool still = std::abs(p.y - oldPosition.y) < STUCK_MOVE && std::abs(p.z - oldPosition.z) < STUCK_MOVE;
    // A body that reports speed while its position hardly changes is stuck. The push starts only
    // after more than STUCK_STEPS such steps in a row, so a short bump does not trigger it.
    if (fast && still) {
        if (++isTruckCount > STUCK_STEPS) body->addForce(push, eng::ForceMode::Force);
    } else if (isTruckCount > 0) {
        isTruckCount = 0;
        ++isTruckAddCount;
        // Coming loose counts as one relapse, even after a single stuck step. The first one opens
        // a window of STUCK_WINDOW that later ones do not extend; more than STUCK_RELAPSES within
        // it bring the push at once, which helps a motorcycle that keeps jerking free and catching
        // again.
        if (!isInvokeTruck) {
            isInvokeTruck = true;
            invoke("invokeClearTruckAddCount", STUCK_WINDOW);
        }
        if (isTruckAddCount > STUCK_RELAPSES) body->addForce(push, eng::ForceMode::Force);
    }
    oldPosition = p;
}

void CT_Motor::burnFlamePush() {
    float elapsed = eng::Time::time - flamePushTime;
    if (elapsed < flamePushAllTime && !flamePushCuve.empty()) {
        int i = std::min(static_cast<int>(elapsed / flamePushAllTime * Func::CURVE_SAMPLES),
                         static_cast<int>(flamePushCuve.size()) - 1);
        float p = flamePushCuve[static_cast<size_t>(i)];
        flamePushNewPercent = p;
        // The curve gives the share used so far, so only its growth since the last step is
        // charged: with 4 seconds in all, going from 0.25 to 0.30 takes 0.2 seconds.
        GamingStorageData::reduceFlamePush((p - flamePushLastPercent) * flamePushAllTime);
        flamePushLastPercent = p;
    } else {
        // Takes whatever is left, not a computed share, so no rounding remainder keeps the test
        // for zero below from ending the nitro.
        GamingStorageData::reduceFlamePush(GamingStorageData::flamePushTime);
    }
    if (GamingStorageData::flamePushTime == 0.f) endFlamePush();
    if (Motor* m = myMotor.get()) m->flamePush();
}

void CT_Motor::gravityCheck() {
    if (!GameData::isGravity || raceEnded()) return;
    Controler* h = hub();
    TeachUI* teach = GameData::isTeach && h ? h->teachUI.get() : nullptr;
    if (teach && tiltIgnored(teach->myState)) return;
    CT_Acceleration* acc = h ? h->ct_acceleration.get() : nullptr;
    // A reading that has hardly changed leaves the current lean and its strength as they are.
    if (!acc || !acc->checkCanGet(lastCommand.tilt)) return;
    float t = acc->titl;
    bool lesson = teach && teach->myState == TeachUI::STATE::Titl;
    // `titl` is already damped on contact, so the dead zone is wider on the ground: a curve value
    // of 0.12 leans in the air but becomes 0.096 on the ground and does not.
    if (t > kTiltDeadZone) {
        if (lesson) teach->titlEnd();
        // The opposite lean has to end first: `fixedUpdate` tests `isPitchDown` before
        // `isPitchUp`, so a leftover flag would win over the new lean.
        if (isPitchDown) commonEndPitchDown();
        titl = t;
        commonStartPitchUp();
        // Set after the start call, which reads the old state to tell a new lean from a continued
        // one.
        gravityState = 1;
    } else if (t < -kTiltDeadZone) {
        if (lesson) teach->titlEnd();
        if (isPitchUp) commonEndPitchUp();
        // The strength is passed as a positive number; the method called gives the direction.
        titl = -t;
        commonStartPitchDown();
        gravityState = 2;
    } else {
        Motor* m = myMotor.get();
        bool brakingOnBackWheel = isDeAccrate && m && m->backWheel && m->backWheel->isContact && m->frontWheel &&
                                  !m->frontWheel->isContact;
        // Ending the lean would also end it on the pose, where braking on the back wheel alone is
        // holding the rider forward.
        if (isPitchDown && !brakingOnBackWheel) commonEndPitchDown();
        if (isPitchUp) commonEndPitchUp();
        // The next lean then counts as new and starts its coefficient from 0.
        gravityState = 0;
    }
}

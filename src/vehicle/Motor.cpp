/*
 * Builds the ridden motorcycle from a model template and its number tables, and drives it by
 * forces, torques and velocity changes on its rigid bodies. createMotor reads the tables and
 * places the model; buildMotor then finds the parts by name, joins them with physics joints and
 * attaches the effects, leaving the parts kinematic until motorStartMove. While riding, addForce,
 * brake, pitchUp, pitchDown and raise act through the stored coefficients, choosing ground or air
 * values by the wheels' and body's contact flags. After a crash, over() replaces the jointed parts
 * with one rigid body on the model's root.
 */
#include "vehicle/Motor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "audio/Audio.h"
#include "camera/CT_Particle.h"
#include "camera/Curve.h"
#include "camera/FlushFlameParticle.h"
#include "camera/GasParticle.h"
#include "camera/MotorDirtParticle.h"
#include "core/Controler.h"
#include "core/DebugGame.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/Layer.h"
#include "core/MotorPropertyPercent.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"
#include "progress/GarageMotorLevelUp.h"
#include "progress/MotorCostData.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/MotorBody.h"
#include "vehicle/MotorCollider.h"
#include "vehicle/MotorFork.h"
#include "vehicle/MotorSupport.h"
#include "vehicle/RideRandom.h"
#include "vehicle/Wheel.h"

namespace {

constexpr float kWheelRadiusShare = 0.95f;   // the tyre sinks a little into the ground
constexpr float kSwingArmLimit = 10.f;       // degrees either way
constexpr float kWheelProjectionDistance = 0.04f;
constexpr float kWheelProjectionAngle = 10.f;
// Offsets from the checkpoint's start position, one per wheel. With a checkpoint at y 1 and z 100,
// the back wheel's stored position starts at y 1.35 and z 99.25, the front wheel's at z 100.75.
constexpr glm::vec3 kBackWheelSeed{0.f, 0.35f, -0.75f};
constexpr glm::vec3 kFrontWheelSeed{0.f, 0.35f, 0.75f};
constexpr float kCrashSpeedShare = 1.1f;
constexpr float kCrashSpin = 2.f;
constexpr float kNitroGravityShare = 0.8f;
constexpr float kStopSpeed = 0.2f;
constexpr float kBrakeLeanShare = 0.25f;
constexpr float kBrakeWheelieLean = 0.7f;
// Multiplies the held time in pitchDown on the ground, so the blend weight reaches 1 after about
// 1.43 s (1 / 0.7); pitchUp has no such factor and reaches it after 1 s.
constexpr float kGroundRampRate = 0.7f;
constexpr float kRaiseBase = 0.3f;
constexpr float kRaiseBackWheelShare = 0.3f;
constexpr float kRaiseGroundSlider = 0.1f;
constexpr float kRaiseAirSlider = 0.2f;
constexpr float kRaiseAirLean = 0.5f;
constexpr float kRaiseDelay = 0.2f;
constexpr float kFinishFreezeDelay = 8.f;
constexpr float kDirtSpeed = 4.f;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Returns the body the part already has, or adds one. A body that comes with the model therefore
// keeps whatever settings the caller does not overwrite.
eng::Rigidbody* bodyOf(eng::GameObject& go) {
    if (auto* rb = go.getComponent<eng::Rigidbody>()) return rb;
    return &go.addComponent<eng::Rigidbody>();
}

// The object's render mesh in its own frame, or nullptr when it has none.
const eng::Mesh* meshOf(const eng::GameObject& go) {
    auto* r = go.getComponent<eng::MeshRenderer>();
    return r && r->sharedMesh() ? r->sharedMesh().get() : nullptr;
}

// Leaves a part alone when it already has a collider of some kind, so a shape made in the model
// wins over the one derived from the render mesh. A part without a mesh is logged and gets no
// collider.
void addConvexCollider(eng::GameObject& go) {
    if (go.getComponent<eng::Collider>()) return;
    const eng::Mesh* mesh = meshOf(go);
    if (!mesh) {
        eng::logProblem("motorcycle part \"" + go.name() + "\" has no mesh to collide with");
        return;
    }
    auto& c = go.addComponent<eng::MeshCollider>();
    c.setConvex(true);
    std::string error;
    if (!c.setTriangles(mesh->positions(), mesh->triangles(), &error))
        eng::logProblem("motorcycle part \"" + go.name() + "\": " + error);
}

// Locks all six axes. Callers free the one axis they need afterwards, so this has to run before
// those assignments or it would undo them.
void lockAll(eng::ConfigurableJoint& j) {
    j.xMotion = j.yMotion = j.zMotion = eng::ConfigurableJointMotion::Locked;
    j.angularXMotion = j.angularYMotion = j.angularZMotion = eng::ConfigurableJointMotion::Locked;
}

// Properties 0 to 2 have their own case; stability, number 3, is the default, so a number outside
// the range reads the stability level too.
int upgradeLevel(int property) {
    switch (property) {
    case 0: return GameData::motorSpeedLevel;
    case 1: return GameData::motorAccLevel;
    case 2: return GameData::motorFixbleLevel;
    default: return GameData::stablityLevel;
    }
}


}  // namespace

// Null until createMotor has stored the controls, and also when the controls have no hub. The
// callers test the result and go without sound, poses or registry in that case.
Controler* Motor::hub() const {
    CT_Motor* c = ct_motor.get();
    return c ? c->hub() : nullptr;
}

// Share of the upgrades bought for one property, from 0 to 1: level 3 of 6 gives 0.5. A table with
// no steps gives 0, which also avoids dividing by zero. maxLevel_ must be filled first.
float Motor::levelFraction(int property) const {
    int max = maxLevel_[static_cast<size_t>(property)];
    // A level past the table's steps (a save from a richer table) still reads as fully upgraded.
    return max > 0 ? std::clamp(static_cast<float>(upgradeLevel(property)) / static_cast<float>(max), 0.f, 1.f) : 0.f;
}

// The range text holds a low and a high number for each property, side by side: handling, property
// 2, takes numbers 4 and 5. These and the upgrade share go to the property table, which works out
// the field's value. Needs rangeText_, maxLevel_ and property_ to be loaded.
float Motor::getData(int property, int field) const {
    float low = MotorPropertyPercent::number(rangeText_, 2 * property);
    float high = MotorPropertyPercent::number(rangeText_, 2 * property + 1);
    return property_.value(field, low, high, levelFraction(property));
}

// Returns false, with the reason logged, when the index, the property table, the traits or the
// model cannot be used. motor is assigned in the last step, so after a failed first call
// buildMotor does nothing. Cost table errors and a missing stability curve are logged without
// stopping the build.
bool Motor::createMotor(eng::GameObject& parent, CT_Motor& controls) {
    ct_motor = &controls;
    motorIndex = GameData::motorIndex;
    if (motorIndex < 0 || motorIndex >= static_cast<int>(GarageMotorLevelUp::motorPropertyPercent.size())) {
        eng::logProblem("no motorcycle number " + std::to_string(motorIndex));
        return false;
    }
    // Two indices are in use from here on: modelIndex picks the cost table and the model, while
    // motorIndex picks the property ranges and the traits. They differ when GameData::isTeach is
    // set and another motorcycle is selected.
    int modelIndex = motorIndex;
    if (GameData::isTeach) {
        modelIndex = TEACH_MOTOR;
        // The fixed teaching levels are written into GameData itself, because upgradeLevel reads
        // them from there. This has to happen before the first levelFraction or getData call
        // below, and the values stay in GameData afterwards.
        GameData::motorSpeedLevel = 1;
        GameData::motorAccLevel = 4;
        GameData::motorFixbleLevel = 6;
        GameData::stablityLevel = 7;
        GameData::retryCountLevel = 4;
    }

    MotorCostData cost;
    std::vector<std::string> costErrors;
    MotorCostData::load(modelIndex, cost, costErrors);
    for (const std::string& e : costErrors) eng::logProblem(e);
    maxLevel_ = cost.levelUpNumber;

    rangeText_ = GarageMotorLevelUp::motorPropertyPercent[static_cast<size_t>(motorIndex)];
    Controler* h = hub();
    // Placed after maxLevel_ and rangeText_ are set, since the speed share and the two ends of the
    // speed range passed here come from them.
    if (Audio* audio = h ? h->myAudio.get() : nullptr)
        audio->init(levelFraction(0), MotorPropertyPercent::number(rangeText_, 0),
                    MotorPropertyPercent::number(rangeText_, 1));

    std::string error;
    if (!MotorProperty::load(property_, &error)) {
        eng::logProblem(error);
        return false;
    }
    using F = MotorProperty::Field;
    // Fields read through row0 are the same for every upgrade level; the ones read through getData
    // further down depend on the level.
    auto row0 = [&](int f) { return property_.row0[static_cast<size_t>(f)]; };
    motorDrag = row0(F::MOTOR_DRAG);
    motorBodyMass = row0(F::MOTOR_BODY_MASS);
    motorWheelMass = row0(F::MOTOR_WHEEL_MASS);
    motorForkMass = row0(F::MOTOR_FORK_MASS);
    forkInertia = {row0(F::FORK_SPRING), row0(F::FORK_DAMPER)};
    verticalMass = row0(F::VERTICAL_MASS);
    verticalInertia = {row0(F::VERTICAL_SPRING), row0(F::VERTICAL_DAMPER)};
    horizontalMass = row0(F::HORIZONTAL_MASS);
    horizontalInertia = {row0(F::HORIZONTAL_SPRING), row0(F::HORIZONTAL_DAMPER)};
    pressMotorCoefficient = row0(F::PRESS_MOTOR);
    opposeAngularCoefficient = row0(F::OPPOSE_ANGULAR);
    inAirSlowDownCoefficient = row0(F::IN_AIR_SLOW_DOWN);
    inAirQueMotorCoefficient = row0(F::IN_AIR_QUE_MOTOR);
    sliderAngle = row0(F::SLIDER_ANGLE);
    motorSupportSpring = row0(F::MOTOR_SUPPORT_SPRING);
    motorForkDrag = row0(F::MOTOR_FORK_DRAG);
    // One body, two wheels and two forks, the swing arm counting as the second fork because it is
    // given motorForkMass too. With 100, 10 and 5 this makes 130. The rider's hip masses are not
    // included. Braking, pitching and the nitro push scale by this sum, and torQue does nothing
    // while it is zero or less.
    motorAllMass = motorBodyMass + 2.f * motorWheelMass + 2.f * motorForkMass;

    constexpr int SPEED = 0, ACCELERATION = 1, HANDLING = 2, STABILITY = 3;
    pitchUpOnGroundCoefficient = getData(HANDLING, F::PITCH_UP_ON_GROUND);
    pitchDownOnGroundCoefficient = getData(HANDLING, F::PITCH_DOWN_ON_GROUND);
    pitchUpAirCoefficientMin = getData(HANDLING, F::PITCH_UP_AIR_MIN);
    pitchUpAirCoefficientMax = getData(HANDLING, F::PITCH_UP_AIR_MAX);
    pitchDownAirCoefficientMin = getData(HANDLING, F::PITCH_DOWN_AIR_MIN);
    pitchDownAirCoefficientMax = getData(HANDLING, F::PITCH_DOWN_AIR_MAX);
    brakeCoefficient = getData(HANDLING, F::BRAKE);
    raiseMotorOnGroundCoefficient = getData(HANDLING, F::RAISE_ON_GROUND);
    raiseMotorInAirCoefficient = getData(HANDLING, F::RAISE_IN_AIR);
    raiseAddToMotorQue = getData(HANDLING, F::RAISE_ADD_TO_MOTOR_QUE);
    motorSupportAnthorX = getData(HANDLING, F::MOTOR_SUPPORT_ANTHOR_X);
    motorSupportAnthorY = getData(HANDLING, F::MOTOR_SUPPORT_ANTHOR_Y);
    brakeSlowDownSpeedCoefficient = getData(HANDLING, F::BRAKE_SLOW_DOWN_SPEED);
    maxAngularVelocity = getData(SPEED, F::MAX_ANGULAR_VELOCITY);
    maxVelocity = getData(SPEED, F::MAX_VELOCITY);
    maxAddToque = getData(ACCELERATION, F::MAX_ADD_TOQUE);
    stabiltyCoefficient = getData(STABILITY, F::STABILTY);

    // The traits are the selected motorcycle's, also where another model is ridden.
    std::vector<std::string> traitErrors;
    if (!MotorTraits::load(motorIndex, traits, traitErrors)) {
        for (const std::string& e : traitErrors) eng::logProblem(e);
        return false;
    }
    retryCount = traits.retryCount;

    Curve* curves = h ? h->curve.get() : nullptr;
    const eng::AnimationCurve* stability = curves ? curves->byName(traits.stabiltyCurve) : nullptr;
    if (stability) {
        stabiltyCurveMessage = Func::parseCurve(*stability);
    } else {
        eng::logProblem(curves ? MotorTraits::path(motorIndex) + ": no curve named \"" + traits.stabiltyCurve +
                                     "\": the motorcycle gets no stability torque"
                               : "the race has no curve record: the motorcycle gets no stability torque");
        // Zeros at the full sample count keep the table the same length as a parsed curve, so code
        // that indexes the samples needs no special case.
        stabiltyCurveMessage.assign(Func::CURVE_SAMPLES, 0.f);
    }

    std::string path = "Motor/motor" + std::to_string(modelIndex);
    // The template is kept in the controls, so building again with the same controls reuses it. It
    // is not reloaded when modelIndex differs, so controls meant for another model must have it
    // cleared first.
    if (!controls.model) controls.model = eng::TemplateLoader::load(path, &error);
    if (!controls.model) {
        eng::logProblem(error);
        return false;
    }
    parent.transform().setPosition(glm::vec3(0.f));
    eng::GameObject& m = parent.scene().instantiate(controls.model->root(), &parent.transform());
    Func::setLayer(m, Layer::MOTOR);
    motor = &m;
    return true;
}

// The order matters: findTransform fills the part references that addMotoPhysics turns into bodies
// and joints, and particleInit hangs the effects under the finished model.
void Motor::buildMotor() {
    if (!motor) return;
    findTransform();
    addMotoPhysics();
    particleInit();
}

// Walks the model below its root, parents before children, matching names exactly. Parts with
// behaviour get their component here; markers are stored as plain transforms. Other names are
// ignored, and if a name occurs twice the later one visited takes the reference.
void Motor::findTransform() {
    auto store = [&](const std::string& n, eng::Transform& t) {
        struct Point {
            const char* name;
            eng::Ref<eng::Transform>* field;
        };
        const Point points[] = {
            {FRONT_WHEEL_TRANSFORM, &frontWheelTransform}, {BACK_WHEEL_TRANSFORM, &backWheelTransform},
            {FRONT_FORK_TRANSFORM, &frontForkTransform},   {MOTOR_SUPPORT_TRANSFORM, &motorSupportTransform},
            {LEFT_FOOT, &leftFoots},                       {RIGHT_FOOT, &rightFoots},
            {LEFT_HAND, &leftHand},                        {RIGHT_HAND, &rightHand},
            {HIPS_BODY, &motorHipsBody},                   {HIPS_Y, &hipsY},
            {HIPS_Z, &hipsZ},                              {HIPS_Y_CLONE_DOWN, &hipsYCloneDown},
            {HIPS_Y_CLONE_UP, &hipsYCloneUp},              {HIPS_Z_CLONE_BACK, &hipsZCloneBack},
            {HIPS_Z_CLONE_FRONT, &hipsZCloneFront},        {HIPS_ORG, &hipsOrg},
            {HEAD, &head},                                 {PITCH_UP, &pitchUpTran},
            {PITCH_DOWN, &pitchDownTran},
        };
        for (const Point& p : points)
            if (n == p.name) *p.field = &t;
    };
    // Held in a std::function because the lambda calls itself for the children, which a plain auto
    // lambda could not do by name.
    std::function<void(eng::Transform&)> visit = [&](eng::Transform& t) {
        eng::GameObject& go = t.gameObject();
        const std::string& n = go.name();
        if (n == MOTOR_BODY) {
            auto& c = go.addComponent<MotorBody>();
            c.myMotor = this;
            motorBody = &c;
        } else if (n == MOTOR_BOX) {
            auto& c = go.addComponent<MotorCollider>();
            c.myMotor = this;
            motorBoxCollider = &c;
        } else if (n == FRONT_WHEEL || n == BACK_WHEEL) {
            auto& c = go.addComponent<Wheel>();
            c.myMotor = this;
            c.isBack = n == BACK_WHEEL;
            (c.isBack ? backWheel : frontWheel) = &c;
        } else if (n == FRONT_FORK || n == BACK_FORK) {
            auto& c = go.addComponent<MotorFork>();
            (n == FRONT_FORK ? frontFork : backFork) = &c;
        } else if (n == MOTOR_SUPPORT) {
            motorSupport = &go.addComponent<MotorSupport>();
        } else {
            store(n, t);
        }
        for (eng::Transform* child : t.children()) visit(*child);
    };
    for (eng::Transform* child : motor->transform().children()) visit(*child);
}

// Works from the middle outwards: the body first, then the swing arm and front fork that connect
// to it, then the wheels that connect to those two. A joint takes the connected body's reference
// as it stands at that moment, so moving a block up would join it to null.
void Motor::addMotoPhysics() {
    using eng::ConfigurableJointMotion;
    using eng::ForceMode;
    if (MotorCollider* box = motorBoxCollider.get()) {
        eng::Rigidbody* rb = bodyOf(box->gameObject());
        // Kinematic and without gravity, so forces do not move the box. It is not in
        // setPartsKinematic's list, so motorStartMove leaves it that way.
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
    }
    if (MotorBody* body = motorBody.get()) {
        eng::Rigidbody* rb = bodyOf(body->gameObject());
        rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
        rb->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
        body->bodyRigidbody = rb;
        motorRigidbody = rb;
    }
    eng::Rigidbody* body = motorRigidbody.get();

    if (MotorSupport* arm = motorSupport.get()) {
        eng::GameObject& go = arm->gameObject();
        eng::Rigidbody* rb = go.getComponent<eng::Rigidbody>();
        // A body supplied by the model is used as it is; interpolation, continuous collision and
        // the convex collider are set up just for a body added here.
        if (!rb) {
            rb = &go.addComponent<eng::Rigidbody>();
            rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
            rb->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
            addConvexCollider(go);
        }
        arm->rigidBody = rb;
        motorSupportRigidbody = rb;
        // Taken while the arm is still in its rest pose, before physics has turned it, so that
        // later angles can be compared with it.
        arm->initAngularX = go.transform().localEulerAngles().x;
        auto& hinge = go.addComponent<eng::HingeJoint>();
        hinge.connectedBody = body;
        hinge.anchor = {0.f, motorSupportAnthorX, motorSupportAnthorY};
        hinge.useSpring = true;
        hinge.spring = {motorSupportSpring, 0.f, 0.f};
        hinge.useLimits = true;
        hinge.limits = {-kSwingArmLimit, kSwingArmLimit, 0.f};
        hinge.enablePreprocessing = false;
        arm->joint = &hinge;
    }

    if (MotorFork* fork = frontFork.get()) {
        eng::GameObject& go = fork->gameObject();
        eng::Rigidbody* rb = bodyOf(go);
        rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
        rb->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
        rb->setDrag(motorForkDrag);
        addConvexCollider(go);
        fork->rigidBody = rb;
        frontForkRigidbody = rb;
        auto& j = go.addComponent<eng::ConfigurableJoint>();
        j.connectedBody = body;
        lockAll(j);
        // The one axis not locked: the fork can slide along y against the body, with the spring
        // and damper acting at the limit, which makes it the front suspension.
        j.yMotion = ConfigurableJointMotion::Limited;
        j.linearLimitSpring = {forkInertia.x, forkInertia.y};
        j.enablePreprocessing = false;
    }

    std::string error;
    auto frontMaterial = eng::PhysicMaterial::load(FRONT_WHEEL_MATERIAL, &error);
    if (!frontMaterial) eng::logProblem(error);
    auto backMaterial = eng::PhysicMaterial::load(BACK_WHEEL_MATERIAL, &error);
    if (!backMaterial) eng::logProblem(error);
    // The back wheel hangs on the swing arm and the front wheel on the fork. A missing wheel is
    // skipped, so its references stay unset and later code tests for that.
    for (Wheel* wheel : {backWheel.get(), frontWheel.get()}) {
        if (!wheel) continue;
        eng::GameObject& go = wheel->gameObject();
        wheel->frontWheelNormalPhyMaterial = frontMaterial;
        wheel->backWheelNormalPhyMaterial = backMaterial;
        eng::Rigidbody* rb = bodyOf(go);
        // No sideways movement and no turning about y or z: the wheel stays in the vertical y-z
        // plane and can still roll about x.
        rb->setConstraints(eng::RigidbodyConstraints::FreezePositionX | eng::RigidbodyConstraints::FreezeRotationY |
                           eng::RigidbodyConstraints::FreezeRotationZ);
        rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
        rb->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
        auto& sphere = go.addComponent<eng::SphereCollider>();
        if (const eng::Mesh* mesh = meshOf(go)) sphere.fitBounds(mesh->bounds().min, mesh->bounds().max);
        else eng::logProblem("wheel \"" + go.name() + "\" has no mesh to fit its collider to");
        // Scales the radius fitted just above, so it must come after fitBounds: a fitted 0.40
        // becomes 0.38.
        sphere.setRadius(sphere.radius() * kWheelRadiusShare);
        sphere.setSharedMaterial(wheel->isBack ? backMaterial : frontMaterial);
        wheel->wheelRigidbody = rb;
        wheel->sphereCollider = &sphere;
        auto& j = go.addComponent<eng::ConfigurableJoint>();
        j.connectedBody = wheel->isBack ? motorSupportRigidbody : frontForkRigidbody;
        lockAll(j);
        // Frees the axle after lockAll, so the wheel can spin while its position stays tied to the
        // arm or fork.
        j.angularXMotion = ConfigurableJointMotion::Free;
        j.projectionMode = eng::JointProjectionMode::None;
        j.projectionDistance = kWheelProjectionDistance;
        j.projectionAngle = kWheelProjectionAngle;
        j.enablePreprocessing = false;
        wheel->oldPosition = GamingStorageData::checkPointStartPosition + (wheel->isBack ? kBackWheelSeed : kFrontWheelSeed);
        (wheel->isBack ? backWheelRigidbody : frontWheelRigidbody) = rb;
    }

    for (eng::Rigidbody* w : {frontWheelRigidbody.get(), backWheelRigidbody.get()}) {
        if (!w) continue;
        // addForce() adds torque without looking at the current spin, so this cap is what bounds
        // how fast a driven wheel can turn.
        w->setMaxAngularVelocity(maxAngularVelocity);
        w->setMass(motorWheelMass);
    }
    for (eng::Rigidbody* f : {frontForkRigidbody.get(), motorSupportRigidbody.get()})
        if (f) f->setMass(motorForkMass);
    if (body) {
        body->setMass(motorBodyMass);
        body->setAngularDrag(motorDrag);
    }

    // The hips' bodies and joints come with the model; here they get their mass and spring and are
    // tied to the motorcycle's body. A missing transform, body or joint is passed over separately,
    // so the others are still set.
    auto riderMass = [&](eng::Transform* t, float mass, glm::vec2 spring) {
        if (!t) return;
        if (auto* rb = t->gameObject().getComponent<eng::Rigidbody>()) rb->setMass(mass);
        if (auto* j = t->gameObject().getComponent<eng::ConfigurableJoint>()) {
            j->connectedBody = body;
            j->linearLimitSpring = {spring.x, spring.y};
        }
    };
    riderMass(hipsY.get(), verticalMass, verticalInertia);
    riderMass(hipsZ.get(), horizontalMass, horizontalInertia);

    motorWholePhysicsInit();
    // Comes last, when all the parts have their bodies: they are held still until motorStartMove
    // lets physics move them.
    setMotorUnMove();
}

// Makes the effect objects first, inactive, then walks the model for the anchors they start from.
// An effect whose template fails to load is logged and left out; the others still work.
void Motor::particleInit() {
    struct Effect {
        const char* path;
        eng::Ref<eng::GameObject>* object;
        eng::Ref<BaseParticle>* effect;
    };
    // Both dirt effects are instances of the same template; which wheel they belong to is decided
    // by the anchor found for them.
    const Effect effects[] = {
        {"Motor/MotorParticle/motorGas", &motorGas, &motorGasParticle},
        {"Motor/MotorParticle/motorFlamePush", &motorFlamePush, &motorFlamePushParticle},
        {"Motor/MotorParticle/frontDirt", &motorBackDirt, &motorBackDirtParticle},
        {"Motor/MotorParticle/frontDirt", &motorFrontDirt, &motorFrontDirtParticle},
    };
    for (const Effect& e : effects) {
        std::string error;
        auto t = eng::TemplateLoader::load(e.path, &error);
        if (!t) {
            eng::logProblem(error);
            continue;
        }
        // Under the model until the race's registry takes them, so that they go with it.
        eng::GameObject& go = motor->scene().instantiate(t->root(), &motor->transform());
        Func::setLayer(go, Layer::MOTOR);
        go.setActive(false);
        *e.object = &go;
    }
    Controler* h = hub();
    CT_Particle* registry = h ? h->ct_particle.get() : nullptr;
    // Each effect starts at the first anchor for it; the registry then keeps it for the race.
    auto attach = [&]<class Effect>(eng::Ref<eng::GameObject>& object, eng::Ref<BaseParticle>& effect,
                                    eng::Transform& anchor, const char* name) {
        eng::GameObject* go = object.get();
        if (!go || effect) return;
        Effect& p = go->addComponent<Effect>();
        p.particle = object;
        p.startTransform = &anchor;
        effect = &p;
        if (registry) registry->register_(p, name);
    };
    std::function<void(eng::Transform&)> visit = [&](eng::Transform& t) {
        // Anchors match when the name contains the text, unlike findTransform's exact names, so
        // numbered variants of a name also match. One exhaust anchor serves both the gas and the
        // flame.
        const std::string& n = t.gameObject().name();
        if (n.find(EXHAUST) != std::string::npos) {
            attach.operator()<GasParticle>(motorGas, motorGasParticle, t, "qiCheWeiQi");
            attach.operator()<FlushFlameParticle>(motorFlamePush, motorFlamePushParticle, t, "qiCheTuijian");
        } else if (n.find(BACK_DIRT) != std::string::npos) {
            attach.operator()<MotorDirtParticle>(motorBackDirt, motorBackDirtParticle, t, "backDirt");
        } else if (n.find(FRONT_DIRT) != std::string::npos) {
            attach.operator()<MotorDirtParticle>(motorFrontDirt, motorFrontDirtParticle, t, "frontDirt");
        }
        for (eng::Transform* child : t.children()) visit(*child);
    };
    // The effect objects made above are also children of the model and are inactive, so this test
    // keeps the walk from looking for anchors inside them. It covers direct children; deeper
    // inactive objects are still visited.
    for (eng::Transform* child : motor->transform().children())
        if (child->gameObject().activeSelf()) visit(*child);
}

// Covers the five jointed parts of the motorcycle and skips those that are absent. The hips'
// bodies are not switched here.
void Motor::setPartsKinematic(bool kinematic) {
    for (eng::Rigidbody* rb : {motorRigidbody.get(), frontWheelRigidbody.get(), backWheelRigidbody.get(),
                               frontForkRigidbody.get(), motorSupportRigidbody.get()})
        if (rb) rb->setIsKinematic(kinematic);
}

void Motor::setMotorUnMove() { setPartsKinematic(true); }
void Motor::motorStartMove() { setPartsKinematic(false); }

// A part that is missing counts as not touching. Pitching and raising use this to choose between
// ground and air coefficients.
bool Motor::anyContact() const {
    return (frontWheel && frontWheel->isContact) || (backWheel && backWheel->isContact) ||
           (motorBody && motorBody->isContact);
}

// The torque goes to the back wheel in the air as well, where contact affects just the pose and
// the dirt. It is an impulse scaled by the fixed step: a cap of 50, a step of 0.02 and a torque
// factor of 2 give 2 per call, so calling more than once per step accelerates harder. The result
// is true on every path.
bool Motor::addForce() {
    Wheel* back = backWheel.get();
    eng::Rigidbody* rb = backWheelRigidbody.get();
    if (!back || !rb) return true;
    if (back->isContact) {
        Controler* h = hub();
        if (CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr) pose->startAcc();
        back->inNormal();
    } else {
        BaseParticle::endEffect(motorBackDirtParticle);
        BaseParticle::endEffect(motorFrontDirtParticle);
    }
    rb->addTorque({maxAngularVelocity * eng::Time::kFixedDelta * maxAddToque, 0.f, 0.f}, eng::ForceMode::Impulse);
    return true;
}

// With both wheels down it slows the motorcycle and sets isBrakeDropGround; with one wheel down it
// tips the raised end towards the ground, but not while that flag is set. In the air it just plays
// the sound. A kinematic body on both wheels returns before the pose and the sound.
void Motor::brake() {
    Wheel* front = frontWheel.get();
    Wheel* back = backWheel.get();
    eng::Rigidbody* body = motorRigidbody.get();
    if (!front || !back || !body) return;
    Controler* h = hub();
    CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr;
    if (front->isContact && back->isContact) {
        if (body->isKinematic()) return;
        // The ground normal turned a quarter about x, giving the direction along the slope: flat
        // ground (0, 1, 0) gives (0, 0, 1).
        glm::vec3 n{0.f, -front->normal.z, front->normal.y};
        glm::vec3 v = body->velocity();
        // The braking force below grows with the square of the speed and so fades near zero
        // without ever quite stopping the motorcycle. Below this speed on both axes it is stopped
        // outright.
        if (std::abs(v.z) <= kStopSpeed && std::abs(v.y) <= kStopSpeed) {
            body->setVelocity(glm::vec3(0.f));
        } else {
            // v.z times its absolute value keeps the sign, so the force opposes rolling backwards
            // too. At 10 forwards it is 100 times the mass over the coefficient, at 5 a quarter of
            // that.
            body->addForce(-n * (v.z * std::abs(v.z) * motorAllMass) / brakeSlowDownSpeedCoefficient, eng::ForceMode::Force);
            torQue({v.z * kBrakeLeanShare * brakeCoefficient * motorAllMass, 0.f, 0.f});
        }
        if (pose) pose->brake();
        isBrakeDropGround = true;
        front->freezeRotation();
        if (traits.brakeLocksBackWheel) back->unAllowRotatioin();
    } else if (back->isContact && !isBrakeDropGround) {
        if (traits.backBrakeLocksBackWheel) back->unAllowRotatioin();
        // A held time of 0 gives a blend weight of 0, so pitchDown uses the ground coefficient it
        // has stored so far and does not ramp it further.
        pitchDown(0.f, kBrakeWheelieLean);
    } else if (front->isContact && !isBrakeDropGround) {
        front->freezeRotation();
        pitchUp(0.f, kBrakeWheelieLean);
    }
    if (Audio* audio = h ? h->myAudio.get() : nullptr) audio->playSound(Audio::STATE_AUDIO_NAME::MOTOR_BRAKE);
}

// On the ground each call blends from the last stored coefficient towards the full one and stores
// the result, so strength builds up over calls: from 0 towards 10, a hold of 0.5 s gives weight
// 0.35 and 3.5, and a repeat at the same time gives 5.775. In the air the value depends on the
// held time alone. Positive x torque lowers the nose.
void Motor::pitchDown(float heldSeconds, float strength) {
    if (DebugGame::isNotTorqueUse) return;
    float k;
    if (anyContact()) {
        k = glm::mix(usePitchDownOnGroundCoefficient, pitchDownOnGroundCoefficient, clamp01(heldSeconds * kGroundRampRate));
        usePitchDownOnGroundCoefficient = k;
    } else {
        k = glm::mix(pitchDownAirCoefficientMin, pitchDownAirCoefficientMax, clamp01(heldSeconds));
    }
    torQue({k * strength * motorAllMass, 0.f, 0.f});
}

// The mirror of pitchDown, with its own stored ground coefficient and the torque's sign reversed.
void Motor::pitchUp(float heldSeconds, float strength) {
    if (DebugGame::isNotTorqueUse) return;
    float k;
    if (anyContact()) {
        k = glm::mix(usePitchUpOnGroundCoefficient, pitchUpOnGroundCoefficient, clamp01(heldSeconds));
        usePitchUpOnGroundCoefficient = k;
    } else {
        k = glm::mix(pitchUpAirCoefficientMin, pitchUpAirCoefficientMax, clamp01(heldSeconds));
    }
    torQue({-k * strength * motorAllMass, 0.f, 0.f});
}

// The lift comes a moment later, so contact and isDie are judged then: leaving the ground within
// the delay gives the air version. The method is found by this string, which must change along
// with its name.
void Motor::raise() { invoke("addForceToMotorBody", kRaiseDelay); }

// Reduces the lift by up to a share of x, depending on sliderAngle. At 180 the fraction is (180 -
// 90) / 180 = 0.5, so x = 0.1 gives 0.95 and x = 0.2 gives 0.9. The angle must not be 360, which
// would divide by zero.
float Motor::sliderFactor(float x) const {
    float a = sliderAngle;
    return 1.f - x * (360.f - a - std::abs(270.f - a)) / (360.f - a);
}

// Changes velocities directly, so the lift does not depend on mass. The back wheel gets less than
// the body and front wheel, which brings the nose up: a lift of 2 gives it 0.6.
void Motor::raiseVelocity(float k, float slider) {
    glm::vec3 lift{0.f, k * slider, 0.f};
    if (eng::Rigidbody* b = motorRigidbody.get()) b->setVelocity(b->velocity() + lift);
    if (eng::Rigidbody* f = frontWheelRigidbody.get()) f->setVelocity(f->velocity() + lift);
    if (eng::Rigidbody* r = backWheelRigidbody.get()) r->setVelocity(r->velocity() + lift * kRaiseBackWheelShare);
}

// In the air a nose-down torque goes with the lift, and the slider factor takes off twice as much
// as on the ground.
void Motor::addForceToMotorBody() {
    if (isDie) return;
    if (anyContact()) {
        raiseVelocity(raiseMotorOnGroundCoefficient + kRaiseBase, sliderFactor(kRaiseGroundSlider));
    } else {
        torQue({raiseAddToMotorQue * motorAllMass * pitchDownAirCoefficientMax * kRaiseAirLean, 0.f, 0.f});
        raiseVelocity(raiseMotorInAirCoefficient + kRaiseBase, sliderFactor(kRaiseAirSlider));
    }
}

// Pushes along the body's own forward direction, so a raised nose also lifts. The force is sized
// for the whole motorcycle's mass though applied to the body, which drags the rest: with gravity
// at 10 it is 8 per unit of motorAllMass. Being a plain force, it has to be applied on every
// physics step of the push.
void Motor::flamePush() {
    eng::Rigidbody* body = motorRigidbody.get();
    eng::PhysicsWorld* world = eng::PhysicsWorld::current();
    if (!body || !world) return;
    glm::vec3 forward = glm::normalize(body->rotation() * glm::vec3(0.f, 0.f, 1.f));
    body->addForce(forward * motorAllMass * std::abs(world->gravity().y) * kNitroGravityShare, eng::ForceMode::Force);
}

// Acceleration mode ignores mass, so the body gains the same speed whatever motorBodyMass is.
void Motor::addForce(const glm::vec3& acceleration) {
    if (eng::Rigidbody* body = motorRigidbody.get()) body->addForce(acceleration, eng::ForceMode::Acceleration);
}

// The body takes the whole torque and each hip part an extra share by its mass, so that the rider
// turns with the motorcycle: a part of 10 against 200 gets 5 percent of t. If the body or either
// hip part is missing, nothing is turned at all.
void Motor::torQue(const glm::vec3& t) {
    eng::Rigidbody* body = motorRigidbody.get();
    eng::Rigidbody* y = hipsY ? hipsY->gameObject().getComponent<eng::Rigidbody>() : nullptr;
    eng::Rigidbody* z = hipsZ ? hipsZ->gameObject().getComponent<eng::Rigidbody>() : nullptr;
    if (!body || !y || !z || motorAllMass <= 0.f) return;
    y->addTorque(t * (y->mass() / motorAllMass), eng::ForceMode::Impulse);
    z->addTorque(t * (z->mass() / motorAllMass), eng::ForceMode::Impulse);
    body->addTorque(t, eng::ForceMode::Impulse);
}

// Dirt flies from a wheel that touches the ground while the motorcycle moves faster than
// kDirtSpeed in either direction along z. The early return leaves running effects as they are;
// particleEnd is what stops them.
void Motor::motorWheelRotateParticle() {
    if (isDie || GameData::isOver || GameData::isFail || GameData::isSmallScreen) return;
    eng::Rigidbody* body = motorRigidbody.get();
    if (!body) return;
    auto dirt = [&](const eng::Ref<Wheel>& w, const eng::Ref<BaseParticle>& effect, bool fast) {
        if (fast && w && w->isContact && w->isOnGround) BaseParticle::startEffect(effect);
        else BaseParticle::endEffect(effect);
    };
    bool fast = std::abs(body->velocity().z) > kDirtSpeed;
    dirt(backWheel, motorBackDirtParticle, fast);
    dirt(frontWheel, motorFrontDirtParticle, fast);
}

void Motor::particleEnd() {
    BaseParticle::endEffect(motorBackDirtParticle);
    BaseParticle::endEffect(motorFrontDirtParticle);
    BaseParticle::endEffect(motorGasParticle);
}

// Clears both velocities too, otherwise the part would carry on from the marker with the motion it
// had before.
void Motor::putBackOnMarker(eng::Rigidbody* body, eng::Transform* marker) {
    if (!body || !marker) return;
    body->setPosition(marker->position());
    body->setRotation(marker->rotation());
    body->setVelocity(glm::vec3(0.f));
    body->setAngularVelocity(glm::vec3(0.f));
}

// Turns the jointed motorcycle into one loose body. Parts go back to their markers first, so the
// wreck freezes in its proper shape and not with wheels and fork displaced by the suspension.
// isDie is set even when the root or body is missing, which stops a raise still waiting.
void Motor::over() {
    isDie = true;
    putBackOnMarker(motorSupportRigidbody.get(), motorSupportTransform.get());
    putBackOnMarker(frontForkRigidbody.get(), frontForkTransform.get());
    putBackOnMarker(backWheelRigidbody.get(), backWheelTransform.get());
    putBackOnMarker(frontWheelRigidbody.get(), frontWheelTransform.get());
    eng::GameObject* root = motor.get();
    eng::Rigidbody* body = motorRigidbody.get();
    if (!root || !body) return;

    // The loose model turns about its middle, not about the start of the level where its root
    // was left: bring the root to the frame, keeping every part where it is.
    std::vector<std::pair<eng::Transform*, glm::vec3>> kept;
    for (eng::Transform* child : root->transform().children()) kept.emplace_back(child, child->position());
    root->transform().setPosition(body->position());
    for (auto& [child, position] : kept) child->setPosition(position);

    auto& whole = root->addComponent<eng::Rigidbody>();
    whole.setMass(ALL_MASS_AFTER_CRASH);
    // Read before the old bodies are released below. A body velocity of (0, 4, 10) becomes 4.4
    // upwards and 5.5 forwards, with a random sideways part between -2 and 2, before limitVel is
    // applied.
    glm::vec3 v = body->velocity() * kCrashSpeedShare;
    v = {RideRandom::uniform(-kCrashSpin, kCrashSpin), v.y, v.z * 0.5f};
    glm::vec3 w = body->angularVelocity() * kCrashSpeedShare;
    // The pitching spin carries over from the body; the other two axes get random values so that
    // crashes differ.
    w = {w.x, RideRandom::uniform(-kCrashSpin, kCrashSpin), RideRandom::uniform(-kCrashSpin, kCrashSpin)};
    whole.setVelocity(Func::limitVel(v));
    whole.setAngularVelocity(w);
    motorAllRigidbody = &whole;

    eng::Scene& scene = root->scene();
    auto release = [&](eng::Transform* part) {
        if (!part) return;
        eng::GameObject& go = part->gameObject();
        // Joints go before the rigid bodies they are attached to. Once both are gone, the parts
        // follow the root's single body instead of simulating on their own.
        for (auto* j : go.getComponents<eng::Joint>()) scene.destroy(*j);
        for (auto* rb : go.getComponents<eng::Rigidbody>()) scene.destroy(*rb);
    };
    auto partOf = [](const auto& ref) -> eng::Transform* { return ref ? &ref->transform() : nullptr; };
    release(partOf(motorBoxCollider));
    release(partOf(motorBody));
    release(partOf(backWheel));
    release(partOf(frontWheel));
    release(partOf(frontFork));
    release(partOf(motorSupport));
    release(hipsY.get());
    release(hipsZ.get());
}

void Motor::stop() { invoke("motorResultPhysicsSetNo", kFinishFreezeDelay); }

// After a crash the single body is what moves, so freezing it is enough; otherwise the jointed
// parts are still simulated and are frozen one by one.
void Motor::motorResultPhysicsSetNo() {
    if (eng::Rigidbody* whole = motorAllRigidbody.get()) whole->setIsKinematic(true);
    else setPartsKinematic(true);
}

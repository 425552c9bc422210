// The physical motorcycle: assembled from its model ("Motor/motor<i>") and the motor data files,
// it offers the force operations the rider controls apply each physics step (drive, brake,
// leans, raise, nitro), tracks which parts touch the ground through its part components, and
// turns into one loose body at a crash. The race always uses the subclass BaseMotor.
//
// The motorcycle moves in the y-z plane; every torque is about x, positive turning the nose down.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/MotorProperty.h"
#include "vehicle/MotorTraits.h"

class CT_Motor;
class Controler;
class MotorCollider;
class MotorBody;
class MotorFork;
class MotorSupport;
class Wheel;
class BaseParticle;

class Motor : public eng::Component {
    RF_OPERATIONS(Motor, RF_OP(addForceToMotorBody), RF_OP(motorResultPhysicsSetNo))
public:
    // Names of the model's parts.
    static constexpr const char* MOTOR_BODY = "motorBody";
    static constexpr const char* MOTOR_BOX = "motorBox";
    static constexpr const char* FRONT_WHEEL = "frontWheel";
    static constexpr const char* BACK_WHEEL = "backWheel";
    static constexpr const char* FRONT_FORK = "frontFork";
    static constexpr const char* BACK_FORK = "backFork";
    static constexpr const char* MOTOR_SUPPORT = "motorSupport";
    static constexpr const char* HIPS_Y = "hipsY";
    static constexpr const char* HIPS_Z = "hipsZ";
    static constexpr const char* FRONT_WHEEL_TRANSFORM = "frontWheelTransform";
    static constexpr const char* BACK_WHEEL_TRANSFORM = "backWheelTransform";
    static constexpr const char* FRONT_FORK_TRANSFORM = "frontForkTransform";
    static constexpr const char* MOTOR_SUPPORT_TRANSFORM = "motorSupportTransform";
    static constexpr const char* CENTER = "center";
    static constexpr const char* LEFT_FOOT = "leftFoot";
    static constexpr const char* RIGHT_FOOT = "rightFoot";
    static constexpr const char* LEFT_HAND = "leftHand";
    static constexpr const char* RIGHT_HAND = "rightHand";
    static constexpr const char* HIPS_BODY = "hipsBody";
    static constexpr const char* HEAD = "head";
    static constexpr const char* PITCH_UP = "pitchUp";
    static constexpr const char* PITCH_DOWN = "pitchDown";
    static constexpr const char* HIPS_Y_CLONE_DOWN = "hipsYCloneDown";
    static constexpr const char* HIPS_Y_CLONE_UP = "hipsYCloneUp";
    static constexpr const char* HIPS_Z_CLONE_BACK = "hipsZCloneBack";
    static constexpr const char* HIPS_Z_CLONE_FRONT = "hipsZCloneFront";
    static constexpr const char* HIPS_ORG = "hipsOrg";
    static constexpr const char* EXHAUST = "exhaust";
    static constexpr const char* BACK_DIRT = "BackDirt";
    static constexpr const char* FRONT_DIRT = "FrontDirt";

    static constexpr const char* FRONT_WHEEL_MATERIAL = "Scene/Physics/MotorFrontWheel";
    static constexpr const char* BACK_WHEEL_MATERIAL = "Scene/Physics/MotorNormal";
    static constexpr int TEACH_MOTOR = 4;
    static constexpr float ALL_MASS_AFTER_CRASH = 200.f;

    // Structure.
    eng::Ref<eng::GameObject> motor;   ///< the instantiated model
    eng::Ref<CT_Motor> ct_motor;
    eng::Ref<MotorCollider> motorBoxCollider;
    eng::Ref<Wheel> frontWheel, backWheel;
    eng::Ref<MotorFork> frontFork, backFork;
    eng::Ref<MotorBody> motorBody;
    eng::Ref<MotorSupport> motorSupport;
    eng::Ref<eng::Rigidbody> motorRigidbody, motorSupportRigidbody, frontForkRigidbody, frontWheelRigidbody,
        backWheelRigidbody;
    eng::Ref<eng::Rigidbody> motorAllRigidbody;   ///< only after a crash
    eng::Ref<eng::Transform> frontWheelTransform, backWheelTransform, frontForkTransform, motorSupportTransform, center;
    // Rider points.
    eng::Ref<eng::Transform> leftFoots, rightFoots, leftHand, rightHand, motorHipsBody, hipsY, hipsZ, hipsYCloneDown,
        hipsYCloneUp, hipsZCloneBack, hipsZCloneFront, hipsOrg, head, pitchUpTran, pitchDownTran;

    // Masses (kg) and joint springs (spring, damper).
    float motorBodyMass = 0.f, motorWheelMass = 0.f, motorForkMass = 0.f, verticalMass = 0.f, horizontalMass = 0.f;
    float motorAllMass = 0.f;
    glm::vec2 forkInertia{0.f}, verticalInertia{0.f}, horizontalInertia{0.f};

    // Tuning.
    float motorDrag = 0.f;
    float pitchUpOnGroundCoefficient = 0.f, pitchDownOnGroundCoefficient = 0.f;
    float pitchUpAirCoefficientMin = 0.f, pitchUpAirCoefficientMax = 0.f;
    float pitchDownAirCoefficientMin = 0.f, pitchDownAirCoefficientMax = 0.f;
    float brakeCoefficient = 0.f, brakeSlowDownSpeedCoefficient = 1.f;
    float raiseMotorOnGroundCoefficient = 0.f, raiseMotorInAirCoefficient = 0.f, raiseAddToMotorQue = 0.f;
    float pressMotorCoefficient = 0.f, opposeAngularCoefficient = 0.f;
    float inAirSlowDownCoefficient = 0.f, inAirQueMotorCoefficient = 0.f;
    float sliderAngle = 0.f, motorSupportAnthorX = 0.f, motorSupportAnthorY = 0.f, motorSupportSpring = 0.f;
    float motorForkDrag = 0.f;
    float stabiltyCoefficient = 0.f, maxAngularVelocity = 0.f, maxAddToque = 0.f, maxVelocity = 0.f;
    std::vector<float> stabiltyCurveMessage;

    int retryCount = 0;   ///< free continues per play of a level
    int motorIndex = 0;   ///< the selected motorcycle
    MotorTraits traits;   ///< the selected motorcycle's own behaviour

    // Run-time state.
    bool isRotate = false;
    float usePitchUpOnGroundCoefficient = 0.f, usePitchDownOnGroundCoefficient = 0.f;
    bool isDie = false;
    bool isBrakeDropGround = false;

    // Effects.
    eng::Ref<eng::GameObject> motorGas, motorFlamePush, motorBackDirt, motorFrontDirt;
    eng::Ref<BaseParticle> motorGasParticle, motorFlamePushParticle, motorBackDirtParticle, motorFrontDirtParticle;

    // Loads the model and the data and computes every tuning value; false (reported on stderr)
    // when the model or a data file cannot be used.
    bool createMotor(eng::GameObject& parent, CT_Motor& controls);
    void buildMotor();
    void motorStartMove();

    bool addForce();
    void brake();
    void pitchUp(float heldSeconds, float strength);
    void pitchDown(float heldSeconds, float strength);
    void raise();
    void addForceToMotorBody();
    void flamePush();
    void addForce(const glm::vec3& acceleration);
    void torQue(const glm::vec3& torqueImpulse);

    virtual void motorWholePhysicsInit() {}
    virtual void startRotate() {}
    virtual void endRotate() {}

    void motorWheelRotateParticle();
    void particleEnd();
    void over();
    void stop();
    void motorResultPhysicsSetNo();

    // The interpolated field `field` of the motor property table for upgradable property
    // `property` (0 speed, 1 acceleration, 2 handling, 3 stability) at the current level.
    float getData(int property, int field) const;
    // The race hub, through the controls; nullptr outside a race scene.
    Controler* hub() const;
    // Upgrade level over maximum level of a property.
    float levelFraction(int property) const;

protected:
    void findTransform();
    void addMotoPhysics();
    void particleInit();
    void setMotorUnMove();
    void setPartsKinematic(bool kinematic);
    // The slider factor of the raise: 1 − x × (360 − a − |270 − a|) ÷ (360 − a), a = sliderAngle.
    float sliderFactor(float x) const;
    void raiseVelocity(float k, float slider);
    bool anyContact() const;
    void putBackOnMarker(eng::Rigidbody* body, eng::Transform* marker);

    MotorProperty property_;
    std::array<int, 4> maxLevel_{};   ///< upgrade steps of speed, acceleration, handling, stability
    std::string rangeText_;           ///< the motorcycle's strength-range text
};

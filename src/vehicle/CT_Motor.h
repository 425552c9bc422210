// The rider's controls: turns the held inputs into the motorcycle's forces each physics step,
// adds the assisting forces that keep the ride stable (ground press, spin damping, levelling,
// coasting drag), recovers a motorcycle stuck in geometry, holds the wheels to their places and
// burns nitro. Assembles the motorcycle at every race initialisation and releases it at reset.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "vehicle/RideCommand.h"

class Motor;
class Motor_Biker;
class Controler;
namespace eng {
class Rigidbody;
class Template;
}

class CT_Motor : public eng::Component {
    RF_COMPONENT(CT_Motor)
    RF_OPERATIONS(CT_Motor, RF_OP(setCanRaise), RF_OP(motorReachGoal), RF_OP(invokeClearTruckAddCount))
public:
    static constexpr float RAISE_COOLDOWN = 1.f;        ///< s
    static constexpr float GOAL_BRAKE_DELAY = 1.2f;     ///< s after the goal until the motorcycle brakes
    static constexpr float REV_PAUSE = 1.f;             ///< s without throttle before a rev sound
    static constexpr float STUCK_SPEED = 8.f;
    static constexpr float STUCK_MOVE = 0.03f;
    static constexpr int STUCK_STEPS = 3;
    static constexpr int STUCK_RELAPSES = 2;
    static constexpr float STUCK_WINDOW = 2.f;          ///< s
    static constexpr float PUSH_GRAVITY_SHARE = 0.8f;
    static constexpr float HOLD_DEAD_ZONE = 0.005f;     ///< squared distance a wheel may stray freely
    static constexpr float HOLD_GAIN = 16.f;
    static constexpr float HOLD_MAX = 4.f;
    static constexpr float HOLD_IMPULSE = 4.f;
    static constexpr float LEVEL_WHEELBASE = 1.3f;
    static constexpr float LEVEL_NOSE = 0.05f;
    static constexpr float BRAKE_LEAN = 0.8f;

    eng::Ref<eng::GameObject> motor;        ///< receives the BaseMotor at every init
    eng::Ref<Motor> myMotor;
    eng::Ref<eng::GameObject> motorParent;
    eng::Ref<Motor_Biker> motorBiker;
    // The motorcycle model, held across the continues of this race scene (the motorcycle cannot
    // change within it), so that each init does not parse it again.
    std::shared_ptr<eng::Template> model;
    bool isStart = false;
    bool isAccrate = false;
    bool isDeAccrate = false;
    bool isPitchUp = false, isPitchDown = false;
    bool isCanRaise = true;
    bool isFlamePush = false;
    float titl = 1.f;
    float startPitchTime = 0.f;
    float accAccrateTime = 0.f, lastAccrateTime = 0.f;
    bool isBackWheelIsContact = false, isFrontWheelIsContact = false;
    int gravityState = 0;   ///< tilt lean: 0 none, 1 back, 2 forward
    float flamePushTime = 0.f, flamePushAllTime = 0.f;
    float flamePushLastPercent = 0.f, flamePushNewPercent = 0.f;
    std::vector<float> flamePushCuve;
    glm::vec3 oldPosition{0.f, 0.5f, 0.f};
    int isTruckCount = 0, isTruckAddCount = 0;
    bool isInvokeTruck = false;
    float autoAddQue = 0.1f;

    // The controls for the next physics step, written by the race controls or the headless
    // driver; consumed (taps cleared) at the start of that step.
    RideCommand command;
    // Every step's command of this race (since its fresh start), as changes; `rideStep` counts
    // the steps consumed. Kept across checkpoint restarts: they belong to the same race.
    std::vector<InputEvent> rideLog;
    int rideStep = 0;
    RideCommand lastCommand;   ///< the command of the last step consumed

    // Inputs (press and release), called as the step's command changes.
    void startAcc();
    void endAcc();
    void startBrake();
    void endBrake();
    void startPitchUp();
    void startPitchDown();
    void endPitchUp();
    void endPitchDown();
    void raise();
    void startFlamePush();
    void endFlamePush();

    void commonStartPitchUp();
    void commonStartPitchDown();
    void commonEndPitchUp();
    void commonEndPitchDown();
    void motorStartMove();
    void teachSetNoUse();
    void stop();
    void over();
    void init();
    void reset();

    void setCanRaise() { isCanRaise = true; }
    void motorReachGoal() { isDeAccrate = true; }
    void invokeClearTruckAddCount();

    void fixedUpdate() override;
    void update() override;
    void lateFixedUpdate() override;   ///< the lean lesson's extra tilt reading

    Controler* hub() const;

private:
    // The step's command: recorded, then turned into the presses and releases that bring the
    // held controls to it (nothing before the race is ready or after it ended).
    void consumeCommand();
    void limbsInit();
    void otherInit();
    void simulateMotorUsingOtherForce();
    void dropAccInNotDriving();
    void holdMotor();
    void holdWheel(eng::Rigidbody* wheel, eng::Transform* marker);
    void checkIsTruck();
    void burnFlamePush();
    void gravityCheck();
    bool raceEnded() const;
};

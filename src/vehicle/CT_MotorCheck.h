// Watches the motorcycle during a race and turns its motion into stunt statistics: air time,
// front and back flips (in total and per jump) and the nitro they earn. Also corrects the ride
// each physics step: extra speed rolling downhill without input, and a guard against sudden
// jumps of the forward speed.
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class Controler;
class Motor;

class CT_MotorCheck : public eng::Component {
    RF_COMPONENT(CT_MotorCheck)
    RF_OPERATIONS(CT_MotorCheck, RF_OP(delayUnDisplayInAirTime))
public:
    static constexpr float HIDE_AIR_TIME_DELAY = 2.f;   ///< s after landing
    static constexpr float MAX_SPEED_JUMP = 35.f;       ///< change of forward speed per step that is undone
    static constexpr float DOWNHILL_MIN_SPEED = 0.4f;
    static constexpr float DOWNHILL_RATE = 1.6f;

    eng::Ref<Controler> controler;
    eng::Ref<Motor> myMotor;
    bool isStart = false;
    bool isInAir = false;
    bool isTrueInAir = false;
    float inAirStartTime = 0.f;
    float inAirFlameStartTime = 0.f;
    bool isInFans = false;
    bool middleIsInAir = false;
    float startDot = 1.f;
    bool isForward = false;
    float pitchUpTime = 0.f, pitchDownTime = 0.f;
    float startTime = 0.f;
    std::vector<int> forwardRotationCountList, negaviteRotationCountList;
    glm::vec3 oldVel{0.f};

    void start() override;
    void lateFixedUpdate() override;
    void fixedUpdate() override;
    void reset();
    void delayUnDisplayInAirTime();

    void checkAirTime();
    void checkRotateCountOnce();
    void checkIsRotate();
    void checkIsDownhill();
    void checkIsGetStuck();

    // The body's rotation with its sign kept continuous from the previous reading (q and −q
    // are one rotation; the flip windows need the one that turned past a full circle).
    glm::quat continuousRotation();

private:
    bool running() const;
    bool fetchMotor();
    bool hasContact() const;
    bool fullyAirborne() const;
    bool wheelOrBodyContact() const;
    bool anyInputActive() const;
    glm::quat lastRotation_{1.f, 0.f, 0.f, 0.f};
};

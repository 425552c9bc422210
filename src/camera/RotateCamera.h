// The garage's camera: turns slowly about its own up axis while the garage is idle, and
// swings round to face the motorcycle (the rotation of `lookAtMotorGoal`) when the garage
// opens, along the designer's curve, in a time that grows with how far it has to turn.
#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class Curve;

class RotateCamera : public eng::Component {
    RF_COMPONENT(RotateCamera)
    RF_OPERATIONS(RotateCamera, RF_OP(rotateNow))
public:
    static constexpr float TURN_RATE = 6.f;      ///< degrees per second while idle
    static constexpr float FACING_YAW = 194.f;   ///< the yaw of the view of the motorcycle
    static constexpr float HALF_TURN_TIME = 1.5f;   ///< s to swing 180 degrees
    static constexpr float ROTATE_DELAY = 0.5f;

    bool isStartRotate = true;
    bool isStartLookAtMotor = false;
    eng::Ref<Curve> myCurve;
    std::vector<float> lookAtMotorCurve;   ///< 240 samples of Curve.garageCameraMoveCurve
    float lookAtMotorStartTime = 0.f;
    float lookAtTime = 0.3f;
    eng::Ref<eng::GameObject> lookAtMotorGoal;
    glm::quat oldQue{1.f, 0.f, 0.f, 0.f};

    void startLookAtMotor();
    void startRotate();
    void rotateNow();

    void start() override;
    void update() override;
};

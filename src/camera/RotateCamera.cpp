/*
 * Runs two motions switched by flags: an idle turn at constant rate and a timed swing to the goal
 * rotation. Starting one clears the other's flag, and update applies whichever is on.
 */
#include "camera/RotateCamera.h"

#include <algorithm>
#include <cmath>

#include "camera/Curve.h"
#include "core/Func.h"
#include "engine/core/Time.h"

void RotateCamera::start() {
    if (Curve* c = myCurve.get()) lookAtMotorCurve = Func::parseCurve(c->garageCameraMoveCurve);
}

void RotateCamera::startLookAtMotor() {
    // A rotateNow still pending from startRotate would cut the swing short.
    cancelInvoke();
    isStartRotate = false;
    isStartLookAtMotor = true;
    lookAtMotorStartTime = eng::Time::time;
    oldQue = transform().rotation();
    // A yaw of 104 is 90 degrees off, so the swing takes 90 / 180 * 1.5 = 0.75 s.
    lookAtTime = std::abs(transform().eulerAngles().y - FACING_YAW) / 180.f * HALF_TURN_TIME;
}

void RotateCamera::startRotate() { invoke("rotateNow", ROTATE_DELAY); }

void RotateCamera::rotateNow() {
    isStartRotate = true;
    isStartLookAtMotor = false;
}

void RotateCamera::update() {
    const float now = eng::Time::time;
    if (isStartRotate) transform().rotate({0.f, TURN_RATE * eng::Time::deltaTime, 0.f});
    if (!isStartLookAtMotor) return;
    if (now - lookAtMotorStartTime >= lookAtTime) {   // hold the end of the turn
        // Moving the start back makes the share come out at about 1, so this last frame does not
        // run past the end.
        lookAtMotorStartTime = now - lookAtTime;
        isStartLookAtMotor = false;
    }
    // A turn of no length is at its end at once.
    const float share = lookAtTime > 0.f ? (now - lookAtMotorStartTime) / lookAtTime : 1.f;
    const int last = static_cast<int>(lookAtMotorCurve.size()) - 1;
    // Half-way, 0.5 * 239 floors to sample 119. Without samples the plain share is used, a linear
    // swing.
    const float k = last >= 0 ? lookAtMotorCurve[static_cast<size_t>(std::clamp(static_cast<int>(std::floor(share * 239.f)), 0, last))]
                              : share;
    const glm::quat goal = lookAtMotorGoal ? lookAtMotorGoal->transform().rotation() : oldQue;
    // Normalised linear blend, taking the short way round.
    const glm::quat to = glm::dot(oldQue, goal) < 0.f ? -goal : goal;
    transform().setRotation(glm::normalize(oldQue * (1.f - k) + to * k));
}

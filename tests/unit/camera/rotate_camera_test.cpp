/*
 * Checks the garage camera's two motions, the slow idle turn and the timed swing to a goal
 * rotation, and the delayed change from the second back to the first. The tests set the clock and
 * call update by hand, so no scene loop runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/RotateCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

class GarageCamera : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::resetForTests();
        eng::SceneManager::instance().resetForTests();
        camera = &eng::GameObject::create("garageCamera").addComponent<RotateCamera>();
        goal = &eng::GameObject::create("lookAtMotorGoal");
        goal->transform().setEulerAngles({0.f, RotateCamera::FACING_YAW, 0.f});
        camera->lookAtMotorGoal = goal;
        // A straight ramp from 0 to 1 in 240 samples, so the swing has no easing of its own.
        for (int i = 0; i < 240; ++i) camera->lookAtMotorCurve.push_back(static_cast<float>(i) / 239.f);
    }
    void TearDown() override { eng::SceneManager::instance().resetForTests(); }
    void frame(float dt) {
        eng::Time::deltaTime = dt;
        eng::Time::time += dt;
        camera->update();
    }
    // Angle of the rotation left between goal and camera, whatever its axis; 0 means they are
    // aligned.
    float angleToGoal() const {
        return glm::degrees(glm::angle(glm::inverse(goal->transform().rotation()) * camera->transform().rotation()));
    }

    RotateCamera* camera = nullptr;
    eng::GameObject* goal = nullptr;
};

TEST_F(GarageCamera, TurnsSlowlyWhileIdle) {
    frame(1.f);
    EXPECT_NEAR(camera->transform().eulerAngles().y, 6.f, 1e-3f);
}

TEST_F(GarageCamera, SwingTimeGrowsWithTheTurn) {
    struct Case {
        float yaw, seconds;
    };
    // The time is the angle to the goal at 120 degrees a second: yaw 194 is already there, 14 is
    // 180 degrees off and takes 1.5 s, 104 is 90 off and takes 0.75 s.
    for (Case c : {Case{194.f, 0.f}, Case{14.f, 1.5f}, Case{104.f, 0.75f}}) {
        camera->transform().setEulerAngles({0.f, c.yaw, 0.f});
        camera->startLookAtMotor();
        EXPECT_NEAR(camera->lookAtTime, c.seconds, 1e-4f) << c.yaw;
        EXPECT_FALSE(camera->isStartRotate);
        frame(c.seconds / 2.f + 1e-4f);
        if (c.seconds > 0.f) {
            EXPECT_GT(angleToGoal(), 1.f) << c.yaw;
        }
        frame(c.seconds / 2.f + 0.01f);
        EXPECT_NEAR(angleToGoal(), 0.f, 0.5f) << c.yaw;   // a turn of no length ends at once
        EXPECT_FALSE(camera->isStartLookAtMotor);
        // A swing of zero length must not divide by its own duration and leave NaN in the
        // rotation.
        EXPECT_FALSE(std::isnan(camera->transform().rotation().w));
    }
}

TEST_F(GarageCamera, LeavingTheGarageResumesTurningAfterAPause) {
    camera->startLookAtMotor();
    camera->startRotate();
    EXPECT_FALSE(camera->isStartRotate);
    eng::Time::time = 0.6f;
    // The delayed call is run by hand, as nothing else here drives the invoker. The pause must be
    // over by 0.6 s.
    eng::SceneManager::instance().invoker().run(eng::Time::time);
    EXPECT_TRUE(camera->isStartRotate);
    EXPECT_FALSE(camera->isStartLookAtMotor);
}

}  // namespace

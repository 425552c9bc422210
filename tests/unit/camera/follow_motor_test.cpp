/*
 * Checks how the race camera follows, swings, shakes and pulls out while a motorcycle body is
 * moved by hand and whole frames are stepped. Most tests place the body, call lerpStart so that
 * easing begins from a known spot, and run either long enough to settle or up to a chosen moment
 * of an effect. They then read yaw, field of view, look-at offset or distance. The crash and goal
 * tests set a GameData flag and call the matching rig method, while the sea test sets only the
 * flag. Those flags are shared static state, which the fixture clears before and after each test.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "engine/anim/Animation.h"

namespace {

using ChaseCamera = CameraFixture;

TEST_F(ChaseCamera, RigComesFromItsTemplate) {
    EXPECT_EQ(hub->followMotor.get(), follow);
    EXPECT_EQ(follow->gameObject().name(), FollowMotor::CAMERA_NAME);
    // From the inside out the nesting is camera, parent2, parent1, parent3, parent4, which is not
    // the order of the numbers. Motion on an outer node carries everything within it.
    EXPECT_TRUE(follow->transform().isChildOf(follow->parent2->transform()));
    EXPECT_TRUE(follow->parent2->transform().isChildOf(follow->parent1->transform()));
    EXPECT_TRUE(follow->parent1->transform().isChildOf(follow->parent3->transform()));
    EXPECT_TRUE(follow->parent3->transform().isChildOf(follow->parent4->transform()));
    ASSERT_TRUE(follow->flameShake);
    EXPECT_EQ(&follow->flameShake->gameObject(), &follow->gameObject());
    EXPECT_NE(follow->parent1->getComponent<eng::Animation>()->state(FollowMotor::STATIC_CLIP), nullptr);
    EXPECT_NE(follow->parent2->getComponent<eng::Animation>()->state(FollowMotor::DIE_SHAKE), nullptr);
    ASSERT_TRUE(follow->guiModelCamera);
    app.frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(follow->guiModelCamera->aspect(), FollowMotor::GUI_MODEL_ASPECT);
    EXPECT_EQ(eng::Camera::main(), cam);
}

TEST_F(ChaseCamera, AMissingRigIsReportedByName) {
    eng::Resources::setRoot(testing::TempDir());
    // SetUp has already loaded the rig from the real assets, so without clearing the cache the
    // template might still be found despite the new root.
    eng::Resources::clearCache();
    std::string error;
    EXPECT_EQ(FollowMotor::createRig(eng::SceneManager::instance().active(), *hub, &error), nullptr);
    EXPECT_NE(error.find("Camera/raceCamera"), std::string::npos) << error;
}

TEST_F(ChaseCamera, YawFieldOfViewAndLookAtFollowTheLead) {
    struct Case {
        const char* name;
        float speed;   ///< of the motorcycle along the track, m/s
        float yaw, fov, lookY, lookZ;
    };
    // At a constant speed the eased track position trails the body by a constant gap, so yaw,
    // field of view and look-at settle on fixed values instead of drifting. A negative speed
    // reverses the gap: it lowers the yaw, but the other values stay at their resting level.
    const Case cases[] = {
        {"at rest", 0.f, 5.f, 22.f, 0.4f, 1.f},
        {"full lead", 40.f, 10.f, 30.f, 1.1f, 3.f},
        {"rolling back", -40.f, 0.f, 22.f, 0.4f, 1.f},   // turns to 0 but does not widen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        follow->reset();
        body->transform().setPosition({0.f, 1.f, 50.f});
        follow->lerpStart();
        // Has to come after lerpStart, which sets the damping to 2.
        follow->zDamping = 6.f;
        run(20.f, 1.f / 60.f, c.speed);
        EXPECT_NEAR(yaw(), c.yaw, 1e-3f);
        EXPECT_NEAR(cam->fieldOfView, c.fov, 1e-3f);
        EXPECT_NEAR(follow->lookAtDiffY, c.lookY, 1e-4f);
        EXPECT_NEAR(follow->lookAtDiffZ, c.lookZ, 1e-4f);
        const glm::vec3 look = lookOffset();
        EXPECT_NEAR(look.x, 0.f, 1e-2f);
        EXPECT_NEAR(look.y, c.lookY, 1e-2f);
        EXPECT_NEAR(look.z, c.lookZ, 1e-2f);
        // Side distance and eased height over the motorcycle.
        const glm::vec3 eye = follow->transform().position(), at = body->transform().position();
        // Measured from the eased track position and not from the body's own z, because the two
        // differ by the lead while the motorcycle moves.
        EXPECT_NEAR(glm::length(glm::vec2(eye.x - at.x, eye.z - follow->targetLerpZ)), 14.f, 1e-3f);
        EXPECT_NEAR(eye.y, at.y + 2.f, 1e-3f);
    }
}

TEST_F(ChaseCamera, StartsTenAheadAndEasesBack) {
    body->transform().setPosition({0.f, 1.f, 100.f});
    follow->lerpStart();
    EXPECT_EQ(follow->parent3->transform().position(), glm::vec3(0.f, 6.f, 110.f));
    EXPECT_EQ(follow->targetLerpZ, 110.f);
    EXPECT_EQ(follow->zDamping, 2.f);
    EXPECT_EQ(cam->fieldOfView, 22.f);
    // At the tuned frame time the eased track position closes 0.064 of the gap per frame ...
    run(FollowMotor::TUNED_FRAME, FollowMotor::TUNED_FRAME);
    // One frame takes 0.64 off the gap of 10, leaving 109.36. The share grows with zDamping: 2
    // gives 0.064 and 6 gives 0.192, so 0.032 per unit.
    EXPECT_NEAR(follow->targetLerpZ, 110.f - 0.064f * 10.f, 1e-4f);
    // ... and 0.192 once the rider has started.
    follow->zDamping = 6.f;
    // Taken from the value just reached, about 9.36, so the second check does not inherit rounding
    // from the first step. After it about 7.56 of the gap remains.
    const float gap = follow->targetLerpZ - 100.f;
    run(FollowMotor::TUNED_FRAME, FollowMotor::TUNED_FRAME);
    EXPECT_NEAR(follow->targetLerpZ, 100.f + gap * (1.f - 0.192f), 1e-4f);
}

TEST_F(ChaseCamera, EasingAlongTheTrackDoesNotDependOnTheFrameRate) {
    float settled[2];
    int i = 0;
    // The same second is stepped in 30 frames and then in 144. Applying a fixed share per frame
    // would close far more of the gap in the second round.
    for (float dt : {1.f / 30.f, 1.f / 144.f}) {
        follow->reset();
        body->transform().setPosition({0.f, 1.f, 0.f});
        follow->lerpStart();
        run(1.f, dt);
        settled[i++] = follow->targetLerpZ;
    }
    EXPECT_NEAR(settled[0], settled[1], 1e-3f);
    // These bounds keep the comparison meaningful: two runs that had both arrived, or had both
    // never moved, would agree as well.
    EXPECT_GT(settled[0], 0.5f);   // still on its way back from 10 ahead
    EXPECT_LT(settled[0], 9.5f);
}

TEST_F(ChaseCamera, GoalSwingsRoundToAThreeQuarterFrontView) {
    body->transform().setPosition({0.f, 1.f, 0.f});
    follow->lerpStart();
    follow->zDamping = 6.f;
    run(10.f);
    // The starting angle of the swing depends on the lead, so the lead must have died out for the
    // -10 below to hold.
    ASSERT_NEAR(follow->diffTargetLerpZ, 0.f, 1e-6f);
    GameData::isOver = true;
    follow->resultAnimation();
    EXPECT_FLOAT_EQ(follow->angle, -10.f);   // 5 · 0 · 0.5 − 10
    EXPECT_EQ(follow->height, 1.f);
    run(1.f / 60.f);
    // The swing covers 25 degrees in half a second, or 50 degrees a second. One frame at 60 per
    // second adds 50 / 60, about 0.83, which gives -10.83. The full swing ends at -10 - 25 = -35.
    EXPECT_NEAR(yaw(), -10.f - 25.f * 2.f / 60.f, 0.05f);
    run(0.5f);
    EXPECT_NEAR(yaw(), -35.f, 1e-3f);   // the swing is over after half a second
    run(3.f);
    EXPECT_TRUE(follow->parent1->getComponent<eng::Animation>()->isPlaying(FollowMotor::STATIC_CLIP));
    run(20.f);
    EXPECT_NEAR(cam->fieldOfView, 36.f, 1e-3f);
    EXPECT_NEAR(follow->lookAtDiff.y, 0.5f, 1e-6f);
    EXPECT_NEAR(follow->lookAtDiff.z, -6.f, 0.01f);   // the look-at drifts back behind the rider
}

TEST_F(ChaseCamera, CrashPullsInThenFarOut) {
    body->transform().setPosition({0.f, 1.f, 0.f});
    root->setPosition({0.f, 1.5f, 0.5f});
    follow->lerpStart();
    run(3.f);
    GameData::isFail = true;
    follow->die();
    EXPECT_TRUE(follow->parent2->getComponent<eng::Animation>()->isPlaying(FollowMotor::DIE_SHAKE));
    // 0.9 s after the crash the first phase is still running: the distance has left 14 and is
    // easing towards 9, which it must not have reached.
    run(0.9f);
    EXPECT_TRUE(follow->isDie);
    EXPECT_EQ(follow->target.get(), root);   // after a crash the rider is followed
    EXPECT_EQ(follow->lookAtDiff, glm::vec3(0.f));
    EXPECT_LT(follow->distance, 14.f);
    EXPECT_GT(follow->distance, 9.f);
    // Now 1.1 s after the crash, just past the change to the close-up. Checking shortly before and
    // after pins the moment down without depending on one exact frame.
    run(0.2f);
    EXPECT_TRUE(follow->isFeature);
    EXPECT_FALSE(follow->isDie);
    const float closeUp = follow->distance;
    // This makes 2.9 s, the last stretch of the close-up before the step at 3 s.
    run(1.8f);
    EXPECT_LT(follow->distance, closeUp);
    EXPECT_GT(follow->distance, 4.5f);
    run(0.2f);   // 3 s after the crash: the slow pull-out
    EXPECT_TRUE(follow->isDie);
    EXPECT_FALSE(follow->isFeature);
    EXPECT_EQ(follow->dieDistance, 18.f);
    EXPECT_EQ(follow->dieHeight, 3.f);
    EXPECT_EQ(follow->dieDamping, 0.1f);
    const float near = follow->distance;
    // With a damping of only 0.1 the camera must have moved out clearly after ten seconds, yet
    // still be short of its goal of 18.
    run(10.f);
    EXPECT_GT(follow->distance, near + 3.f);
    EXPECT_LT(follow->distance, 18.f);
}

TEST_F(ChaseCamera, HeightEasesFastUpAndSlowlyDownInTheAir) {
    body->transform().setPosition({0.f, 1.f, 0.f});
    follow->lerpStart();
    run(5.f);
    front->isContact = back->isContact = false;
    // From here the frames are stepped directly, because run() would overwrite the velocity with
    // one that has no vertical part, and rising or falling is what picks the damping.
    body->setVelocity({0.f, 3.f, 0.f});
    app.frame(1.f / 60.f);
    const float rising = follow->heightDamping;
    EXPECT_GT(rising, 2.f);
    for (int i = 0; i < 120; ++i) app.frame(1.f / 60.f);
    EXPECT_NEAR(follow->heightDamping, 5.f, 1e-3f);
    body->setVelocity({0.f, -3.f, 0.f});
    for (int i = 0; i < 180; ++i) app.frame(1.f / 60.f);
    EXPECT_NEAR(follow->heightDamping, 0.7f, 1e-3f);
}

TEST_F(ChaseCamera, NitroWidensTheViewAndJitters) {
    body->transform().setPosition({0.f, 1.f, 0.f});
    follow->lerpStart();
    run(2.f);
    const glm::vec3 rest = follow->transform().localPosition();
    follow->startFlameShake();
    EXPECT_TRUE(follow->isShake);
    EXPECT_TRUE(follow->flameShake->isShake);
    bool moved = false;
    for (int i = 0; i < 600; ++i) {
        app.frame(1.f / 60.f);
        const glm::vec3 d = follow->transform().localPosition() - rest;
        EXPECT_EQ(d.x, 0.f);
        EXPECT_LE(std::abs(d.y), 0.05f + 1e-6f);
        EXPECT_LE(std::abs(d.z), 0.05f + 1e-6f);
        // The limits above would also hold for a camera that never shook, so at least one frame
        // has to show a visible offset.
        moved |= glm::length(d) > 0.005f;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(cam->fieldOfView, 28.f, 0.05f);
    // The look-at height follows the field of view. 28 lies 6 of the 8 degrees between 22 and 30,
    // so 6/8 of the 0.7 rise is added to 0.4, giving 0.925.
    EXPECT_NEAR(follow->lookAtDiffY, 0.4f + 6.f / 8.f * 0.7f, 0.01f);
    // The nitro's end clears both flags; the camera keeps its last jitter until the reset.
    follow->flameShake->isShake = false;
    follow->isShake = false;
    const glm::vec3 last = follow->transform().localPosition();
    run(1.f);
    EXPECT_EQ(follow->transform().localPosition(), last);
    follow->reset();
    EXPECT_EQ(follow->transform().position(), glm::vec3(0.f));
}

TEST_F(ChaseCamera, FreezesOnceTheMotorcycleIsInTheSea) {
    body->transform().setPosition({0.f, 1.f, 0.f});
    follow->lerpStart();
    run(1.f);
    GameData::isInSea = true;
    const glm::vec3 eye = follow->transform().position();
    // The body travels 20 m during this second. The comparison below is exact, since even one
    // small easing step would count as movement.
    run(1.f, 1.f / 60.f, 20.f);
    EXPECT_EQ(follow->transform().position(), eye);
}

TEST_F(ChaseCamera, ResetBringsEverythingBackToFollowing) {
    body->transform().setPosition({0.f, 1.f, 0.f});
    follow->lerpStart();
    run(1.f);
    GameData::isFail = true;
    follow->die();
    follow->startFlameShake();
    run(0.5f);
    // Crash, nitro and goal effects are now all under way at once, so the reset has to undo each
    // of them. It comes 0.5 s after the crash, before the crash's later timed steps are due.
    follow->resultAnimation();
    follow->reset();
    // The flag is cleared by hand so that the frames run afterwards are those of an ordinary ride.
    GameData::isFail = false;
    for (eng::GameObject* g : {follow->parent1.get(), follow->parent2.get(), follow->parent3.get(), follow->parent4.get(),
                               &follow->gameObject()})
        EXPECT_EQ(g->transform().position(), glm::vec3(0.f)) << g->name();
    EXPECT_FALSE(follow->parent2->getComponent<eng::Animation>()->isPlaying());
    EXPECT_EQ(follow->state, FollowMotor::STATE::wait);
    EXPECT_FALSE(follow->isDie || follow->isFeature || follow->isRotate || follow->isShake || follow->flameShake->isShake);
    EXPECT_EQ(follow->distance, 14.f);
    EXPECT_EQ(follow->height, 2.f);
    EXPECT_EQ(follow->dieDistance, 9.f);
    EXPECT_EQ(follow->angle, 5.f);
    EXPECT_EQ(follow->overLookAtZ, 3.f);
    EXPECT_EQ(follow->zDamping, 0.f);
    // Four seconds is past the crash step at 3 s and past the point where the goal test finds the
    // static clip playing, so any step left pending would have had its turn.
    run(4.f);   // the crash's pending steps were cancelled
    EXPECT_FALSE(follow->isFeature);
    EXPECT_FALSE(follow->parent1->getComponent<eng::Animation>()->isPlaying());
}

}  // namespace

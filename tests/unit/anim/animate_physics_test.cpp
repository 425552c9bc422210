// Clips that play with the physics steps and move a kinematic body as the body's own move, so
// that what rests on it is carried; the other modes keep setting the Transform.
#include <gtest/gtest.h>

#include "../physics/PhysicsFixture.h"
#include "engine/anim/Animation.h"

using namespace eng;
using physics_test::kDt;

namespace {

struct AnimatePhysics : physics_test::PhysicsFixture {
    Rigidbody* platform = nullptr;
    Rigidbody* crate = nullptr;
    GameObject* marker = nullptr;
    Animation* anim = nullptr;

    // A kinematic deck (top at y = 0) carrying a crate, its clip moving it 2 m along z in 2 s
    // and a bodiless child "marker" 1 m up. The deck is long enough that a crate left behind
    // still rests a metre inside its end: on the edge itself, rounding decides whether it tips.
    void build(AnimationUpdateMode mode) {
        Time::resetForTests();
        GameObject& deck = object("deck", {0, -0.1f, 0});
        deck.addComponent<BoxCollider>().setSize({4, 0.2f, 6});
        platform = &deck.addComponent<Rigidbody>();
        platform->setIsKinematic(true);
        marker = &object("marker", {0, 0, 0}, &deck.transform());
        crate = &boxBody("crate", {0, 0.25f, 0}, glm::vec3(0.5f), 5.f);
        auto clip = std::make_shared<AnimationClip>("carry");
        clip->setCurve("", "Transform", "localPosition.z", AnimationCurve::easeInOut(0, 0, 2, 2));
        clip->setCurve("marker", "Transform", "localPosition.y", AnimationCurve::linear(0, 0, 2, 1));
        anim = &deck.addComponent<Animation>();
        anim->playAutomatically = false;
        anim->setUpdateMode(mode);
        anim->addClip(clip);
        frames(10);   // the crate settles
        anim->play("carry");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time::time += kDt;
            Time::deltaTime = kDt;
            scene.runFixedUpdate();
            world.step();
            scene.runUpdate();
            scene.runLateUpdate();
        }
    }
};

}  // namespace

TEST_F(AnimatePhysics, TheMovedDeckCarriesWhatRestsOnItWhereASetTransformLeavesItBehind) {
    const struct {
        AnimationUpdateMode mode;
        float carried;
    } cases[] = {{AnimationUpdateMode::AnimatePhysics, 2.f}, {AnimationUpdateMode::GameTime, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        build(c.mode);
        const float from = crate->position().z;
        frames(150);
        EXPECT_FALSE(anim->isPlaying());
        EXPECT_NEAR(platform->position().z, 2.f, 1e-3f);
        EXPECT_NEAR(crate->position().z - from, c.carried, 0.1f);
        EXPECT_NEAR(crate->position().y, 0.25f, 0.05f);   // resting on the deck all along
        scene.destroyImmediate(platform->gameObject());
        scene.destroyImmediate(crate->gameObject());
    }
}

TEST_F(AnimatePhysics, TheBodyMovesInTheStepAndOnlyPhysicsStepsAdvanceTheClip) {
    build(AnimationUpdateMode::AnimatePhysics);
    // Frames without a physics step (a paused game) leave the clip where it was.
    scene.runUpdate();
    scene.runLateUpdate();
    EXPECT_FLOAT_EQ(anim->state("carry")->time(), 0.f);

    scene.runFixedUpdate();
    EXPECT_FLOAT_EQ(anim->state("carry")->time(), kDt);
    // The body's own Transform waits for the step; the bodiless child is set at once.
    EXPECT_FLOAT_EQ(platform->transform().position().z, 0.f);
    EXPECT_FLOAT_EQ(marker->transform().localPosition().y, kDt / 2);
    const float target = AnimationCurve::easeInOut(0, 0, 2, 2).evaluate(kDt);
    world.step();
    EXPECT_NEAR(platform->transform().position().z, target, 1e-6f);
    EXPECT_GT(platform->velocity().z, 0.f);   // a move, not a teleport
}

// Each mode advances the clip in one step only; a player switched between modes after frames
// in either advances in the other's step from then on.
TEST_F(AnimatePhysics, SwitchingTheModeMovesTheClipToTheOtherStep) {
    build(AnimationUpdateMode::GameTime);
    frames(3);
    const float t = anim->state("carry")->time();
    EXPECT_NEAR(t, 3 * kDt, 1e-6f);
    anim->setUpdateMode(AnimationUpdateMode::AnimatePhysics);
    scene.runFixedUpdate();
    scene.runLateUpdate();
    EXPECT_NEAR(anim->state("carry")->time(), t + kDt, 1e-6f);
    frames(3);
    anim->setUpdateMode(AnimationUpdateMode::GameTime);
    scene.runFixedUpdate();
    EXPECT_NEAR(anim->state("carry")->time(), t + 4 * kDt, 1e-6f);
    scene.runLateUpdate();
    EXPECT_NEAR(anim->state("carry")->time(), t + 5 * kDt, 1e-6f);
}

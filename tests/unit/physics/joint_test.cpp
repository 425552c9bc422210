/*
 * Checks hinge and configurable joints against results that can be worked out by hand: spring sag,
 * limit angles, target angles and anchor positions. Two helpers build the usual parts, a weight
 * sliding on a spring and a bar hinged at one end. Tests set a joint's fields before stepping,
 * because the joint takes its rest pose from where the bodies stand at set-up. They then step
 * until the motion has settled and compare the pose. The last tests cover bodies and joints
 * destroyed in use, and joints between kinematic bodies.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"

using namespace physics_test;

namespace {

struct JointTest : PhysicsFixture {
    // A slider along y on a spring: the front fork's suspension.
    ConfigurableJoint& slider(Rigidbody& rb, float limit, float spring, float damper) {
        auto& j = rb.gameObject().addComponent<ConfigurableJoint>();
        // Only y is left to move, so in a slider test the sag is a plain difference in height.
        j.xMotion = j.zMotion = ConfigurableJointMotion::Locked;
        j.yMotion = ConfigurableJointMotion::Limited;
        j.angularXMotion = j.angularYMotion = j.angularZMotion = ConfigurableJointMotion::Locked;
        // The spring acts on travel beyond this limit. With 0 it carries the weight from the rest
        // position on; with 0.05 the body first drops 5 cm freely.
        j.linearLimit.limit = limit;
        j.linearLimitSpring = {spring, damper};
        return j;
    }
    // A bar along +z from `pivot`, hinged there about x.
    Rigidbody& bar(const std::string& name, const glm::vec3& pivot) {
        // The bar is 1 m long and centred half a metre past the pivot, so a joint anchor of (0, 0,
        // -0.5) lies exactly on the pivot.
        Rigidbody& rb = boxBody(name, pivot + glm::vec3(0, 0, 0.5f), {0.1f, 0.1f, 1.f});
        rb.setAngularDrag(0.5f);
        return rb;
    }
};

// Turn about x in degrees of a rotation that turns only about x.
float angleAboutX(const glm::quat& q) { return glm::degrees(2.f * std::atan2(q.x, q.w)); }

TEST_F(JointTest, SprungSliderSettlesAtTheAnalyticSag) {
    struct SagCase {
        float mass, spring, limit;
        bool toBody;   // hang from a kinematic body instead of the world
    };
    const SagCase cases[] = {{2.f, 400.f, 0.f, false}, {5.f, 2000.f, 0.f, true}, {1.f, 300.f, 0.05f, false}};
    float x = 0.f;
    for (const SagCase& c : cases) {
        SCOPED_TRACE(c.mass);
        // Earlier weights stay in the scene, so each case moves 3 m along x to keep clear of them.
        Rigidbody& weight = boxBody("weight", {x += 3.f, 5, 0}, glm::vec3(0.3f), c.mass);
        // 2 * sqrt(k * m) is critical damping, about 56.6 for 2 kg on 400. The weight settles
        // without swinging, so one reading at the end is enough.
        ConfigurableJoint& j = slider(weight, c.limit, c.spring, 2.f * std::sqrt(c.spring * c.mass));
        if (c.toBody) {
            Rigidbody& frame = boxBody("frame", {x, 6, 0}, glm::vec3(0.3f));
            // Kinematic, so the frame stays put under the load and the whole sag belongs to the
            // spring.
            frame.setIsKinematic(true);
            j.connectedBody = &frame;
        }
        steps(400);
        float sag = 5.f - weight.transform().position().y;
        // At rest the spring force equals the weight, so the stretch past the limit is m * g / k.
        // For 2 kg on 400 that is 0.049 m; for 1 kg on 300 with limit 0.05 it is 0.083 m.
        float expected = c.limit + c.mass * 9.81f / c.spring;
        EXPECT_NEAR(sag, expected, expected * 0.01f);
        EXPECT_NEAR(weight.transform().position().x, x, 1e-3f);   // x and z stay locked
        EXPECT_NEAR(weight.transform().position().z, 0.f, 1e-3f);
    }
}

TEST_F(JointTest, HingeStopsAtEitherLimit) {
    world.setGravity(glm::vec3(0.f));
    Rigidbody& rb = bar("bar", {0, 5, 0});
    auto& h = rb.gameObject().addComponent<HingeJoint>();
    h.anchor = {0, 0, -0.5f};
    h.axis = {1, 0, 0};
    h.useLimits = true;
    h.limits = {-30.f, 45.f, 0.f};
    for (int i = 0; i < 150; ++i) {
        // The torque is given again before each step to keep the bar pressed against its stop.
        rb.addTorque({0.2f, 0, 0});
        world.step();
    }
    EXPECT_NEAR(angleAboutX(rb.transform().rotation()), 45.f, 1.5f);
    // The way back is 75 degrees rather than 45, so this loop gets more steps.
    for (int i = 0; i < 300; ++i) {
        rb.addTorque({-0.2f, 0, 0});
        world.step();
    }
    EXPECT_NEAR(angleAboutX(rb.transform().rotation()), -30.f, 1.5f);
    // The pivot stayed where it was.
    glm::vec3 pivot = rb.transform().transformPoint(h.anchor);
    EXPECT_NEAR(glm::length(pivot - glm::vec3(0, 5, 0)), 0.f, 1e-2f);
}

TEST_F(JointTest, HingeSpringTurnsToItsTarget) {
    world.setGravity(glm::vec3(0.f));
    Rigidbody& rb = bar("bar", {0, 5, 0});
    auto& h = rb.gameObject().addComponent<HingeJoint>();
    h.anchor = {0, 0, -0.5f};
    // No axis is set here, so the turn about x measured below also relies on the hinge's default
    // axis.
    h.useSpring = true;
    h.spring = {5.f, 0.5f, 20.f};
    // Without gravity nothing loads the spring, so the bar ends at the target itself and not short
    // of it.
    steps(400);
    EXPECT_NEAR(angleAboutX(rb.transform().rotation()), 20.f, 0.5f);
}

TEST_F(JointTest, SoftAngularLimitGivesWayByTorqueOverSpring) {
    world.setGravity(glm::vec3(0.f));
    Rigidbody& rb = bar("bar", {0, 5, 0});
    // A set inertia replaces the one that would come from the thin bar's shape, making the turn
    // about each axis respond alike.
    rb.setInertiaTensor(glm::vec3(0.1f));
    auto& j = rb.gameObject().addComponent<ConfigurableJoint>();
    j.anchor = {0, 0, -0.5f};
    j.xMotion = j.yMotion = j.zMotion = ConfigurableJointMotion::Locked;
    j.angularYMotion = j.angularZMotion = ConfigurableJointMotion::Locked;
    j.angularXMotion = ConfigurableJointMotion::Limited;
    j.lowAngularXLimit.limit = -40.f;
    j.highAngularXLimit.limit = 10.f;
    j.angularXLimitSpring = {50.f, 5.f};
    for (int i = 0; i < 500; ++i) {
        rb.addTorque({5.f, 0, 0});
        world.step();
    }
    // The limit spring works per radian: a torque of 5 against 50 gives 0.1 rad, or 5.73 degrees,
    // so the bar rests at about 15.73. A hard stop would hold it at 10.
    EXPECT_NEAR(angleAboutX(rb.transform().rotation()), 10.f + glm::degrees(5.f / 50.f), 0.5f);
}

TEST_F(JointTest, JointsToADestroyedBodyStopAndTheRestCarriesOn) {
    // world ← a ← b ← c, hinged bars hanging down the line.
    Rigidbody& a = bar("a", {0, 5, 0});
    Rigidbody& b = bar("b", {0, 5, 1});
    Rigidbody& c = bar("c", {0, 5, 2});
    // joints[i] sits on bodies[i] and ties it to the body before, or to the world for the first.
    // Once b is destroyed joints[1] is gone with it, so only the first entry is used afterwards.
    HingeJoint* joints[3];
    Rigidbody* bodies[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        joints[i] = &bodies[i]->gameObject().addComponent<HingeJoint>();
        joints[i]->anchor = {0, 0, -0.5f};
        if (i > 0) joints[i]->connectedBody = bodies[i - 1];
    }
    steps(50);
    scene.destroy(b.gameObject());
    // destroy() waits for the end of the frame, and stepping the world doesn't bring that about,
    // so it is called by hand.
    scene.endOfFrame();
    steps(100);
    // a still hangs from its pivot; c fell away.
    EXPECT_NEAR(glm::length(a.transform().transformPoint({0, 0, -0.5f}) - glm::vec3(0, 5, 0)), 0.f, 1e-2f);
    // The joint on c lost its connected body. Had it turned into a pin to the world instead, c
    // would still hang near its old height.
    EXPECT_LT(c.transform().position().y, -5.f);

    // A destroyed joint lets its body go too.
    scene.destroyImmediate(*joints[0]);
    steps(100);
    EXPECT_LT(a.transform().position().y, -5.f);
}

TEST_F(JointTest, ConnectedAnchorIsTakenFromTheSetUpPose) {
    world.setGravity(glm::vec3(0.f));
    Rigidbody& base = boxBody("base", {0, 5, 0});
    base.setIsKinematic(true);
    Rigidbody& arm = boxBody("arm", {0, 5, 2});
    auto& j = arm.gameObject().addComponent<ConfigurableJoint>();
    j.connectedBody = &base;
    j.xMotion = j.yMotion = j.zMotion = ConfigurableJointMotion::Locked;
    j.angularXMotion = j.angularYMotion = j.angularZMotion = ConfigurableJointMotion::Locked;
    // The joint works out its connected anchor by the first step, so the field is read only after
    // one.
    world.step();
    // The arm's origin seen from the base is (0, 5, 2) - (0, 5, 0) = (0, 0, 2).
    EXPECT_NEAR(glm::length(j.connectedAnchor - glm::vec3(0, 0, 2)), 0.f, 1e-5f);
    // Moving the base carries the arm along, rigidly.
    for (int i = 1; i <= 50; ++i) {
        // Fifty moves of 0.02 add up to 1 m, which should take the arm from z 2 to z 3.
        base.movePosition({0, 5, i * 0.02f});
        world.step();
    }
    EXPECT_NEAR(arm.transform().position().z, 3.f, 0.02f);
}

// Assembled kinematic, set moving at the first input: the joints keep the rest pose they were
// set up in and carry on as if the bodies had been dynamic all along.
TEST_F(JointTest, JointsMadeBetweenKinematicBodiesHoldOnceTheyMove) {
    // Returns the distance between the two bodies, which includes the 1 m they start apart. Both
    // are destroyed before it returns, so the second call begins with nothing in its way.
    auto sag = [&](bool kinematicFirst) {
        Rigidbody& frame = boxBody("frame", {0, 6, 0}, glm::vec3(0.5f), 50.f);
        Rigidbody& weight = boxBody("weight", {0, 5, 0}, glm::vec3(0.3f), 2.f);
        ConfigurableJoint& j = slider(weight, 0.f, 400.f, 2.f * std::sqrt(400.f * 2.f));
        j.connectedBody = &frame;
        // The frame is dynamic but frozen, so it can be switched to and from kinematic and still
        // bears the weight without moving.
        frame.setConstraints(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotation);
        if (kinematicFirst) {
            frame.setIsKinematic(true);
            weight.setIsKinematic(true);
            // The joint already exists during these steps while neither body can respond to it.
            // Releasing them must not take a new rest pose.
            steps(20);
            frame.setIsKinematic(false);
            weight.setIsKinematic(false);
        }
        steps(400);
        float d = frame.transform().position().y - weight.transform().position().y;
        scene.destroyImmediate(frame.gameObject());
        scene.destroyImmediate(weight.gameObject());
        return d;
    };
    // 1 m of set-up distance plus a stretch of 19.62 / 400 = 0.049, the same for both ways of
    // starting.
    const float expected = 1.f + 2.f * 9.81f / 400.f;
    EXPECT_NEAR(sag(false), expected, 1e-3f);
    EXPECT_NEAR(sag(true), expected, 1e-3f);
}

}  // namespace

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

struct RigidbodyTest : PhysicsFixture {};

TEST_F(RigidbodyTest, BodyFallsOntoGroundAndRestsOnIt) {
    staticBox();
    Rigidbody& ball = sphereBody("ball", {0, 3, 0});
    steps(200);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(ball.velocity()), 0.f, 0.05f);
}

// Change of velocity over one step against the analytic value, for every mode, linear and
// angular, world and body-relative.
struct ForceCase {
    const char* name;
    ForceMode mode;
    bool torque;
    bool relative;
    glm::vec3 amount;
    glm::vec3 expected;   // change of velocity (or of angular velocity)
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheyShould) {
    world.setGravity(glm::vec3(0.f));
    const float m = 2.f;
    const glm::vec3 inertia(2.f, 4.f, 8.f);
    // The body is turned a quarter about y for the relative cases: local x is world −z.
    const ForceCase cases[] = {
        {"force", ForceMode::Force, false, false, {0, 0, 10}, {0, 0, 10 / m * kDt}},
        {"acceleration", ForceMode::Acceleration, false, false, {0, 0, 10}, {0, 0, 10 * kDt}},
        {"impulse", ForceMode::Impulse, false, false, {0, 0, 10}, {0, 0, 10 / m}},
        {"velocity change", ForceMode::VelocityChange, false, false, {0, 0, 10}, {0, 0, 10}},
        {"relative force", ForceMode::Force, false, true, {10, 0, 0}, {0, 0, -10 / m * kDt}},
        {"torque", ForceMode::Force, true, false, {0, 8, 0}, {0, 8 / inertia.y * kDt, 0}},
        {"angular acceleration", ForceMode::Acceleration, true, false, {0, 8, 0}, {0, 8 * kDt, 0}},
        {"torque impulse", ForceMode::Impulse, true, false, {0, 8, 0}, {0, 8 / inertia.y, 0}},
        {"angular velocity change", ForceMode::VelocityChange, true, false, {0, 8, 0}, {0, 8, 0}},
        // Local x becomes world −z, whose inertia is the body's local x (2).
        {"relative torque", ForceMode::Impulse, true, true, {4, 0, 0}, {0, 0, -4 / inertia.x}},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& rb = boxBody(c.name, {0, 10, 0}, glm::vec3(1.f), m);
        rb.setInertiaTensor(inertia);
        rb.setAngularDrag(0.f);
        rb.setMaxAngularVelocity(100.f);
        if (c.relative) rb.transform().setRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
        world.step();   // built and at rest
        glm::vec3 before = c.torque ? rb.angularVelocity() : rb.velocity();
        if (c.torque && c.relative) rb.addRelativeTorque(c.amount, c.mode);
        if (c.torque && !c.relative) rb.addTorque(c.amount, c.mode);
        if (!c.torque && c.relative) rb.addRelativeForce(c.amount, c.mode);
        if (!c.torque && !c.relative) rb.addForce(c.amount, c.mode);
        world.step();
        glm::vec3 change = (c.torque ? rb.angularVelocity() : rb.velocity()) - before;
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(change[a], c.expected[a], 1e-4f + std::abs(c.expected[a]) * 1e-4f) << a;
        scene.destroyImmediate(rb.gameObject());
    }
}

TEST_F(RigidbodyTest, ForceAtAPointOffTheCentreAlsoTurnsTheBody) {
    world.setGravity(glm::vec3(0.f));
    Rigidbody& rb = boxBody("box", {0, 10, 0}, glm::vec3(1.f), 1.f);
    rb.setInertiaTensor(glm::vec3(1.f));
    rb.setAngularDrag(0.f);
    world.step();
    rb.addForceAtPosition({0, 0, 1}, {0, 11, 0}, ForceMode::Impulse);   // 1 above the centre, pushing +z
    world.step();
    EXPECT_NEAR(rb.velocity().z, 1.f, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity().x, 1.f, 1e-5f);   // r × F = (0,1,0) × (0,0,1) = (1,0,0)
    glm::vec3 top = rb.worldCenterOfMass() + glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::length(rb.getPointVelocity(top) - glm::vec3(0, 0, 2)), 0.f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForces) {
    Rigidbody& rb = boxBody("box", {0, 10, 0});
    rb.setIsKinematic(true);
    rb.addForce({0, 100, 0}, ForceMode::VelocityChange);
    steps(5);
    EXPECT_EQ(rb.transform().position(), glm::vec3(0, 10, 0));
}

// Each set of frozen axes holds exactly, with the body pushed and turned across them, lying on
// ground it rubs against.
TEST_F(RigidbodyTest, FrozenAxesHoldExactlyOverAThousandSteps) {
    using namespace RigidbodyConstraints;
    struct FreezeCase {
        const char* name;
        unsigned flags;
    };
    const FreezeCase cases[] = {
        {"plane lock", FreezePositionX | FreezeRotationY | FreezeRotationZ},
        {"position", FreezePosition},
        {"rotation", FreezeRotation},
        {"all", FreezeAll},
        {"y only", FreezePositionY},
        {"spin about y only", FreezeRotationX | FreezeRotationZ},
    };
    staticBox();
    for (const FreezeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& rb = boxBody(c.name, {0.3f, 0.45f, 0.2f}, glm::vec3(1.f));
        rb.setConstraints(c.flags);
        const glm::vec3 p0 = rb.transform().position();
        const glm::quat q0 = rb.transform().rotation();
        for (int i = 0; i < 1000; ++i) {
            rb.addForce({7, 3, 5});
            rb.addTorque({2, 3, 1.5f});
            world.step();
        }
        glm::vec3 p = rb.transform().position();
        glm::quat q = rb.transform().rotation();
        glm::vec3 v = rb.velocity(), w = rb.angularVelocity();
        for (int a = 0; a < 3; ++a) {
            if (!(c.flags & (FreezePositionX << a))) continue;
            EXPECT_EQ(p[a], p0[a]) << a;
            EXPECT_EQ(v[a], 0.f) << a;
        }
        if ((c.flags & FreezeRotation) == FreezeRotation) {
            EXPECT_EQ(q, q0);
        }
        // One free turn axis: the rotation stays a pure turn about it.
        if ((c.flags & FreezeRotation) == (FreezeRotationY | FreezeRotationZ)) {
            EXPECT_EQ(q.y, 0.f);
            EXPECT_EQ(q.z, 0.f);
        }
        if ((c.flags & FreezeRotation) == (FreezeRotationX | FreezeRotationZ)) {
            EXPECT_EQ(q.x, 0.f);
            EXPECT_EQ(q.z, 0.f);
        }
        for (int a = 0; a < 3; ++a) {
            if (c.flags & (FreezeRotationX << a)) {
                EXPECT_EQ(w[a], 0.f) << a;
            }
        }
        if (!(c.flags & FreezePositionZ)) {
            EXPECT_GT(std::abs(p.z - p0.z), 0.1f);   // the free axes did move
        }
        scene.destroyImmediate(rb.gameObject());
    }
}

TEST_F(RigidbodyTest, AngularSpeedIsCappedByTheBodysMaximum) {
    world.setGravity(glm::vec3(0.f));
    Rigidbody& rb = sphereBody("wheel", {0, 5, 0}, 0.33f);
    rb.setAngularDrag(0.f);
    rb.setMaxAngularVelocity(50.f);
    rb.setAngularVelocity({200, 0, 0});
    world.step();
    EXPECT_NEAR(rb.angularVelocity().x, 50.f, 1e-3f);
    // A higher cap lets a wheel spin faster than Bullet's own integration limit of a
    // quarter turn per step: the speed is kept even where the drawn turn is limited.
    rb.setMaxAngularVelocity(200.f);
    rb.setAngularVelocity({150, 0, 0});
    steps(3);
    EXPECT_NEAR(rb.angularVelocity().x, 150.f, 1e-2f);
}

TEST_F(RigidbodyTest, DragTakesItsShareOfSpeedEachStep) {
    world.setGravity(glm::vec3(0.f));
    Rigidbody& rb = sphereBody("ball", {0, 5, 0});
    rb.setDrag(2.f);
    rb.setAngularDrag(0.f);
    rb.setVelocity({10, 0, 0});
    steps(10);
    EXPECT_NEAR(rb.velocity().x, 10.f * std::pow(1.f - 2.f * kDt, 10.f), 1e-3f);
}

TEST_F(RigidbodyTest, UseGravityOffFloatsAndOnFalls) {
    Rigidbody& rb = sphereBody("ball", {0, 5, 0});
    rb.setUseGravity(false);
    steps(10);
    EXPECT_EQ(rb.transform().position().y, 5.f);
    rb.setUseGravity(true);
    steps(10);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 10 * kDt, 1e-3f);
}

// Kinematic until the ride starts, loose after a crash, frozen at the goal: each switch keeps the
// pose, and gravity and contacts work after it.
TEST_F(RigidbodyTest, KinematicDynamicKinematicKeepsPoseGravityAndContacts) {
    staticBox();
    Rigidbody& rb = boxBody("box", {0, 2, 0});
    auto& log = rb.gameObject().addComponent<EventLog>();
    rb.setIsKinematic(true);
    steps(20);
    EXPECT_EQ(rb.transform().position(), glm::vec3(0, 2, 0));

    rb.setIsKinematic(false);
    steps(150);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);   // fell and rests on the ground
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.front(), "CollisionEnter ground");

    rb.setIsKinematic(true);
    rb.transform().setPosition({0, 3, 0});
    steps(20);
    EXPECT_EQ(rb.transform().position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(log.events.back(), "CollisionExit ground");

    rb.setIsKinematic(false);
    steps(150);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log.events.back(), "CollisionStay ground");
}

TEST_F(RigidbodyTest, MovingATransformTeleportsTheBody) {
    Rigidbody& rb = sphereBody("ball", {0, 5, 0});
    steps(10);
    glm::vec3 v = rb.velocity();
    rb.transform().setPosition({3, 20, 0});
    world.step();
    EXPECT_NEAR(rb.transform().position().x, 3.f, 1e-5f);
    EXPECT_NEAR(rb.transform().position().y, 20.f + (v.y - 9.81f * kDt) * kDt, 1e-4f);   // the motion carries on
}

TEST_F(RigidbodyTest, KinematicMoveReportsItsSpeedAndCarriesWhatStandsOnIt) {
    Rigidbody& platform = boxBody("platform", {0, 0, 0}, {6, 0.5f, 6});
    platform.setIsKinematic(true);
    Rigidbody& crate = boxBody("crate", {0, 0.75f, 0});
    steps(30);   // settle
    glm::vec3 p = platform.position();
    for (int i = 0; i < 50; ++i) {
        p += glm::vec3(0, 0, 1) * kDt;
        platform.movePosition(p);
        world.step();
    }
    EXPECT_NEAR(platform.velocity().z, 1.f, 1e-3f);
    EXPECT_NEAR(platform.transform().position().z, 1.f, 1e-4f);
    EXPECT_GT(crate.transform().position().z, 0.8f);   // friction took it along
}

TEST_F(RigidbodyTest, InterpolationDrawsBetweenStepsWithoutChangingTheSimulation) {
    auto run = [&](bool interpolate) {
        Rigidbody& rb = sphereBody("ball", {0, 10, 0});
        rb.setInterpolation(RigidbodyInterpolation::Interpolate);
        std::vector<float> heights;
        for (int i = 0; i < 20; ++i) {
            world.restoreSimulatedPoses();
            world.step();
            if (interpolate) {
                world.interpolate(0.5f);
                float drawn = rb.transform().position().y;
                EXPECT_GT(drawn, rb.position().y);   // falling: half a step behind is higher
            }
            heights.push_back(rb.position().y);
        }
        scene.destroyImmediate(rb.gameObject());
        return heights;
    };
    EXPECT_EQ(run(false), run(true));
}

TEST_F(RigidbodyTest, CentreOfMassDefaultsToTheCollidersAndCanBeSet) {
    world.setGravity(glm::vec3(0.f));
    GameObject& go = object("body", {0, 5, 0});
    GameObject& a = object("a", {-1, 5, 0}, &go.transform());
    GameObject& b = object("b", {2, 5, 0}, &go.transform());
    a.addComponent<BoxCollider>();                                  // volume 1
    b.addComponent<BoxCollider>().setSize(glm::vec3(2.f, 1.f, 1.f));   // volume 2
    Rigidbody& rb = go.addComponent<Rigidbody>();
    world.step();
    EXPECT_NEAR(rb.centerOfMass().x, 1.f, 1e-5f);   // (−1·1 + 2·2) / 3
    rb.setCenterOfMass({0, 0, 0});
    rb.addForceAtPosition({0, 1, 0}, {0, 5, 0}, ForceMode::Impulse);
    world.step();
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.f, 1e-5f);   // pushed through the centre of mass
}

// A falling block released from its hook: kinematic off, gravity on, a kick upwards.
TEST_F(RigidbodyTest, ReleasedBodyStartsWithTheVelocityItWasGiven) {
    Rigidbody& block = boxBody("block", {0, 10, 0});
    block.setIsKinematic(true);
    block.setUseGravity(false);
    steps(5);
    block.setUseGravity(true);
    block.setIsKinematic(false);
    block.setVelocity({0, 6, 0});
    world.step();
    EXPECT_NEAR(block.velocity().y, 6.f - 9.81f * kDt, 1e-4f);
}

// The crash: the model root takes a body of its own, the parts' bodies are destroyed, and
// every collider of the model moves with the root from then on.
TEST_F(RigidbodyTest, CollidersJoinTheNearestBodyAboveWhenTheirOwnGoes) {
    staticBox();
    GameObject& model = object("motor", {0, 3, 0});
    Rigidbody& wheel = sphereBody("wheel", {0, 2, 0}, 0.5f);
    GameObject& wheelObject = wheel.gameObject();
    wheel.transform().setParent(&model.transform());
    wheel.setIsKinematic(true);
    GameObject& frame = object("frame", {0, 3, 0}, &model.transform());
    frame.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 2.f});   // no body: part of the root once it has one
    world.step();
    Rigidbody& whole = model.addComponent<Rigidbody>();
    whole.setMass(200.f);
    scene.destroyImmediate(wheel);
    steps(120);
    // Resting on the wheel, the lowest part: the root sits 1 above its bottom.
    EXPECT_NEAR(model.transform().position().y, 1.5f, 0.03f);
    EXPECT_TRUE(wheelObject.getComponent<SphereCollider>()->attachedRigidbody() == &whole);
    EXPECT_TRUE(frame.getComponent<BoxCollider>()->attachedRigidbody() == &whole);
}

TEST_F(RigidbodyTest, ColliderPutUnderABodyBecomesPartOfIt) {
    world.setGravity(glm::vec3(0.f));
    Rigidbody& rb = boxBody("body", {0, 5, 0});
    GameObject& plate = staticBox("plate", {3, 5, 0}, glm::vec3(1.f));
    world.step();
    EXPECT_FALSE(plate.getComponent<BoxCollider>()->attachedRigidbody());
    plate.transform().setParent(&rb.transform());
    rb.setVelocity({0, 0, 2});
    steps(10);
    EXPECT_TRUE(plate.getComponent<BoxCollider>()->attachedRigidbody() == &rb);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({3, 10, rb.transform().position().z}, {0, -1, 0}, 20.f, ~0u, hit));
    EXPECT_TRUE(hit.rigidbody.get() == &rb);   // it moved along with the body
}

}  // namespace

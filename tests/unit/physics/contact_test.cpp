/*
 * Checks which contact and trigger callbacks the physics world raises, with what data, on which
 * objects and in what order. Each test builds its bodies with the fixture, attaches a logging
 * component before the steps that matter, then compares what was recorded with the expected
 * sequence. The cases go from a plain landing through triggers, kinematic bodies and compound
 * bodies to colliders that are disabled or destroyed during a contact. Logs sit on both sides of a
 * pair where the two views must mirror each other.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

struct ContactTest : PhysicsFixture {};

// Everyone's events in one list, to see the order across pairs.
class SharedLog : public Component {
    RF_COMPONENT(SharedLog)
public:
    // Points at a list owned by the test. It has to be set before the first contact, because the
    // callback uses it unchecked.
    std::vector<std::string>* out = nullptr;
    void onCollisionEnter(const Collision& c) override { out->push_back(gameObject().name() + "+" + c.gameObject->name()); }
};

// A component that destroys its own object the moment it is hit.
class SelfDestruct : public Component {
    RF_COMPONENT(SelfDestruct)
public:
    // The component goes together with its object, so nothing may touch a member after this call.
    void onCollisionEnter(const Collision&) override { gameObject().scene().destroyImmediate(gameObject()); }
};

TEST_F(ContactTest, ContactEntersOnceStaysAndExitsOnceOnBothSides) {
    auto& groundLog = staticBox().addComponent<EventLog>();
    // With radius 0.5 the ball falls 1 m before it touches, arriving at about sqrt(2 * 9.81 * 1) =
    // 4.4 m/s. The relative velocity check below, above 3, rests on this.
    Rigidbody& ball = sphereBody("ball", {0, 1.5f, 0});
    auto& ballLog = ball.gameObject().addComponent<EventLog>();
    steps(60);
    // Lifting the ball by hand breaks the contact. The ten steps that follow are too few for it to
    // fall back and enter again.
    ball.transform().setPosition({0, 10, 0});
    steps(10);

    auto runs = ballLog.runs();
    // Exactly three runs also rules out a bounce, which would add another exit and enter.
    ASSERT_EQ(runs.size(), 3u) << ::testing::PrintToString(runs);
    EXPECT_EQ(runs[0], "CollisionEnter ground");
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // number of stays open.
    EXPECT_EQ(runs[1].rfind("CollisionStay ground x", 0), 0u);
    EXPECT_EQ(runs[2], "CollisionExit ground");
    auto other = groundLog.runs();
    ASSERT_EQ(other.size(), 3u);
    EXPECT_EQ(other[0], "CollisionEnter ball");
    EXPECT_EQ(other[2], "CollisionExit ball");

    // Seen from the ball: the ground lies below, so normals point up; the ground comes up at it.
    const Collision& hit = ballLog.collisions.front();
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.f, 0.02f);
    EXPECT_GT(hit.relativeVelocity.y, 3.f);
    EXPECT_TRUE(hit.thisCollider.get() == ball.gameObject().getComponent<SphereCollider>());
    EXPECT_FALSE(hit.rigidbody);   // the ground is static
    // The same contact seen from the ground has its normal turned round, pointing down and away
    // from the ball.
    EXPECT_NEAR(groundLog.collisions.front().contacts[0].normal.y, -1.f, 1e-3f);
    EXPECT_TRUE(groundLog.collisions.front().rigidbody.get() == &ball);
}

TEST_F(ContactTest, TriggerReportsEnterStayExitAndLetsTheBodyThrough) {
    // Without gravity the ball flies straight along z. The gate spans z 4.5 to 5.5, so a ball of
    // radius 0.25 overlaps it while its centre is between 4.25 and 5.75.
    world.setGravity(glm::vec3(0.f));
    GameObject& gate = staticBox("gate", {0, 0, 5}, {4, 4, 1});
    gate.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& gateLog = gate.addComponent<EventLog>();
    Rigidbody& ball = sphereBody("ball", {0, 0, 0}, 0.25f);
    auto& ballLog = ball.gameObject().addComponent<EventLog>();
    ball.setVelocity({0, 0, 5});
    steps(100);

    // A solid gate would hold the ball near z 4.25. Passing 9 at nearly unchanged speed shows that
    // the trigger gave no push.
    EXPECT_GT(ball.transform().position().z, 9.f);
    EXPECT_NEAR(ball.velocity().z, 5.f, 0.05f);
    auto runs = ballLog.runs();
    ASSERT_EQ(runs.size(), 3u) << ::testing::PrintToString(runs);
    EXPECT_EQ(runs[0], "TriggerEnter gate");
    EXPECT_EQ(runs[1].rfind("TriggerStay gate x", 0), 0u);
    EXPECT_EQ(runs[2], "TriggerExit gate");
    EXPECT_EQ(gateLog.runs().front(), "TriggerEnter ball");
    EXPECT_TRUE(ballLog.collisions.empty());
}

// The motorcycle's body box: a kinematic body whose trigger notices the static ground.
TEST_F(ContactTest, KinematicTriggerNoticesStaticGroundButKinematicSolidsRaiseNothing) {
    staticBox();
    // A unit box centred at 0.2 reaches down to -0.3, so it overlaps the ground from the first
    // step and needs no fall.
    Rigidbody& box = boxBody("motorBox", {0, 0.2f, 0});
    box.setIsKinematic(true);
    box.gameObject().getComponent<BoxCollider>()->setIsTrigger(true);
    auto& boxLog = box.gameObject().addComponent<EventLog>();
    // It sits as deep in the ground as the first box, but 3 m aside so the two don't meet. What
    // differs is that its collider is not a trigger.
    Rigidbody& solid = boxBody("solid", {3, 0.2f, 0});
    solid.setIsKinematic(true);
    auto& solidLog = solid.gameObject().addComponent<EventLog>();
    steps(3);
    ASSERT_FALSE(boxLog.events.empty());
    EXPECT_EQ(boxLog.events.front(), "TriggerEnter ground");
    EXPECT_TRUE(solidLog.events.empty());
}

TEST_F(ContactTest, PartOfACompoundBodyReportsToItsOwnAndTheBodysObject) {
    auto& groundLog = staticBox().addComponent<EventLog>();
    GameObject& bike = object("bike", {0, 2, 0});
    // The wheel and the frame carry colliders but no Rigidbody of their own, so they belong to the
    // body on the bike. The wheel's centre is 1 m below the frame's, which makes it land first.
    GameObject& wheel = object("wheel", {0, 1.5f, 0}, &bike.transform());
    wheel.addComponent<SphereCollider>();
    object("frame", {0, 2.5f, 0}, &bike.transform()).addComponent<BoxCollider>();
    bike.addComponent<Rigidbody>();
    auto& bikeLog = bike.addComponent<EventLog>();
    auto& wheelLog = wheel.addComponent<EventLog>();
    steps(80);
    ASSERT_FALSE(wheelLog.events.empty());
    EXPECT_EQ(wheelLog.events.front(), "CollisionEnter ground");
    ASSERT_FALSE(bikeLog.events.empty());
    EXPECT_EQ(bikeLog.events.front(), "CollisionEnter ground");
    // The ground is told about the object that holds the collider, not the one that holds the
    // body.
    EXPECT_EQ(groundLog.events.front(), "CollisionEnter wheel");
    EXPECT_TRUE(bikeLog.collisions.front().thisCollider.get() == wheel.getComponent<SphereCollider>());
}

TEST_F(ContactTest, EventsFollowTheOrderTheCollidersWereMade) {
    std::vector<std::string> order;
    staticBox();
    float x = 0.f;
    // The names are out of alphabetical order, so sorting by name could not pass for creation
    // order. All three start at the same height and land together.
    for (const char* name : {"c", "a", "b"}) {
        Rigidbody& rb = sphereBody(name, {x += 2.f, 1, 0});
        rb.gameObject().addComponent<SharedLog>().out = &order;
    }
    // This log is added last, yet the ground comes first in each pair: the order follows its
    // collider, which was made before the others.
    auto& groundLog = scene.find("ground")->addComponent<SharedLog>();
    groundLog.out = &order;
    steps(60);
    EXPECT_EQ(order, (std::vector<std::string>{"ground+c", "c+ground", "ground+a", "a+ground", "ground+b", "b+ground"}));
}

TEST_F(ContactTest, DisablingOrDestroyingTheOtherColliderEndsTheContact) {
    GameObject& ground = staticBox();
    // Radius 0.5 at height 0.5 puts the ball on the ground from the start.
    Rigidbody& ball = sphereBody("ball", {0, 0.5f, 0});
    auto& log = ball.gameObject().addComponent<EventLog>();
    steps(5);
    ground.getComponent<BoxCollider>()->setEnabled(false);
    steps(2);
    EXPECT_EQ(log.events.back(), "CollisionExit ground");
    EXPECT_LT(ball.transform().position().y, 0.49f);   // falls

    // The top of this floor is at -5, so the falling ball comes to rest with its centre near -4.5.
    GameObject& floor = staticBox("floor", {0, -5.5f, 0});
    steps(80);
    EXPECT_EQ(log.events.back(), "CollisionStay floor");
    scene.destroyImmediate(floor);
    steps(2);
    EXPECT_EQ(log.events.back(), "CollisionExit (gone)");   // the reference reads empty
    EXPECT_FALSE(log.collisions.back().collider);
}

TEST_F(ContactTest, ACallbackMayDestroyItsOwnObject) {
    staticBox();
    Rigidbody& bomb = sphereBody("bomb", {0, 1, 0});
    bomb.gameObject().addComponent<SelfDestruct>();
    // A second listener on the same object, so the destruction happens while another component is
    // still registered for the collision.
    bomb.gameObject().addComponent<EventLog>();
    // After the steps the reference named bomb must not be used. This Ref can still be asked, and
    // reads false once the object is gone.
    Ref<GameObject> ref(&bomb.gameObject());
    steps(60);
    EXPECT_FALSE(ref);
    // The world has to keep stepping after a body vanished in the middle of its callbacks.
    steps(5);
}

}  // namespace

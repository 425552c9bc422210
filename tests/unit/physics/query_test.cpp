// Layers, the collision matrix and ray casts.
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Checks which layer pairs collide and what a ray reports, both decided by the layer set on each
// game object. The collision tests set up an ignored pair, step the world and judge the result by
// how far a body fell or by the contact events it logged. The ray tests place boxes along the z
// axis and compare the hit's name and distance with the face the ray should meet first. Layers are
// changed before, during and after contact, because a change has to reach bodies the world already
// holds.
constexpr int kMotor = 8, kBaked = 9, kBiker = 10;

struct QueryTest : PhysicsFixture {
    QueryTest() {
        Layers::setName(kMotor, "motor");
        Layers::setName(kBaked, "bakedObj");
        Layers::setName(kBiker, "biker");
    }
};

TEST_F(QueryTest, MatrixIsSymmetricAndOnlyTheNamedPairChanges) {
    EXPECT_FALSE(world.getIgnoreLayerCollision(kMotor, kBiker));
    // Set in one order and read below in the other, so the two orders must share one entry.
    world.ignoreLayerCollision(kMotor, kBiker);
    world.ignoreLayerCollision(kMotor, kMotor);
    EXPECT_TRUE(world.getIgnoreLayerCollision(kBiker, kMotor));
    EXPECT_TRUE(world.getIgnoreLayerCollision(kMotor, kMotor));
    EXPECT_FALSE(world.getIgnoreLayerCollision(0, kBiker));
    // kBiker was in the changed pair, yet its pair with itself must stay untouched.
    EXPECT_FALSE(world.getIgnoreLayerCollision(kBiker, kBiker));
    world.ignoreLayerCollision(kBiker, kMotor, false);
    EXPECT_FALSE(world.getIgnoreLayerCollision(kMotor, kBiker));
    world.ignoreLayerCollision(-1, 40);   // out of range: nothing happens
    EXPECT_FALSE(world.getIgnoreLayerCollision(-1, 40));
}

TEST_F(QueryTest, IgnoredLayerPairPassesThroughAndOthersStillCollide) {
    staticBox().setLayer(kBaked);
    world.ignoreLayerCollision(kMotor, kBaked);
    Rigidbody& ghost = sphereBody("ghost", {0, 1, 0});
    ghost.gameObject().setLayer(kMotor);
    auto& log = ghost.gameObject().addComponent<EventLog>();
    Rigidbody& ball = sphereBody("ball", {3, 1, 0});
    // The ball keeps its default layer and acts as the control: it lands, while the ghost has 1.2
    // s to drop about 7 m from y 1.
    steps(60);
    EXPECT_LT(ghost.transform().position().y, -3.f);
    EXPECT_TRUE(log.events.empty());
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(QueryTest, IgnoringTakesEffectAtOnceForBodiesAlreadyTouching) {
    staticBox().setLayer(kBaked);
    Rigidbody& ball = sphereBody("ball", {0, 0.5f, 0});
    ball.gameObject().setLayer(kMotor);
    auto& log = ball.gameObject().addComponent<EventLog>();
    steps(10);
    // Contact must be established first, or the exit below would prove nothing.
    ASSERT_EQ(log.events.back(), "CollisionStay ground");
    world.ignoreLayerCollision(kMotor, kBaked);
    // One step only: the exit has to come with the very next step, not once the ball has drifted
    // away.
    world.step();
    EXPECT_EQ(log.events.back(), "CollisionExit ground");
    steps(30);
    EXPECT_LT(ball.transform().position().y, -1.f);
}

TEST_F(QueryTest, CollidingAgainTakesEffectAtOnceForBodiesAtRestInsideEachOther) {
    // Nothing moves, so Bullet would never look at the pair again by itself.
    world.setGravity(glm::vec3(0.f));
    // Ignored before either body exists, so the overlap starts without a contact.
    world.ignoreLayerCollision(kMotor, kBaked);
    staticBox().setLayer(kBaked);
    // Radius 0.5 with the centre at 0.4 sinks the ball 0.1 into the ground. With gravity off, only
    // a contact can move it.
    Rigidbody& ball = sphereBody("ball", {0, 0.4f, 0});
    ball.gameObject().setLayer(kMotor);
    auto& log = ball.gameObject().addComponent<EventLog>();
    steps(10);
    EXPECT_TRUE(log.events.empty());
    world.ignoreLayerCollision(kMotor, kBaked, false);
    steps(10);
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.front(), "CollisionEnter ground");
    EXPECT_GT(ball.transform().position().y, 0.45f);   // pushed out
}

TEST_F(QueryTest, LayerChangedByGameCodeIsSeen) {
    staticBox().setLayer(kBaked);
    Rigidbody& ball = sphereBody("ball", {0, 0.5f, 0});
    steps(5);
    world.ignoreLayerCollision(kMotor, kBaked);
    // The world is not told of this change; the pair was already ignored, and the ball joins it
    // only now, while resting on the ground.
    ball.gameObject().setLayer(kMotor);
    steps(40);
    EXPECT_LT(ball.transform().position().y, -1.f);
}

TEST_F(QueryTest, EachPartOfACompoundBodyCollidesByItsOwnLayer) {
    staticBox().setLayer(kBaked);
    world.ignoreLayerCollision(kMotor, kBaked);
    GameObject& body = object("body", {0, 3, 0});
    GameObject& low = object("low", {0, 1.5f, 0}, &body.transform());   // hangs 1.5 below
    low.addComponent<SphereCollider>();
    low.setLayer(kMotor);
    // This sphere stays on the default layer, so it still collides with the ground. If the low
    // part collided too, the body would stop at y 2 instead of 0.5.
    body.addComponent<SphereCollider>();
    Rigidbody& rb = body.addComponent<Rigidbody>();
    // Without this the body could tip over, and its height would no longer tell which sphere
    // carries it.
    rb.setConstraints(RigidbodyConstraints::FreezeRotation);
    steps(120);
    // The low part sinks into the ground unhindered; the body's own sphere rests on it.
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f);
}

TEST_F(QueryTest, RayFindsTheNearestColliderOnItsMask) {
    // One deep and centred at z 5, so its front face is at 4.5, the distance expected below.
    staticBox("near", {0, 0, 5}, {2, 2, 1}).setLayer(kMotor);
    staticBox("far", {0, 0, 10}, {2, 2, 1}).setLayer(kBaked);
    RaycastHit hit;
    // Colliders made since the last step are found.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 100.f, ~0u, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    EXPECT_FALSE(hit.rigidbody);

    // The direction has length 2, yet the distance is still in metres: 10 − 0.5 = 9.5. The near
    // box stands in the way but is not on the mask.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 2}, 100.f, 1u << kBaked, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 100.f, 1u << kBiker, hit));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 4.f, ~0u, hit));     // too short
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, 100.f, ~0u, hit));  // wrong way
}

TEST_F(QueryTest, RaySkipsTriggersUnlessAskedAndNamesTheHitPartOfABody) {
    // The zone's front face at z 2.5 comes before everything else, so a ray that counts triggers
    // must stop there.
    staticBox("zone", {0, 0, 3}, {2, 2, 1}).getComponent<BoxCollider>()->setIsTrigger(true);
    GameObject& body = object("bike", {0, 0, 8});
    GameObject& front = object("front", {0, 0, 7}, &body.transform());
    front.addComponent<SphereCollider>();
    front.setLayer(kMotor);
    body.addComponent<BoxCollider>();   // at z 8, behind the front part
    Rigidbody& rb = body.addComponent<Rigidbody>();
    // Kinematic, so that gravity does not shift the parts during the step.
    rb.setIsKinematic(true);
    world.step();

    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 100.f, ~0u, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "front");
    // The collider is the child that was struck, while the rigidbody is the one on its parent.
    EXPECT_TRUE(hit.rigidbody.get() == &rb);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 100.f, ~0u, hit, true));
    EXPECT_EQ(hit.collider->gameObject().name(), "zone");
    // The front part is on "motor": without it in the mask the ray reaches the body's box.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 100.f, ~(1u << kMotor), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "bike");
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(QueryTest, RaySeesTeleportsAfterSyncTransforms) {
    GameObject& wall = staticBox("wall", {0, 0, 5}, {2, 2, 1});
    // Settles the wall at z 5 first, so a stale position would show up as a distance of 4.5.
    world.step();
    wall.transform().setPosition({0, 0, 20});
    // Takes the new position over without a step; the ray must then meet the face at 20 − 0.5 =
    // 19.5.
    world.syncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 100.f, ~0u, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

}  // namespace

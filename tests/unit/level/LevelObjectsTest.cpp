/*
 * Tests the level's moving and reacting objects, from fans and falling blocks to lifts, bridges
 * and signal lights. A typical test builds an object from plain blocks, calls its set-up method
 * with a name whose "|" parameters set its numbers, then moves the motorcycle body or calls a
 * collision handler by hand and lets tick() advance time. The scene manager, the clock, the
 * current physics world and GameData are global, so the fixture sets them up afresh for each test.
 * Some objects finish their set-up in their first frame and need one tick before they are used.
 */
#include <gtest/gtest.h>

#include "core/Controler.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "core/RaceComponents.h"
#include "core/RaceScene.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "objects/Bomb.h"
#include "objects/Bouncing.h"
#include "objects/CrashPlate.h"
#include "objects/Fan.h"
#include "objects/FanTrigger.h"
#include "objects/JointMoveObj.h"
#include "objects/RotateBucket.h"
#include "objects/Lift.h"
#include "objects/Brige.h"
#include "objects/Concretepipe.h"
#include "objects/ConcretepipeTrigger.h"
#include "objects/TriggerBucket.h"
#include "objects/TriggerBucket_heavyObj.h"
#include "vehicle/Wheel.h"
#include "engine/anim/Animation.h"
#include "engine/physics/ConfigurableJoint.h"
#include "objects/MoveObj.h"
#include "objects/MoveObjTrigger.h"
#include "objects/StartLight.h"
#include "objects/TrafficLght.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/BaseMotor.h"

using namespace eng;

namespace {

// A headless race scene: a physics world, the game's layers and a stand-in motorcycle body on
// the "motor" layer with two wheel markers.
class LevelObjectsTest : public ::testing::Test {
protected:
    // Runs once before the first test. The asset root and the component types have to be known
    // before SetUp loads a template, and the layers must be installed before nameToLayer is asked
    // for them.
    static void SetUpTestSuite() {
        Resources::setRoot(RF_ASSET_DIR);
        registerRenderComponents();
        registerPhysicsComponents();
        registerRaceComponents();
        RaceScene::installLayers();
    }
    // The old scene is cleared first, and this test's world is made current before the first
    // collider or body is created.
    void SetUp() override {
        SceneManager::instance().resetForTests();
        Time::resetForTests();
        PhysicsWorld::setCurrent(&world);
        GameData::isOver = GameData::isFail = false;
        GameData::bigMapIndex = 0;
        GameData::smallMapIndex = 0;
        hub = &activeScene().createObject("Controler").addComponent<Controler>();
        controls = &activeScene().createObject("CT_Motor").addComponent<CT_Motor>();
        // Level objects reach the motorcycle along this chain: hub->ct_motor, then myMotor, then
        // its rigid body and wheels. Some tests hand over `controls` or `motor` directly instead.
        hub->ct_motor = controls;
        GameObject& bike = activeScene().createObject("motorBody");
        bike.setLayer(Layers::nameToLayer(Layer::MOTOR));
        bike.addComponent<BoxCollider>().setSize({0.6f, 0.8f, 1.6f});
        body = &bike.addComponent<Rigidbody>();
        body->setMass(150.f);
        // Without gravity the body stays where a test puts it, so a change in its velocity comes
        // from the object under test. The tipping-plate test switches gravity back on.
        body->setUseGravity(false);
        motor = &bike.addComponent<BaseMotor>();
        motor->setEnabled(false);   // a body to push, not a ride
        motor->motorRigidbody = body;
        // The wheels are bare transforms without colliders. As children of the body they move with
        // it, 0.4 below its centre and 0.7 behind or ahead along z.
        back = &activeScene().createObject("backWheel", &bike.transform()).transform();
        back->setLocalPosition({0, -0.4f, -0.7f});
        front = &activeScene().createObject("frontWheel", &bike.transform()).transform();
        front->setLocalPosition({0, -0.4f, 0.7f});
        motor->backWheelTransform = back;
        motor->frontWheelTransform = front;
        controls->myMotor = motor;
        trigger = TemplateLoader::load("Scene/Model/baseCubeTrigger");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use `trigger`
        // without checking it.
        ASSERT_TRUE(trigger);
    }
    void TearDown() override {
        // The scene is emptied while the world is still current, and the global pointer is cleared
        // before the fixture, which owns the world, is destroyed.
        SceneManager::instance().resetForTests();
        PhysicsWorld::setCurrent(nullptr);
        GameData::isOver = GameData::isFail = false;
    }
    // One physics step and one frame of kFixedDelta.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Time moves on before the updates run, and there is exactly one fixed step for each
            // frame. A step is 0.02 s, so tick(50) is one second.
            Time::time += Time::kFixedDelta;
            Time::fixedTime = Time::time;
            Time::deltaTime = Time::kFixedDelta;
            SceneManager::instance().fixedUpdate();
            world.step();
            SceneManager::instance().lateFixedUpdate();
            SceneManager::instance().update();
            SceneManager::instance().lateUpdate();
            SceneManager::instance().endOfFrame();
        }
    }
    // Builds a collision by hand with only the other object and its body filled in. The body is
    // null when the object has no Rigidbody, as with the falling block in the crash-plate test.
    Collision touch(GameObject& other) {
        Collision c;
        c.gameObject = &other;
        c.rigidbody = other.getComponent<Rigidbody>();
        return c;
    }
    // A cube of side 1 with a renderer and a box collider but no Rigidbody. Tests that need
    // another size scale it, and the objects' own set-up methods add the bodies they need.
    GameObject& block(const std::string& name, glm::vec3 at) {
        GameObject& go = activeScene().createObject(name);
        go.transform().setPosition(at);
        auto& r = go.addComponent<MeshRenderer>();
        r.setSharedMesh(MeshBuilder::box({1, 1, 1}));
        go.addComponent<BoxCollider>();
        return go;
    }

    PhysicsWorld world;
    // These plain pointers refer to objects owned by the active scene and are valid until TearDown
    // resets it.
    Controler* hub = nullptr;
    CT_Motor* controls = nullptr;
    Motor* motor = nullptr;
    Rigidbody* body = nullptr;
    Transform *back = nullptr, *front = nullptr;
    std::shared_ptr<Template> trigger;
};

TEST_F(LevelObjectsTest, FanPushFadesAlongItsAxis) {
    GameObject& assembly = activeScene().createObject("cf-fsab_1");
    GameObject& blades = activeScene().createObject("fs-b_blades", &assembly.transform());
    blades.transform().setPosition({0, 1, 100});
    auto& fan = blades.addComponent<Fan>();
    fan.createFan(trigger->root(), "cf-fsab_1", assembly);
    EXPECT_FLOAT_EQ(fan.force, 48.f);
    // The wind volume starts at the fan and reaches 12 along the wind (−z for the default 270°).
    GameObject* volume = fan.transform().parent()->find("fs-b_blades_trigger") ? &fan.transform().parent()->find("fs-b_blades_trigger")->gameObject() : nullptr;
    ASSERT_NE(volume, nullptr);
    EXPECT_NE(volume->getComponent<FanTrigger>(), nullptr);
    // The volume's long side is its local y, turned to lie along the wind. Its centre is half its
    // length from the fan: 100 - 12 / 2 = 94.
    EXPECT_EQ(volume->transform().localScale(), glm::vec3(4, 12, 4));
    EXPECT_NEAR(volume->transform().position().z, 94.f, 1e-4f);
    struct Case {
        float z;
        float push;
    } cases[] = {{100, 48}, {88, 36}, {76, 24}, {52, 0}, {40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        // The push drops by 1 for each unit along the axis: at z = 76 the distance is 24, so 48 -
        // 24 = 24 is left. At z = 40 the sum would be -12 and is held at 0. pushAt does not stop
        // at the volume's length of 12; that limit comes from the trigger volume.
        glm::vec3 f = fan.pushAt({0, 1, c.z});
        EXPECT_NEAR(f.z, -c.push, 1e-3f);
        EXPECT_NEAR(f.y, 0.f, 1e-3f);
    }
    // An upward fan measures by height.
    GameObject& up = activeScene().createObject("fs-b_up", &assembly.transform());
    up.transform().setPosition({0, 0, 50});
    auto& upward = up.addComponent<Fan>();
    upward.createFan(trigger->root(), "cf-fsab_2|40|12|4|0", assembly);
    // Only the height of 10 counts: 48 - 10 = 38. The 30 units along z make no difference to a fan
    // that blows upwards.
    EXPECT_NEAR(upward.pushAt({0, 10, 80}).y, 38.f, 1e-3f);
}

TEST_F(LevelObjectsTest, FanPushesTheMotorcycleWhileItIsInTheWind) {
    GameObject& assembly = activeScene().createObject("cf-fsab_1");
    GameObject& blades = activeScene().createObject("fs-b_blades", &assembly.transform());
    blades.transform().setPosition({0, 0, 10});
    auto& fan = blades.addComponent<Fan>();
    fan.createFan(trigger->root(), "cf-fsab_1", assembly);
    fan.ct_motor = controls;
    // The volume runs from the fan at z = 10 down to z = -2, so the body at 4 is inside it, 6 from
    // the fan.
    body->transform().setPosition({0, 0, 4});
    tick(3);
    EXPECT_TRUE(fan.isInFans);
    // Blown back towards the start: 42 N (48 less 6 along the axis) on 150 kg, step by step.
    EXPECT_LT(body->velocity().z, -0.005f);
    body->transform().setPosition({0, 0, -40});
    // The speed is cleared along with the move. It can then differ from zero only if the fan still
    // pushes a body that has left the wind.
    body->setVelocity(glm::vec3(0.f));
    tick(3);
    EXPECT_FALSE(fan.isInFans);
    EXPECT_NEAR(body->velocity().z, 0.f, 1e-4f);
}

TEST_F(LevelObjectsTest, FallingBlockIsReleasedByItsTriggerWithAKick) {
    // The numbers in the name show up in the trigger: -10 places it 10 before the block, at 50 -
    // 10 = 40, and the limits -100 and 100 make it 200 high, so it is hit whatever the
    // motorcycle's height.
    GameObject& box = block("cf-ytb_1|65|-100|100|-10|2", {0, 6, 50});
    auto& mo = box.addComponent<MoveObj>();
    mo.createMoveTrigger(trigger->root(), box.name(), 1);
    auto* rb = box.getComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_EQ(box.layer(), Layers::nameToLayer(Layer::MOVE_OBJ));
    ASSERT_TRUE(mo.moveObjTrigger);
    EXPECT_NEAR(mo.moveObjTrigger->transform().position().z, 40.f, 1e-4f);
    EXPECT_FLOAT_EQ(mo.moveObjTrigger->transform().localScale().y, 200.f);

    body->transform().setPosition({0, 0, 20});   // short of the trigger
    tick(5);
    // The block has to stay kinematic until the trigger is reached, or it would drop before the
    // motorcycle arrives.
    EXPECT_TRUE(rb->isKinematic());
    body->transform().setPosition({0, 0, 40});
    tick(1);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    EXPECT_FALSE(mo.moveObjTrigger->isUse);
    const float kick = rb->velocity().y;
    EXPECT_GT(kick, 1.5f);   // speed parameter 2, less one step of gravity
    // Half a second later the kick has raised the block by about 2 x 0.5 = 1, while a gravity of
    // about 9.8 has pulled it down by about 1.2. It is therefore just below its start, and its
    // speed points downwards.
    tick(25);
    EXPECT_LT(box.transform().position().y, 6.f);   // and then it falls
    // Already released: the trigger does not kick it again.
    mo.moveObjTrigger->trigger();
    // A second kick would have turned the speed upwards again, so a negative value shows that the
    // call had no effect.
    EXPECT_LT(rb->velocity().y, 0.f);
}

// Time is advanced by hand and the world is never stepped, so only the length of the touch counts
// and the two blocks made at the same place cannot meet. The times 0.4 and 0.6 keep clear of the
// 0.5 limit, where adding up steps of 0.02 could round either way.
TEST_F(LevelObjectsTest, StayingBlockHoldsATouchForHalfASecond) {
    for (float held : {0.4f, 0.6f}) {
        SCOPED_TRACE(held);
        GameObject& box = block("cf-dlmb_1", {0, 2, 30});
        auto& mo = box.addComponent<MoveObj>();
        // This overload takes no trigger template: the block is let go by being touched and not by
        // a trigger ahead of it.
        mo.createMoveTrigger(box.name());
        mo.isStay = true;
        auto* rb = box.getComponent<Rigidbody>();
        EXPECT_FLOAT_EQ(rb->mass(), 4.f);
        // The first contact starts the timing, and the calls to onCollisionStay that follow
        // measure against it.
        mo.onCollisionEnter(touch(body->gameObject()));
        for (float t = 0.f; t < held; t += Time::kFixedDelta) {
            Time::time += Time::kFixedDelta;
            mo.onCollisionStay(touch(body->gameObject()));
        }
        EXPECT_EQ(rb->useGravity(), held > 0.5f);
    }
}

TEST_F(LevelObjectsTest, BlocksInARowDoNotKnockEachOtherLoose) {
    GameObject& a = block("cf-xza_1", {0, 3, 30});
    GameObject& b = block("cf-xza_1", {0, 3, 31});
    a.addComponent<MoveObj>().createMoveTrigger(trigger->root(), a.name(), 1);
    auto& mb = b.addComponent<MoveObj>();
    mb.createMoveTrigger(trigger->root(), b.name(), 1);
    // Block `a` is released first so that it counts as a falling block. What then decides is the
    // kind: `b` has the same code and ignores the touch, while `c` has another code and is let go.
    a.getComponent<MoveObj>()->release();
    mb.onCollisionEnter(touch(a));
    EXPECT_TRUE(b.getComponent<Rigidbody>()->isKinematic());
    GameObject& c = block("cf-ytb_1", {0, 3, 32});
    auto& mc = c.addComponent<MoveObj>();
    mc.createMoveTrigger(trigger->root(), c.name(), 1);
    mc.onCollisionEnter(touch(a));   // a falling block of another kind does
    EXPECT_FALSE(c.getComponent<Rigidbody>()->isKinematic());
}

TEST_F(LevelObjectsTest, BouncePadKicksOncePerLanding) {
    GameObject& pad = block("sjt-c_pad", {0, -2, 60});   // clear of the body: the kick alone moves it
    auto& bounce = pad.addComponent<Bouncing>();
    bounce.buildBounce("cf-sjtcd_1|5|30", *hub);
    EXPECT_FLOAT_EQ(bounce.force, 7.f);
    // With the body at z = 60.5 the back wheel is at 59.8, over the pad, which spans 59.5 to 60.5.
    // The front wheel, at 61.2, is already beyond it.
    body->transform().setPosition({0, 0.6f, 60.5f});
    bounce.onCollisionEnter(touch(body->gameObject()));
    bounce.onCollisionEnter(touch(body->gameObject()));   // the second wheel lands at once
    // isStop is true while the pad is ready and false from the landing until the pad may be used
    // again. That is what swallows the second contact.
    EXPECT_FALSE(bounce.isStop);
    // Four ticks are 0.08 s, enough for the delayed kick to have come.
    tick(4);   // the kick comes 0.05 s after the landing
    const glm::vec3 v = body->velocity();
    // The kick is an impulse, so the speed is force / mass with no time step in it. The 30 degrees
    // are measured from the vertical: 7 x cos 30 / 150 is about 0.040 upwards and 7 x sin 30 / 150
    // about 0.023 forwards.
    EXPECT_NEAR(v.y, 7.f * std::cos(glm::radians(30.f)) / 150.f, 1e-3f);
    EXPECT_NEAR(v.z, 7.f * std::sin(glm::radians(30.f)) / 150.f, 1e-3f);
    tick(10);
    EXPECT_TRUE(bounce.isStop);   // ready again after 0.2 s
    EXPECT_NEAR(body->velocity().y, v.y, 1e-4f);   // one kick only
    // Wheels away from the pad: no kick.
    body->transform().setPosition({0, 0.6f, 70.f});
    // At z = 70 the wheels are at 69.3 and 70.7, far from the pad. The contact is refused, and the
    // pad stays ready.
    bounce.onCollisionEnter(touch(body->gameObject()));
    EXPECT_TRUE(bounce.isStop);
}

TEST_F(LevelObjectsTest, BounceIsSoftenedWhenTilted) {
    EXPECT_FLOAT_EQ(Bouncing::tiltFactor(0.f, 0.f), 1.f);
    // Only bounds are checked for a tilted landing: the factor must drop below the level value of
    // 1 but keep at least three quarters of the kick.
    EXPECT_LT(Bouncing::tiltFactor(30.f, 0.f), 1.f);
    EXPECT_GE(Bouncing::tiltFactor(30.f, 0.f), 0.75f);
}

TEST_F(LevelObjectsTest, CrashPlateBreaksJustAfterAHitEvenWithoutTheMotorcycle) {
    GameObject& plate = block("cf-hbe_1", {0, 1, 80});
    auto& cp = plate.addComponent<CrashPlate>();
    tick(1);   // start: the break effects are made
    GameObject& falling = block("cf-xza_2", {0, 3, 80});
    // The layer is set by hand, since this block has no MoveObj to do it. It has no Rigidbody
    // either, so the touch carries a null body.
    falling.setLayer(Layers::nameToLayer(Layer::MOVE_OBJ));
    cp.onCollisionEnter(touch(falling));
    // The break must fall between tick 14 (0.28 s) and tick 16 (0.32 s) after the hit. isOk
    // becomes true only when the plate has actually broken.
    tick(14);   // 0.28 s
    EXPECT_FALSE(cp.isOk);
    EXPECT_TRUE(plate.getComponent<MeshRenderer>()->enabled());
    tick(2);
    EXPECT_TRUE(cp.isOk);
    // The object stays in the scene: hiding the renderer and switching off the collider make the
    // plate disappear and let things pass through it.
    EXPECT_FALSE(plate.getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(plate.getComponent<BoxCollider>()->enabled());
    ASSERT_TRUE(cp.particle);
    EXPECT_TRUE(cp.particle->activeSelf());
}

TEST_F(LevelObjectsTest, TippingPlateTurnsOnceHit) {
    // The hinge's body is made as a sibling of the plate under this holder. As a child of the
    // plate it would turn with it and take on its uneven scale.
    GameObject& holder = activeScene().createObject("cf-ttb_group");
    GameObject& plate = block("cf-ttb_1|20|-1|45", {0, 2, 40});
    plate.transform().setParent(&holder.transform());
    // The plate is now 6 long and spans z = 37 to 43, so the motorcycle dropped at 42.5 lands 2.5
    // from the pivot and tips it.
    plate.transform().setLocalScale({3, 0.2f, 6});
    auto& jm = plate.addComponent<JointMoveObj>();
    jm.createJoint(plate.name(), 0);
    ASSERT_TRUE(jm.rigidBodyBanzi && jm.rigidBodyDingdian);
    EXPECT_FLOAT_EQ(jm.rigidBodyBanzi->mass(), 20.f);
    EXPECT_FLOAT_EQ(jm.rigidBodyDingdian->mass(), 5.f);   // -1: the default
    EXPECT_FLOAT_EQ(jm.limitAngular, 45.f);
    EXPECT_EQ(plate.layer(), Layers::nameToLayer(Layer::ROTATE_PLATE));
    auto* hinge = jm.rigidBodyDingdian->gameObject().getComponent<ConfigurableJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->connectedBody.get(), jm.rigidBodyBanzi.get());
    EXPECT_EQ(hinge->angularXMotion, ConfigurableJointMotion::Limited);
    EXPECT_EQ(hinge->xMotion, ConfigurableJointMotion::Locked);
    EXPECT_EQ(jm.rigidBodyDingdian->transform().parent(), &holder.transform());

    // The motorcycle lands on its far end: the plate tips about the hinge and no further than its limit.
    body->setUseGravity(true);
    body->transform().setPosition({0, 3.2f, 42.5f});
    // Three seconds, time enough to fall onto the plate, tip it and come up against the limit.
    tick(150);
    EXPECT_TRUE(jm.isContact);
    EXPECT_FALSE(jm.rigidBodyBanzi->isKinematic());
    const glm::quat q = plate.transform().rotation();
    // The w of a unit quaternion is the cosine of half the angle. The absolute value covers the
    // two signs of the same rotation, and min() keeps rounding above 1 from turning acos into NaN.
    const float tilt = glm::degrees(2.f * std::acos(std::min(1.f, std::abs(q.w))));
    EXPECT_GT(tilt, 10.f);
    // The limit is 45 degrees; the extra 2 allow for the give of a joint that is solved step by
    // step.
    EXPECT_LT(tilt, 47.f);
    EXPECT_NEAR(plate.transform().position().z, 40.f, 0.05f);   // turned about its pivot, not moved
}

TEST_F(LevelObjectsTest, SwingingPlateReversesPastItsLimitThenPauses) {
    GameObject& plate = block("cf-jzxb_1|-1|-1|30", {0, 4, 40});
    auto& jm = plate.addComponent<JointMoveObj>();
    jm.createJoint(plate.name(), 1);
    // The argument is the plate's current angle in degrees. Inside the limit of 30 the direction
    // must not change.
    jm.swingStep(10.f);
    EXPECT_EQ(jm.dir, 1);
    EXPECT_GT(jm.rotateAngle, 0.f);
    jm.swingStep(31.f);   // past +30
    EXPECT_EQ(jm.dir, -1);
    EXPECT_LT(jm.rotateAngle, 0.f);
    jm.swingStep(32.f);   // still past it, but no second reversal within 0.5 s
    EXPECT_EQ(jm.dir, -1);
    // 26 ticks are 0.52 s, just past the 0.5 s pause. checkDir then reads true and the next
    // reversal is allowed.
    tick(26);
    EXPECT_TRUE(jm.checkDir);
    // Angles run from 0 to 360, so 329 stands for -31, just past the limit on the other side.
    jm.swingStep(329.f);   // past -30 the other way
    EXPECT_EQ(jm.dir, 1);
    // The step keeps a size of at least 0.1 after turning round, so the plate does not come to
    // rest at its limit.
    EXPECT_GE(std::abs(jm.rotateAngle), 0.1f);
}

TEST_F(LevelObjectsTest, DrumSpinsOnlyWithinRange) {
    GameObject& drum = block("cf-gtb_1|3|1", {0, 1, 100});
    auto& bucket = drum.addComponent<RotateBucket>();
    bucket.buildBucket(drum.name(), motor, 0);
    tick(1);   // start: the range is drawn
    // The range differs from drum to drum within 20 to 30. The distances used below, 50, 10 and
    // 60, give the same answer for every value in it.
    EXPECT_GE(bucket.dis, 20.f);
    EXPECT_LE(bucket.dis, 30.f);
    EXPECT_TRUE(bucket.isMu);
    EXPECT_EQ(drum.layer(), Layers::nameToLayer(Layer::ROTATE_BUCKET));
    auto* rb = drum.getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 100.f);
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 3.f);

    body->transform().setPosition({0, 0, 50});   // 50 away: rests
    tick(10);
    // A resting drum is kinematic, so that nothing can turn it while the motorcycle is far away.
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(bucket.isAudio);
    body->transform().setPosition({0, 0, 90});   // 10 away: spins backwards about x
    tick(20);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_LT(rb->angularVelocity().x, -1.f);
    // The speed of 3 from the name is also the body's maximum angular velocity, which holds it
    // there; the extra 0.01 allows for rounding.
    EXPECT_GE(rb->angularVelocity().x, -3.01f);   // held to its speed
    EXPECT_NEAR(drum.transform().position().z, 100.f, 0.02f);   // on its hinge
    EXPECT_EQ(GameData::rollCount, 1);
    body->transform().setPosition({0, 0, 40});
    tick(2);
    EXPECT_TRUE(rb->isKinematic());
    // rollCount is a global count of turning drums. A drum that goes to rest has to take off the
    // one it added, or the count would carry over into later drums.
    EXPECT_EQ(GameData::rollCount, 0);
}

TEST_F(LevelObjectsTest, LiftStartsOnlyOnceTheWheelIsOnItAndRunsDownAndBack) {
    GameObject& lift = block("cf-jzx_1|-5", {0, 3, 60});
    lift.transform().setLocalScale({3, 0.3f, 4});
    auto& l = lift.addComponent<Lift>();
    l.createLiftTrigger(hub, 3, lift.name());
    EXPECT_FLOAT_EQ(l.time, 2.f);
    ASSERT_TRUE(l.liftAnimation);
    tick();   // the lift finds the motorcycle's front wheel
    // The motorcycle arriving behind the lift's place does not start it.
    body->transform().setPosition({0, 3.6f, 59.f});
    // The front wheel is set in world space, apart from the body. At 59.7 it is short of the
    // lift's centre at 60, at 60.3 it is past it; the body stays at 59 throughout, so it is the
    // wheel's place that decides.
    front->setPosition({0, 3.2f, 59.7f});
    l.liftStart();
    EXPECT_FALSE(l.isStart);
    front->setPosition({0, 3.2f, 60.3f});
    l.liftStart();
    const double started = Time::time;
    EXPECT_TRUE(l.isStart);
    EXPECT_EQ(GameData::liftCount, 1);
    float lowest = 3.f;
    // The loop ends when the lift stops. The limit of 300 ticks is 6 s, longer than the 5 s run,
    // so a lift that fails to finish fails the check below instead of hanging the test.
    for (int i = 0; i < 300 && l.isStart; ++i) {
        tick();
        // The lowest point has to be recorded on the way, since the lift is back at its starting
        // height when the loop ends.
        lowest = std::min(lowest, lift.transform().position().y);
    }
    EXPECT_NEAR(lowest, -2.f, 0.05f);   // down 5
    EXPECT_FALSE(l.isStart);            // and back: the run is over
    EXPECT_NEAR(lift.transform().position().y, 3.f, 0.05f);
    EXPECT_NEAR(Time::time - started, 5.f, 0.1f);   // 2 s down, 1 s pause, 2 s up
    EXPECT_EQ(GameData::liftCount, 0);
}

TEST_F(LevelObjectsTest, CatapultWeightFallsOnThePlateAndThrowsTheMotorcycle) {
    motor->motorAllMass = 150.f;
    GameObject& seesaw = activeScene().createObject("cf-sntt_1");
    GameObject& plate = block("cf-ttd_plate", {0, 0.5f, 30});
    plate.transform().setParent(&seesaw.transform());
    // The plate is 9 long around z = 30 and so spans 25.5 to 34.5. The weight at z = 34 hangs over
    // its far end.
    plate.transform().setLocalScale({3, 0.2f, 9});
    GameObject& weight = block("cf-sna_weight", {0, 6, 34});
    weight.transform().setParent(&seesaw.transform());
    auto& catapult = seesaw.addComponent<TriggerBucket>();
    // Built on the seesaw's root, this finds the weight among the children and adds the
    // TriggerBucket_heavyObj component that is fetched next.
    catapult.buildTrigger(*hub, "cf-sntt_1");
    auto* heavy = weight.getComponent<TriggerBucket_heavyObj>();
    ASSERT_NE(heavy, nullptr);
    ASSERT_TRUE(heavy->jointRotatePlate);
    EXPECT_FLOAT_EQ(heavy->heavyObjRigidbody->mass(), 4500.f);
    EXPECT_FLOAT_EQ(heavy->jointRotatePlate->mass, 4.f);

    // The weight waits while the motorcycle is short of the plate's far part, even once touched.
    heavy->jointRotatePlate->isContact = true;
    // At z = 25 the motorcycle is half a unit before the plate's near end, so the contact flag set
    // above must not be enough to drop the weight.
    body->transform().setPosition({0, 1.2f, 25.f});
    tick(5);
    EXPECT_TRUE(heavy->heavyObjRigidbody->isKinematic());
    body->transform().setPosition({0, 1.2f, 26.5f});   // 3.5 before the centre: past the near end by 1
    tick(1);
    EXPECT_FALSE(heavy->heavyObjRigidbody->isKinematic());

    // The launch with the motorcycle 5 before the plate: (0, n.y, 0.65) × 2650.
    body->transform().setPosition({0, 1.2f, 25.f});
    // The speed is cleared so that what is measured after the tick comes from the launch alone.
    body->setVelocity(glm::vec3(0.f));
    heavy->addForce({0.f, 1.f, 0.f});
    EXPECT_TRUE(GameData::isHeavyObj);
    tick(1);
    // The launch acts as a force over one step and not as an impulse: 2650 / 150 x 0.02 gives
    // about 0.353 upwards, and 0.65 of that, about 0.23, forwards.
    EXPECT_NEAR(body->velocity().y, 2650.f / 150.f * Time::kFixedDelta, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 0.65f * 2650.f / 150.f * Time::kFixedDelta, 1e-3f);
    // With the tick above this makes 101 steps, or 2.02 s, just past the 2 s of the guard.
    tick(100);
    EXPECT_FALSE(GameData::isHeavyObj);   // the guard is back 2 s later
}

TEST_F(LevelObjectsTest, PipeShowsItsCutAwayWhileTheRidersSpineIsInside) {
    auto tpl = TemplateLoader::load("Scene/DecomposeScene/prefabs/daoju/daoju/sn-a_pipe");
    auto sensorTpl = TemplateLoader::load("Scene/Model/basePipeTrigger");
    ASSERT_TRUE(tpl && sensorTpl);
    GameObject& pipe = activeScene().instantiate(tpl->root(), {0, 1.75f, 150}, glm::quat(1, 0, 0, 0));
    // The pipe is stretched along z before addMessage runs, so the sensor's world size is checked
    // on a pipe with an uneven scale.
    pipe.transform().setLocalScale({1, 1, 2});
    auto& cp = pipe.addComponent<Concretepipe>();
    cp.addMessage(sensorTpl->root());
    ASSERT_TRUE(cp.hidePipe && cp.hideObj);
    // Sized before it joins the pipe: 0.2, 0.2 and 2 × 0.65 in the world.
    EXPECT_NEAR(glm::length(cp.hidePipe->transform().lossyScale() - glm::vec3(0.2f, 0.2f, 1.3f)), 0.f, 1e-5f);
    EXPECT_FALSE(cp.hideObj->activeSelf());
    auto* trig = cp.hidePipe->getComponent<ConcretepipeTrigger>();
    ASSERT_NE(trig, nullptr);
    GameObject& spine = activeScene().createObject("Bip01 Spine");
    spine.setLayer(Layers::nameToLayer(Layer::BIKER));
    auto& spineCollider = spine.addComponent<BoxCollider>();
    GameObject& hand = activeScene().createObject("Bip01 L Hand");
    hand.setLayer(Layers::nameToLayer(Layer::BIKER));
    auto& handCollider = hand.addComponent<BoxCollider>();
    // Looks at the pipe's first child and reads the renderer on every call, so the same lambda
    // serves before and after each change.
    auto staveDrawn = [&] { return pipe.transform().child(0)->gameObject().getComponent<MeshRenderer>()->enabled(); };
    // The hand is on the same layer as the spine and has the same kind of collider. Only the
    // object's name can tell them apart.
    trig->onTriggerStay(handCollider);   // not the spine
    EXPECT_FALSE(cp.isIn);
    trig->onTriggerStay(spineCollider);
    EXPECT_TRUE(cp.isIn);
    EXPECT_TRUE(cp.hideObj->activeSelf());
    EXPECT_FALSE(staveDrawn());
    trig->onTriggerExit(spineCollider);
    EXPECT_FALSE(cp.isIn);
    EXPECT_TRUE(staveDrawn());
    trig->onTriggerStay(spineCollider);
    // The reset comes while the spine is still inside and without an exit event, so it has to hide
    // the cut-away and show the pipe again by itself.
    cp.reset();
    EXPECT_FALSE(cp.hideObj->activeSelf());
    EXPECT_TRUE(staveDrawn());
}

TEST_F(LevelObjectsTest, PlankBridgeBecomesAChainWhenTheMotorcycleIsNear) {
    GameObject& bridge = activeScene().createObject("cf-tqa_1|7");
    bridge.transform().setPosition({0, 0, 200});
    // The seven planks are named 3 to -3 and are created out of order, so the bridge cannot count
    // on child order matching position. Positive numbers lie nearer the start: plank 3 is at 200 -
    // 3.9 = 196.1 and plank -3 at 203.9.
    for (int k : {1, 2, 3, -1, -2, -3, 0}) {
        GameObject& plank = block(std::to_string(k), {0, 0, 200.f - 1.3f * static_cast<float>(k)});
        plank.transform().setParent(&bridge.transform());
    }
    auto& b = bridge.addComponent<Brige>();
    b.buildBrige(motor, bridge.name());
    // Each half lists the middle plank first and then its own three, so the size is 1 + 3 = 4. The
    // two halves share entry 0, and entry 3 is the anchor at the bank.
    ASSERT_EQ(b.leftBrigeRigidbody.size(), 4u);
    ASSERT_TRUE(b.middleBrigeRigidbody);
    EXPECT_EQ(b.middleBrigeRigidbody->gameObject().name(), "0");
    EXPECT_EQ(b.leftBrigeRigidbody[0].get(), b.middleBrigeRigidbody.get());
    EXPECT_FLOAT_EQ(b.rightBrigeRigidbody[1]->mass(), 2.1f);
    EXPECT_FLOAT_EQ(b.rightBrigeRigidbody[2]->mass(), 20.f);
    EXPECT_NEAR(b.rightBrigeRigidbody[3]->mass(), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(b.leftBrigeRigidbody[2]->mass(), 1.f);
    // Until the motorcycle comes near, the planks are kinematic and the bridge hangs still without
    // joints to solve.
    for (auto& rb : b.rightBrigeRigidbody) EXPECT_TRUE(rb->isKinematic());
    EXPECT_NE(bridge.transform().find("middle"), nullptr);   // an odd bridge also makes one, unused

    body->transform().setPosition({0, 1, 150});   // 50 away
    tick();
    EXPECT_FALSE(b.isConnect);
    body->transform().setPosition({0, 1, 180});   // 20 away
    tick();
    EXPECT_TRUE(b.isConnect);
    EXPECT_FALSE(b.leftBrigeRigidbody[2]->isKinematic());
    EXPECT_TRUE(b.leftBrigeRigidbody[3]->isKinematic());   // the anchors stay
    EXPECT_TRUE(b.rightBrigeRigidbody[3]->isKinematic());
    int joints = 0, free = 0;
    for (Transform* c : bridge.transform().children())
        if (auto* j = c->gameObject().getComponent<ConfigurableJoint>()) {
            ++joints;
            if (j->angularXMotion == ConfigurableJointMotion::Free) ++free;
        }
    // A chain of seven planks needs 7 - 1 = 6 joints, one between each pair of neighbours.
    EXPECT_EQ(joints, 6);
    EXPECT_EQ(free, 2);   // the right half hangs on free hinges
    body->transform().setPosition({0, 1, 240});   // 40 past it
    tick();
    // The distance counts on both sides: 40 past the bridge takes the chain apart again, and the
    // planks that were loose become kinematic.
    EXPECT_FALSE(b.isConnect);
    EXPECT_TRUE(b.leftBrigeRigidbody[1]->isKinematic());
}

TEST_F(LevelObjectsTest, BombBlowsAFallingBlockUpAndForwardOnce) {
    GameObject& bombObj = block("cf-zd_1", {0, 0.5f, 120});
    auto& bomb = bombObj.addComponent<Bomb>();
    bomb.controler = hub;
    tick(1);   // start: the explosion is made, hidden
    ASSERT_TRUE(bomb.bomeParticle);
    EXPECT_FALSE(bomb.bomeParticle->activeSelf());
    GameObject& crate = block("cf-xza_1", {0, 3, 120});
    // The crate has no MoveObj, so its layer and its Rigidbody are added by hand; the bomb needs
    // something to recognise and something to push.
    crate.setLayer(Layers::nameToLayer(Layer::MOVE_OBJ));
    auto& crateBody = crate.addComponent<Rigidbody>();
    bomb.onCollisionEnter(touch(crate));
    EXPECT_TRUE(bomb.isTrigger);
    EXPECT_TRUE(bomb.bomeParticle->activeSelf());
    EXPECT_FALSE(bombObj.getComponent<MeshRenderer>()->enabled());
    // The speed is read straight after the touch with no step between, so gravity has not acted
    // yet. The kick is checked by its bounds, 6 to 8 upwards and 2 to 5 forwards, and not by exact
    // numbers.
    const glm::vec3 v = crateBody.velocity();
    EXPECT_GE(v.y, 6.f);
    EXPECT_LE(v.y, 8.f);
    EXPECT_GE(v.z, 2.f);
    EXPECT_LE(v.z, 5.f);
    // Spent: a second touch does nothing.
    crateBody.setVelocity(glm::vec3(0.f));
    bomb.onCollisionEnter(touch(crate));
    // The speed was cleared just before and no step is run, so it must be exactly zero if the
    // spent bomb does nothing.
    EXPECT_EQ(crateBody.velocity(), glm::vec3(0.f));
}

TEST_F(LevelObjectsTest, SignalLampsShowTheirRegionsAndGlows) {
    GameData::smallMapIndex = 4;   // terrain base 1: bright glows
    GameObject& signal = activeScene().createObject("checkLight");
    for (const char* name : {"shang", "xia"}) {
        GameObject& lamp = activeScene().createObject(name, &signal.transform());
        lamp.addComponent<MeshRenderer>().setSharedMesh(MeshBuilder::box({0.06f, 0.6f, 0.6f}));
    }
    auto& light = signal.addComponent<TrafficLght>();
    light.upObj = &signal.transform().find("shang")->gameObject();
    light.downObj = &signal.transform().find("xia")->gameObject();
    // init() needs both lamp objects to be assigned and the map index to be set, since the glows'
    // brightness depends on the terrain.
    light.init();
    const auto& up = light.upObjMesh->mesh().uv();
    const auto& down = light.downObjMesh->mesh().uv();
    // The box mesh has six faces of four vertices each. Only the first four vertices are given a
    // lamp region of the texture; the other twenty are set to zero.
    ASSERT_EQ(up.size(), 24u);
    EXPECT_EQ(up[0], light.whiteOne);      // upper off
    EXPECT_EQ(down[2], light.greenThree);  // lower waiting
    EXPECT_EQ(up[4], glm::vec2(0.f));      // past the fourth vertex: zero
    EXPECT_FALSE(light.redFlare->activeSelf());
    EXPECT_TRUE(light.redFlare2->activeSelf());
    EXPECT_FLOAT_EQ(light.redFlare2->getComponent<LensFlare>()->brightness, 0.5f);
    // Reached.
    light.lightUp(0, 1);
    light.lightUp(1, 2);
    // The coordinates are fetched from the mesh again after the change and not read through the
    // reference taken earlier.
    EXPECT_EQ(light.upObjMesh->mesh().uv()[3], light.redFour);
    EXPECT_TRUE(light.greenFlare->activeSelf());
    EXPECT_FALSE(light.redFlare2->activeSelf());
    EXPECT_FALSE(light.greenFlare2->activeSelf());
    EXPECT_FLOAT_EQ(SignalLight::redBrightness(4), 0.25f);
    EXPECT_FLOAT_EQ(SignalLight::greenBrightness(10), 0.2f);
}

TEST_F(LevelObjectsTest, StartRevsByMotorcycle) {
    struct Case {
        int motor;
        int revs;
        float first;
    } cases[] = {{4, 1, 0.9f}, {2, 2, 0.5f}, {0, 2, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motor);
        GameData::motorIndex = c.motor;
        // Each case makes a signal of its own. The earlier ones stay in the scene and go on being
        // updated, but every light counts its own revs in boomCount.
        GameObject& signal = activeScene().createObject("startLight");
        auto& light = signal.addComponent<StartLight>();
        light.controler = hub;
        light.init();   // step 3: the revs start
        const float t0 = Time::time;
        float firstAt = -1.f;
        // 150 ticks are 3 s, well past the first rev in each case, so the exact count also shows
        // that no further revs follow in that time.
        for (int i = 0; i < 150; ++i) {
            // The count is compared across a single tick to catch the frame of the first rev. That
            // gives the time to within one frame of 0.02 s, which the tolerance of 0.03 covers.
            const int before = light.boomCount;
            tick();
            if (light.boomCount > before && firstAt < 0.f) firstAt = Time::time - t0;
        }
        EXPECT_EQ(light.boomCount, c.revs);
        EXPECT_NEAR(firstAt, c.first, 0.03f);
    }
    // The index is global and the fixture does not set it, so it is put back here for the tests
    // that follow.
    GameData::motorIndex = 0;
}

}  // namespace

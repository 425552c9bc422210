// The ride's rules checked on the real components with the motion laid down by hand: flip
// counting from a rotation driven frame by frame, the rider's pose, tilt steering, the goal,
// the teaching motorcycle, explosions and the loose body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "RideFixture.h"
#include "audio/Audio.h"
#include "core/Controler.h"
#include "engine/audio/AudioSource.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/Layer.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/CT_MotorCheck.h"
#include "vehicle/Motor.h"
#include "vehicle/MotorBody.h"
#include "vehicle/Motor_Biker.h"
#include "vehicle/Wheel.h"

using namespace ride_test;

namespace {

// Turns the (still kinematic, untouched) motorcycle about x by `degrees` in steps of 12°,
// nose up for positive angles, one step a frame: two turns take 1.2 s, short of counting as
// air time.
void rotate(Ride& ride, float degrees, float& angle) {
    int steps = static_cast<int>(std::lround(std::abs(degrees) / 12.f));
    for (int i = 0; i < steps; ++i) {
        angle += degrees > 0.f ? 12.f : -12.f;
        ride.body().setRotation(glm::angleAxis(glm::radians(-angle), glm::vec3(1, 0, 0)));
        ride.frame();
    }
}

void touchDown(Ride& ride, bool down) {
    ride.motor()->frontWheel->isContact = down;
    ride.motor()->backWheel->isContact = down;
}

}  // namespace

TEST(Stunts, FlipsCountByTheLeanHeldLongerAndPerJump) {
    struct Case {
        const char* name;
        float turn;          // degrees, nose up positive
        bool leanBack;       // the lean held through the turn
        int front, back;     // flips counted
    };
    const Case cases[] = {
        {"two back flips", 720.f, true, 0, 2},
        {"forward lean on a nose-up turn is a front flip", 360.f, false, 1, 0},
        {"a front flip", -360.f, false, 1, 0},
        {"half a turn is no flip", 200.f, true, 0, 0},
    };
    for (const Case& c : cases) {
        Ride ride(Tracks::flat(), {}, glm::vec3(0.f, 30.f, 0.f));
        ride.check().isStart = true;   // the ride has begun (kept kinematic: nothing touches)
        (c.leanBack ? ride.controls().isPitchUp : ride.controls().isPitchDown) = true;
        float angle = 0.f;
        rotate(ride, c.turn, angle);
        EXPECT_EQ(GamingStorageData::forwardRotationCount, c.front) << c.name;
        EXPECT_EQ(GamingStorageData::negativeRotationCount, c.back) << c.name;
        EXPECT_NEAR(GamingStorageData::flamePushTime, static_cast<float>(c.front + c.back), 1e-4f) << c.name;
        EXPECT_TRUE(GamingStorageData::forwardRotationCountOnce.empty()) << "lists wait for the landing";
        touchDown(ride, true);
        ride.frame();
        auto expect = [](int n) { return n ? std::vector<int>{n} : std::vector<int>{}; };
        EXPECT_EQ(GamingStorageData::forwardRotationCountOnce, expect(c.front)) << c.name;
        EXPECT_EQ(GamingStorageData::negativeRotationCountOnce, expect(c.back)) << c.name;
    }
}

TEST(Stunts, ARotationFinishedOnAWheelDoesNotCount) {
    Ride ride(Tracks::flat(), {}, glm::vec3(0.f, 30.f, 0.f));
    ride.check().isStart = true;
    ride.controls().isPitchUp = true;
    float angle = 0.f;
    rotate(ride, 210.f, angle);
    ride.motor()->backWheel->isContact = true;   // the back wheel scrapes something
    rotate(ride, 60.f, angle);
    EXPECT_EQ(GamingStorageData::negativeRotationCount, 0);
}

TEST(Pose, RaiseDipsTheHipsThenLiftsThemThenEnds) {
    Ride ride(Tracks::flat());
    CT_BikerAnimation& pose = ride.pose();
    ride.run(25);
    float rest = ride.rider()->root->position().y;
    ride.controls().raise();
    float low = rest, high = rest;
    for (int i = 0; i < 10; ++i) {   // the first 0.2 s
        ride.frame();
        low = std::min(low, ride.rider()->root->position().y);
    }
    for (int i = 0; i < 10; ++i) {   // the next 0.2 s
        ride.frame();
        high = std::max(high, ride.rider()->root->position().y);
    }
    EXPECT_LT(low, rest - 0.03f);
    EXPECT_GT(high, low + 0.06f);
    ride.frame();
    EXPECT_FALSE(pose.isRaise);
}

TEST(Pose, BrakeLungeNeedsSpeedAndComesOnceASecond) {
    Ride ride(Tracks::flat());
    ride.controls().startBrake();
    ride.frame();
    CT_BikerAnimation& pose = ride.pose();
    eng::Rigidbody& body = ride.body();
    body.setVelocity({0.f, 0.f, 4.f});
    pose.brake();
    EXPECT_FALSE(pose.isBrake) << "too slow for a lunge";
    body.setVelocity({0.f, 0.f, 20.f});
    pose.brake();
    EXPECT_TRUE(pose.isBrake);
    EXPECT_EQ(pose.vel, CT_BikerAnimation::BRAKE_MAX_SPEED);
    float first = pose.brakeTime;
    pose.isBrake = false;
    ride.runFor(0.5f);
    body.setVelocity({0.f, 0.f, 20.f});
    pose.brake();
    EXPECT_FALSE(pose.isBrake) << "within a second of the last lunge";
    EXPECT_EQ(pose.brakeTime, first);

    pose.startPitchUp(1.25f);
    EXPECT_EQ(pose.titl, 1.f) << "a tilt beyond 1 leans no further";
    EXPECT_TRUE(pose.isPitchUp && !pose.isPitchDown && !pose.isBrake);
}

TEST(Pose, HandsAndFeetStayOnTheMotorcycleAndTheLimbsBendToReachThem) {
    Ride ride(Tracks::kicker2m(33.f), Selection{2, 6, 6, 6, 6});
    ride.controls().startAcc();
    Motor* m = ride.motor();
    Biker* b = ride.rider();
    struct Limb {
        eng::Transform *upper, *lower, *tip, *point;
        glm::vec3 tipRest;   // where the tip sits on its bone at rest
    };
    std::vector<Limb> limbs;
    for (auto [upper, lower, tip, point] : {std::tuple{b->leftHips.get(), b->leftKnee.get(), b->leftFoot.get(), m->leftFoots.get()},
                                            {b->rightHips.get(), b->rightKnee.get(), b->rightFoot.get(), m->rightFoots.get()},
                                            {b->leftArm.get(), b->leftElbow.get(), b->leftHand.get(), m->leftHand.get()},
                                            {b->rightArm.get(), b->rightElbow.get(), b->rightHand.get(), m->rightHand.get()}}) {
        ASSERT_TRUE(upper && lower && tip && point);
        limbs.push_back({upper, lower, tip, point, tip->localPosition()});
    }
    float pinned = 0.f, gap = 0.f, kneeBehind = 0.f;
    for (int i = 0; i < 300; ++i) {
        // Lean back, then forward: the hips move against the pinned hands and feet.
        if (i == 40) ride.controls().startPitchUp();
        if (i == 55) {
            ride.controls().endPitchUp();
            ride.controls().startPitchDown();
        }
        if (i == 70) ride.controls().endPitchDown();
        ride.frame();
        ASSERT_FALSE(GameData::isFail) << "crashed at frame " << i;
        for (const Limb& l : limbs) {
            pinned = std::max(pinned, glm::distance(l.tip->position(), l.point->position()));
            // Pinning the tip moves it off its bone's end when the limb falls short or overshoots;
            // a few centimetres at the far end of a lean (back bent as far as it goes) pass.
            gap = std::max(gap, glm::distance(l.tip->localPosition(), l.tipRest));
        }
        // Knees bend forward, never backward.
        for (size_t leg = 0; leg < 2; ++leg) {
            glm::vec3 hip = limbs[leg].upper->position(), knee = limbs[leg].lower->position();
            glm::vec3 line = glm::normalize(limbs[leg].tip->position() - hip);
            glm::vec3 off = (knee - hip) - glm::dot(knee - hip, line) * line;
            kneeBehind = std::max(kneeBehind, -glm::dot(off, m->motorHipsBody->forward()));
        }
    }
    EXPECT_LT(pinned, 1e-3f);
    EXPECT_LT(gap, 0.05f);
    EXPECT_LE(kneeBehind, 0.f);
    // The spine stays where its copy marks it on the hips.
    EXPECT_LT(glm::distance(b->middleSpine->position(), b->middleSpineTransform->position()), 0.1f);
}

TEST(Tilt, TheDeviceLeansInTiltModeAndTheButtonsDoNot) {
    Ride ride(Tracks::flat());
    GameData::isGravity = true;
    CT_Motor& c = ride.controls();
    c.startPitchUp();
    EXPECT_FALSE(c.isPitchUp) << "lean buttons are off in tilt mode";

    c.command.tilt = -0.5f;   // tilted back: y = 0.5
    ride.frame();
    EXPECT_TRUE(c.isPitchUp);
    EXPECT_EQ(c.gravityState, 1);
    float strength = c.titl;
    EXPECT_GT(strength, 0.5f);
    c.command.tilt = -0.52f;  // a change under 0.03 is no new reading
    ride.frame();
    EXPECT_EQ(c.titl, strength);
    c.command.tilt = 0.6f;    // tilted forward
    ride.frame();
    EXPECT_TRUE(c.isPitchDown);
    EXPECT_FALSE(c.isPitchUp);
    EXPECT_EQ(c.gravityState, 2);
    c.command.tilt = -0.05f;   // back to level: both leans end
    ride.frame();
    EXPECT_FALSE(c.isPitchDown || c.isPitchUp);
    EXPECT_EQ(c.gravityState, 0);
    c.command.tilt = 0.f;
}

TEST(Goal, TheMotorcycleBrakesByItselfAndFreezesAfterTheGoal) {
    Ride ride(Tracks::flat());
    ride.controls().startAcc();
    ride.runFor(2.f);
    GameData::isOver = true;
    ride.controls().stop();
    EXPECT_FALSE(ride.controls().isAccrate);
    ride.runFor(1.1f);
    EXPECT_FALSE(ride.controls().isDeAccrate);
    ride.runFor(0.2f);
    EXPECT_TRUE(ride.controls().isDeAccrate) << "1.2 s after the goal";
    EXPECT_FALSE(ride.body().isKinematic());
    ride.runFor(7.f);
    EXPECT_TRUE(ride.body().isKinematic()) << "frozen 8 s after the goal";
}

TEST(Teaching, TheTeachingLevelRidesMotorcycleFourWithFixedUpgrades) {
    Selection s;
    s.motor = 1;
    s.teach = true;
    Ride ride(Tracks::flat(), s);
    ASSERT_NE(ride.motor(), nullptr);
    EXPECT_EQ(ride.motor()->motor->name(), "motor4");
    EXPECT_EQ(GameData::motorSpeedLevel, 1);
    EXPECT_EQ(GameData::motorAccLevel, 4);
    EXPECT_EQ(GameData::motorFixbleLevel, 6);
    EXPECT_EQ(GameData::stablityLevel, 7);
    EXPECT_EQ(GameData::retryCountLevel, 4);
    EXPECT_EQ(ride.motor()->retryCount, 5) << "free continues still those of the selected motorcycle";
}

TEST(Crash, AnExplosionThrowsRiderAndMotorcycleForAFewTenthsOfASecond) {
    Ride ride(Tracks::flat());
    ride.controls().startAcc();
    ride.runFor(1.f);
    Motor_Biker& link = ride.link();
    link.explosion(1);
    EXPECT_TRUE(GameData::isFail);
    EXPECT_TRUE(link.isExplosion);
    EXPECT_EQ(link.explosionIndex, 2) << "a live race throws both";
    ride.run(5);
    eng::Rigidbody* rider = ride.rider()->root->gameObject().getComponent<eng::Rigidbody>();
    EXPECT_EQ(ride.motor()->motorAllRigidbody->velocity(), link.explosionMotorVel);
    EXPECT_GE(link.explosionBikerVel.y, 6.f);
    EXPECT_LE(link.explosionBikerVel.y, 10.f);
    ride.runFor(0.4f);
    EXPECT_FALSE(link.isExplosion);
    EXPECT_NE(rider->velocity(), link.explosionBikerVel) << "let go after 0.4 s";
    int motorLayer = eng::Layers::nameToLayer("motor"), bikerLayer = eng::Layers::nameToLayer("biker");
    ride.runFor(1.f);
    EXPECT_TRUE(ride.world().getIgnoreLayerCollision(motorLayer, bikerLayer)) << "an explosion keeps them apart";

    link.explosion(0);   // already crashed, mode 0: the motorcycle alone
    EXPECT_EQ(link.explosionIndex, 0);
}

TEST(Crash, ALooseLimbIsPulledBackAndTheHeadStaysOnTheNeck) {
    Ride ride(Tracks::flat(), {}, glm::vec3(0.f, 3.f, 0.f));
    ride.tilt(180.f);
    ride.controls().startBrake();
    ASSERT_TRUE(ride.runUntil([] { return GameData::isFail; }, 3.f));
    ride.runFor(1.f);
    Biker* b = ride.rider();
    b->leftElbow->setPosition(b->root->position() + glm::vec3(0.f, 1.f, 0.f));
    ride.run(5);
    EXPECT_LT(glm::distance(b->leftElbow->position(), b->leftElbowTransform->position()), 0.1f);
    EXPECT_LT(glm::distance(b->head->position(), b->headCopy->position()), 1e-3f);
    EXPECT_EQ(GamingStorageData::retryCount, 1);
}

TEST(Crash, TheTeachingLevelCountsCrashesOnlyWhileTheyStayFree) {
    Selection s;
    s.teach = true;   // motorcycle 0: 4 free continues
    Ride ride(Tracks::flat(), s);
    for (int crash = 0; crash < 5; ++crash) {
        GameData::isFail = false;
        ride.link().breakUp();
    }
    EXPECT_EQ(GamingStorageData::retryCount, 3);
}

TEST(Sound, ALandingIsHeardByItsFallHeight) {
    // The landing's loudness is the fall of the frame over 5 (at most 1); up to 2 m is silent.
    struct Case {
        float height;
        float volume;   // of the landing channel afterwards; 0.123 marks "not asked for"
    };
    for (Case c : {Case{1.5f, 0.123f}, Case{3.f, 0.65f}, Case{7.f, 1.f}}) {
        Ride ride(Tracks::flat(), {}, glm::vec3(0.f, c.height, 0.f));
        auto& audio = ride.scene().createObject("Audio").addComponent<Audio>();
        ride.hub().myAudio = &audio;
        eng::AudioSource* drop = Audio::source(audio.OBJ_MOTOR_DROP);
        ASSERT_NE(drop, nullptr);
        drop->setVolume(0.123f);
        ride.controls().startBrake();
        ride.runUntil([&] { return ride.anyWheelDown(); }, 3.f);
        ride.run(5);
        EXPECT_NEAR(drop->volume(), c.volume, 0.06f) << "from " << c.height << " m";
    }
}

TEST(Brake, WhichWheelLocksDependsOnTheMotorcycleAndTheWheelsDown) {
    struct Case {
        int motor;
        bool front, back;          // wheels down
        bool backLocked;           // the back wheel stops turning
        bool frontHeld;            // the front wheel's spin is damped hard
    };
    const Case cases[] = {
        {0, true, true, false, true},  {1, true, true, true, true},   {4, true, true, true, true},
        {1, false, true, false, false}, {2, false, true, true, false}, {4, false, true, true, false},
        {3, true, false, false, true},
    };
    for (const Case& c : cases) {
        Ride ride(Tracks::flat(), Selection{c.motor});
        ride.controls().startBrake();
        ride.runFor(0.3f);
        ride.controls().endBrake();   // both wheels free again; the brake is applied by hand below
        Motor* m = ride.motor();
        m->frontWheel->isContact = c.front;
        m->backWheel->isContact = c.back;
        m->isBrakeDropGround = false;
        ride.body().setVelocity({0.f, 0.f, 8.f});
        m->brake();
        bool locked = (m->backWheelRigidbody->constraints() & eng::RigidbodyConstraints::FreezeRotationX) != 0;
        bool held = m->frontWheelRigidbody->angularDrag() > 1.f;
        EXPECT_EQ(locked, c.backLocked) << "motorcycle " << c.motor << " wheels " << c.front << c.back;
        EXPECT_EQ(held, c.frontHeld) << "motorcycle " << c.motor << " wheels " << c.front << c.back;
        EXPECT_EQ(m->isBrakeDropGround, c.front && c.back);
        ride.controls().endBrake();
        EXPECT_FALSE(m->backWheelRigidbody->constraints() & eng::RigidbodyConstraints::FreezeRotationX);
        EXPECT_LT(m->frontWheelRigidbody->angularDrag(), 1.f) << "released brakes free both wheels";
    }
}

namespace {

// A solid block of the level (on the ground's layer), `lo` to `hi`.
void solidBlock(Ride& ride, const glm::vec3& lo, const glm::vec3& hi) {
    eng::GameObject& g = ride.scene().createObject("block");
    g.setLayer(eng::Layers::nameToLayer(Layer::BAKED_OBJ));
    g.transform().setPosition((lo + hi) * 0.5f);
    g.addComponent<eng::BoxCollider>().setSize(hi - lo);
}

}  // namespace

// The seated rider's fatal bones (head, spine, upper arms) end the ride at the first touch of
// the ground or a solid block, however the motorcycle lies and however slowly they meet it;
// hands and feet do not. The motorcycle is moved by hand (kinematic until the first input)
// so that only the rider's bones can meet anything.
TEST(Crash, AFatalBoneTouchingTheGroundOrABlockCrashesAHandOrFootDoesNot) {
    enum class Block { none, head, hands };
    struct Case {
        const char* name;
        float noseUp;       // degrees the set-up is turned before it moves
        glm::vec3 start;    // motorcycle position
        glm::vec3 perStep;  // how far it is moved each physics step
        int steps;
        Block block;
        bool crashes;
    };
    const Case cases[] = {
        {"upside down, the head lowered onto the ground while sliding on (a drag)", 180.f, {0.f, 2.f, 0.f}, {0.f, -0.004f, 0.04f}, 150, Block::none, true},
        {"upside down, dropped onto the head (an impact)", 180.f, {0.f, 3.f, 0.f}, {0.f, -0.16f, 0.f}, 150, Block::none, true},
        {"upright, head and shoulders slid into a block", 0.f, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.02f}, 150, Block::head, true},
        {"upright, lowered until the feet are through the ground", 0.f, {0.f, 0.f, 0.f}, {0.f, -0.005f, 0.f}, 100, Block::none, false},
        {"upright, the hands slid into a block", 0.f, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.005f}, 36, Block::hands, false},
    };
    for (const Case& c : cases) {
        Ride ride(Tracks::flat(), {}, c.start);
        ride.tilt(c.noseUp);
        ride.frame();
        Biker* b = ride.rider();
        const glm::vec3 hand = b->leftHand->position();
        if (c.block == Block::head) solidBlock(ride, {-2.f, 1.4f, 1.5f}, {2.f, 2.4f, 2.5f});
        // Below the elbows and ahead of the hands: nothing but hands and forearms reach it.
        if (c.block == Block::hands) solidBlock(ride, {-2.f, hand.y - 0.15f, hand.z + 0.08f}, {2.f, hand.y + 0.02f, hand.z + 1.f});
        glm::vec3 p = ride.body().position();
        for (int i = 0; i < c.steps && !GameData::isFail; ++i) {
            p += c.perStep;
            ride.body().setPosition(p);
            ride.frame();
        }
        EXPECT_EQ(GameData::isFail, c.crashes) << c.name;
        if (c.crashes) {
            EXPECT_EQ(GamingStorageData::retryCount, 1) << c.name;
        } else if (c.block == Block::hands) {
            EXPECT_GT(b->leftHand->position().z, hand.z + 0.15f) << c.name << ": the hands are in the block";
        } else {
            EXPECT_LT(b->leftFoot->position().y, -0.05f) << c.name << ": the feet are under the ground";
        }
    }
}

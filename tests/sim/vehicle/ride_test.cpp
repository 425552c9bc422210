// Headless rides of the motorcycle and rider on the test tracks: what a player feels (climbing,
// speed, jumps, flips, landings, crashes) and the ride's rules (nitro, raise, brake, stuck
// wheels, stunt counting), each measured on the real assembly.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "RideFixture.h"
#include "camera/CT_Particle.h"
#include "camera/Curve.h"
#include "camera/FlushFlameParticle.h"
#include "camera/GasParticle.h"
#include "camera/MotorDirtParticle.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/Layer.h"
#include "level/BuildScenes.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/CT_MotorCheck.h"
#include "vehicle/DieTrigger.h"
#include "vehicle/Motor.h"
#include "vehicle/MotorBody.h"
#include "vehicle/MotorCollider.h"
#include "vehicle/MotorFork.h"
#include "vehicle/MotorProperty.h"
#include "vehicle/MotorSupport.h"
#include "vehicle/Motor_Biker.h"
#include "vehicle/Wheel.h"

using namespace ride_test;

namespace {

// Turns seconds into frames in the raise test, so it has to equal the step that Ride::frame uses.
constexpr float kDt = 0.02f;
constexpr float kKickerAngle = 33.f;   // the lip of the test kicker, degrees

Selection fullyUpgraded(int motor) {
    // The number of upgrade steps for motorcycles 0 to 4, applied to all four properties; the
    // index must stay in that range.
    const int steps[] = {4, 5, 6, 7, 8};
    Selection s;
    s.motor = motor;
    s.speed = s.acc = s.handling = s.stability = steps[motor];
    return s;
}

// Full throttle to the kicker's lip; the time of take-off, or −1 when the bike never leaves it.
float throttleToTakeoff(Ride& ride, float seconds = 12.f) {
    // The throttle stays open after this returns, so the motorcycle is still under power in the
    // air unless the test ends it.
    ride.controls().startAcc();
    float t0 = eng::Time::time;
    // The kicker begins at z = 60 and its lip, at 33°, lies near 64.95. Asking for z above 62
    // keeps a small hop on the run-up from passing as the take-off.
    if (!ride.runUntil([&] { return ride.position().z > 62.f && ride.airborne(); }, seconds)) return -1.f;
    return eng::Time::time - t0;
}

// From take-off to the first contact; the seconds in the air.
float flyToLanding(Ride& ride, float seconds = 5.f) {
    float t0 = eng::Time::time;
    // Touching down on the frame ends the flight as well as a wheel does. The result is not
    // checked: a flight that outlasts the limit returns about that limit.
    ride.runUntil([&] { return !ride.airborne(); }, seconds);
    return eng::Time::time - t0;
}

// Sums both directions. The counters are static and start afresh with each Ride, whose constructor
// resets GamingStorageData.
int flips() { return GamingStorageData::forwardRotationCount + GamingStorageData::negativeRotationCount; }

}  // namespace

// ---------------------------------------------------------------- assembly

TEST(Assembly, FindsEveryPartAndGivesItItsPhysics) {
    Ride ride(Tracks::flat());
    Motor* m = ride.motor();
    ASSERT_NE(m, nullptr);
    // Checks the markers by reference to their Ref members, so a part that was not found shows as
    // an empty Ref instead of being dereferenced.
    for (const eng::Ref<eng::Transform>* marker :
         {&m->frontWheelTransform, &m->backWheelTransform, &m->frontForkTransform, &m->motorSupportTransform, &m->center,
          &m->leftFoots, &m->rightFoots, &m->leftHand, &m->rightHand, &m->motorHipsBody, &m->hipsY, &m->hipsZ,
          &m->hipsYCloneDown, &m->hipsYCloneUp, &m->hipsZCloneBack, &m->hipsZCloneFront, &m->hipsOrg, &m->head,
          &m->pitchUpTran, &m->pitchDownTran})
        EXPECT_TRUE(*marker);
    ASSERT_TRUE(m->motorBody && m->motorBoxCollider && m->frontWheel && m->backWheel && m->frontFork && m->backFork &&
                m->motorSupport);
    EXPECT_TRUE(m->backWheel->isBack);
    EXPECT_FALSE(m->frontWheel->isBack);
    // Bodies stay kinematic until an input arrives, so the assembly hangs still under its own
    // weight; the same five are checked again after the brake is pressed.
    for (eng::Rigidbody* rb : {m->motorRigidbody.get(), m->frontWheelRigidbody.get(), m->backWheelRigidbody.get(),
                               m->frontForkRigidbody.get(), m->motorSupportRigidbody.get()}) {
        ASSERT_NE(rb, nullptr);
        EXPECT_TRUE(rb->isKinematic()) << rb->gameObject().name() << " waits for the first input";
    }
    EXPECT_EQ(m->center->gameObject().name(), "center0");
    EXPECT_FLOAT_EQ(m->frontWheel->sphereCollider->radius(), 0.33f * 0.95f);
    // The total counts one body, two wheels and two forks, so a change to any part's mass has to
    // reach the sum.
    EXPECT_FLOAT_EQ(m->motorAllMass, m->motorBodyMass + 2 * m->motorWheelMass + 2 * m->motorForkMass);
    EXPECT_EQ(m->frontWheelRigidbody->mass(), m->motorWheelMass);
    EXPECT_EQ(m->frontForkRigidbody->mass(), m->motorForkMass);

    int motorLayer = eng::Layers::nameToLayer(Layer::MOTOR);
    int bikerLayer = eng::Layers::nameToLayer(Layer::BIKER);
    // A std::function, because the lambda calls itself to walk the whole tree of children.
    std::function<void(eng::Transform&, int)> sameLayer = [&](eng::Transform& t, int layer) {
        EXPECT_EQ(t.gameObject().layer(), layer) << t.gameObject().name();
        for (eng::Transform* c : t.children()) sameLayer(*c, layer);
    };
    sameLayer(m->motor->transform(), motorLayer);
    Biker* b = ride.rider();
    ASSERT_NE(b, nullptr);
    sameLayer(b->biker->transform(), bikerLayer);

    // The head, both upper arms and the spine are fatal on contact; no other bone is.
    auto fatal = [](eng::Transform* t) { return t && t->gameObject().getComponent<DieTrigger>() != nullptr; };
    EXPECT_TRUE(fatal(b->head.get()) && fatal(b->leftArm.get()) && fatal(b->rightArm.get()) && fatal(b->middleSpine.get()));
    EXPECT_FALSE(fatal(b->root.get()) || fatal(b->leftElbow.get()) || fatal(b->leftKnee.get()) || fatal(b->rightFoot.get()));
    auto riderMaterial = eng::PhysicMaterial::load(Biker::BIKER_MATERIAL);
    ASSERT_TRUE(riderMaterial);
    for (eng::Collider* c : b->biker->getComponentsInChildren<eng::Collider>(true))
        EXPECT_EQ(c->sharedMaterial(), riderMaterial) << c->gameObject().name();

    // The effects at the exhaust and the wheels, filed with the race's registry.
    const auto& effects = ride.hub().ct_particle->baseParticleDir;
    // The exact count comes first: it catches an extra effect, and the at() calls below would
    // throw on a missing name.
    ASSERT_EQ(effects.size(), 4u);
    EXPECT_TRUE(dynamic_cast<GasParticle*>(effects.at("qiCheWeiQi").get()));
    EXPECT_TRUE(dynamic_cast<FlushFlameParticle*>(effects.at("qiCheTuijian").get()));
    EXPECT_TRUE(dynamic_cast<MotorDirtParticle*>(effects.at("backDirt").get()));
    EXPECT_TRUE(dynamic_cast<MotorDirtParticle*>(effects.at("frontDirt").get()));
    EXPECT_EQ(m->motorGasParticle->startTransform->gameObject().name(), "exhaust");
    EXPECT_EQ(m->motorBackDirtParticle->startTransform->gameObject().name(), "BackDirt");

    // The brake counts as a first input but does not drive the motorcycle away, so the checks
    // after one frame see it still in place.
    ride.controls().startBrake();
    ride.frame();
    EXPECT_TRUE(m->motorGasParticle->isStart) << "the exhaust smokes from the first input";
    for (eng::Rigidbody* rb : {m->motorRigidbody.get(), m->frontWheelRigidbody.get(), m->backWheelRigidbody.get(),
                               m->frontForkRigidbody.get(), m->motorSupportRigidbody.get()})
        EXPECT_FALSE(rb->isKinematic()) << rb->gameObject().name();
    EXPECT_FALSE(b->headTransform->gameObject().activeSelf()) << "the pose copies rest once the ride starts";
}

TEST(Assembly, FreeContinuesAndCentreOfMassFollowTheSelection) {
    for (int motor = 0; motor < 5; ++motor) {
        Selection s;
        s.motor = motor;
        // Motorcycle 3, for example, rides at speed level 3 and must pick "center3" and allow 7
        // free continues.
        s.speed = motor;   // centre-of-mass marker "center<speed level>"
        Ride ride(Tracks::flat(), s);
        ASSERT_NE(ride.motor(), nullptr) << motor;
        EXPECT_EQ(ride.motor()->retryCount, motor + 4);
        const std::vector<float>& stability = ride.motor()->stabiltyCurveMessage;
        EXPECT_GT(*std::max_element(stability.begin(), stability.end()), 0.f) << "the traits name a curve the race has";
        EXPECT_EQ(ride.motor()->center->gameObject().name(), "center" + std::to_string(motor));
    }
}

TEST(Assembly, UpgradeLevelsMoveTuningBetweenTheRangeEnds) {
    eng::Resources::setRoot(RF_ASSET_DIR);   // read before any ride sets it
    MotorProperty table;
    std::string error;
    ASSERT_TRUE(MotorProperty::load(table, &error)) << error;
    // The temporary Ride lives until the whole expression has been evaluated, so the Motor is
    // still there when its value is copied out.
    auto speedOf = [](Selection s) { return Ride(Tracks::flat(), s).motor()->maxAngularVelocity; };
    // Motorcycle 0's speed runs over 0.2..0.5 of the scale, motorcycle 4's over 0.52..1.0.
    float a = table.row0[MotorProperty::MAX_ANGULAR_VELOCITY], b = table.row1[MotorProperty::MAX_ANGULAR_VELOCITY];
    EXPECT_NEAR(speedOf({}), a, 1e-4f);
    // Full upgrade of motorcycle 0 reaches 0.5 on the scale from 0.2 to 1.0, so it lies (0.5 −
    // 0.2) / 0.8 = 0.375 of the way from a to b.
    EXPECT_NEAR(speedOf(Selection{0, 4, 0, 0, 0}), a + (b - a) * 0.3f / 0.8f, 1e-4f);
    EXPECT_NEAR(speedOf(Selection{4, 8, 0, 0, 0}), b, 1e-4f);
    // Four of motorcycle 4's eight steps are half of 0.52..1.0, which is 0.76, and (0.76 − 0.2) /
    // 0.8 is 0.7 of the way.
    EXPECT_NEAR(speedOf(Selection{4, 4, 0, 0, 0}), a + (b - a) * 0.56f / 0.8f, 1e-4f);
    // A level past the table's steps (motorcycle 0 has 4) is full upgrade, not beyond the range.
    EXPECT_NEAR(speedOf(Selection{0, 40, 0, 0, 0}), speedOf(Selection{0, 4, 0, 0, 0}), 1e-4f);
}

TEST(Assembly, AMissingMotorcycleIsReportedAndLeavesNoMotorcycle) {
    // Capturing starts before the Ride exists, because the message is written while its
    // constructor runs.
    testing::internal::CaptureStderr();
    Ride ride(Tracks::flat(), Selection{7});
    std::string err = testing::internal::GetCapturedStderr();
    // With no motorcycle, position(), body() and the wheel queries would dereference null, so this
    // test uses the controls alone.
    EXPECT_EQ(ride.motor(), nullptr);
    EXPECT_NE(err.find("no motorcycle number 7"), std::string::npos) << err;
    ride.controls().startAcc();
    ride.run(10);   // the controls run on without a motorcycle
}

// ---------------------------------------------------------------- riding

TEST(Ride, FullThrottleClimbsAThirtyDegreeSlope) {
    Ride ride(Tracks::ramp30());
    ride.controls().startAcc();
    // The plateau is at 25 m, so 24 m means the slope is all but climbed. The weakest motorcycle
    // without upgrades is used, which makes this the hardest case of the selection.
    bool top = ride.runUntil([&] { return ride.position().y > 24.f; }, 15.f);
    EXPECT_TRUE(top) << "stalled at y " << ride.position().y;
    EXPECT_FALSE(GameData::isFail);
    std::printf("[ measured ] motorcycle 0 up the 30 degree slope at %.1f m/s\n", glm::length(ride.velocity()));
}

TEST(Ride, TopSpeedAndAccelerationRiseWithTheRangesAndTheUpgrades) {
    struct Measure {
        float toTen, top;
    };
    // Each measurement gets its own Ride and so starts from rest with fresh records. If 10 m/s is
    // not reached, toTen ends up near the 10 s limit and the comparisons below fail instead of the
    // loop hanging.
    auto measure = [](Selection s) {
        Ride ride(Tracks::flat(), s);
        ride.controls().startAcc();
        float t0 = eng::Time::time;
        ride.runUntil([&] { return ride.velocity().z >= 10.f; }, 10.f);
        Measure m{static_cast<float>(eng::Time::time - t0), 0.f};
        // Ten more seconds of open throttle bring the motorcycle close to its top speed before it
        // is read.
        ride.runFor(10.f);
        m.top = ride.velocity().z;
        EXPECT_FALSE(GameData::isFail) << "motorcycle " << s.motor;
        return m;
    };
    Measure base[5], full[5];
    for (int i = 0; i < 5; ++i) {
        base[i] = measure(Selection{i});
        full[i] = measure(fullyUpgraded(i));
        std::printf("[ measured ] motorcycle %d: 0-10 m/s %.2f s, top %.1f m/s; upgraded %.2f s, %.1f m/s\n", i,
                    base[i].toTen, base[i].top, full[i].toTen, full[i].top);
        // Same motorcycle with and without upgrades: fully upgraded it must be both quicker to 10
        // m/s and faster at the end.
        EXPECT_LT(full[i].toTen, base[i].toTen) << i;
        EXPECT_GT(full[i].top, base[i].top) << i;
    }
    // The speed ranges rise from motorcycle 0 to 4, at both ends.
    for (int i = 1; i < 5; ++i) {
        EXPECT_GT(base[i].top, base[i - 1].top) << i;
        EXPECT_GT(full[i].top, full[i - 1].top) << i;
    }
    // Drive strength follows speed × acceleration: motorcycle 0 the weakest, 4 upgraded the strongest.
    for (int i = 1; i < 5; ++i) EXPECT_LT(base[i].toTen, base[0].toTen) << i;
    // Compares upgraded motorcycles with each other, whereas the loop before it compares those
    // without upgrades.
    for (int i = 0; i < 4; ++i) EXPECT_LT(full[4].toTen, full[i].toTen) << i;

    // Each upgrade acts on its own property.
    Measure speedOnly = measure(Selection{2, 6, 0, 0, 0});
    // The values are motorcycle, speed, acceleration, handling, stability: here only acceleration
    // is raised, to motorcycle 2's six steps, and above only speed.
    Measure accOnly = measure(Selection{2, 0, 6, 0, 0});
    EXPECT_GT(speedOnly.top, base[2].top);
    EXPECT_LT(accOnly.toTen, base[2].toTen);
}

TEST(Ride, AKickerJumpFliesAboutTwoAndAHalfSecondsAndEarnsNitro) {
    Ride ride(Tracks::kicker2m(kKickerAngle), fullyUpgraded(2));
    ASSERT_GT(throttleToTakeoff(ride), 0.f);
    float air = flyToLanding(ride);
    // Time after touchdown lets the landing be judged and the air time be booked before the
    // records are read.
    ride.runFor(1.f);
    std::printf("[ measured ] motorcycle 2 upgraded off the 2 m kicker: %.2f s in the air\n", air);
    EXPECT_NEAR(air, 2.5f, 0.25f);
    EXPECT_FALSE(GameData::isFail) << "a level landing is safe";
    // One jump must leave one entry; the size is asserted first because the next line indexes it.
    // The total then equals that single entry.
    ASSERT_EQ(GamingStorageData::inAirTimeOnce.size(), 1u);
    EXPECT_NEAR(GamingStorageData::inAirTimeOnce[0], air, 0.05f);
    EXPECT_FLOAT_EQ(GamingStorageData::inAirTime, GamingStorageData::inAirTimeOnce[0]);
    // Air time earns its share of the tank: 3 s of nitro for 6 s of air.
    EXPECT_NEAR(GamingStorageData::flamePushTime, GamingStorageData::inAirTime * 0.5f, 0.05f);
}

TEST(Ride, AJumpUnderTwoSecondsCountsNoAirTime) {
    Ride ride(Tracks::kicker2m(kKickerAngle));
    ASSERT_GT(throttleToTakeoff(ride), 0.f);
    float air = flyToLanding(ride);
    ride.runFor(1.f);
    std::printf("[ measured ] motorcycle 0 off the 2 m kicker: %.2f s in the air\n", air);
    EXPECT_LT(air, 2.f);
    // The lower bound proves that there was a real jump, so the empty records below come from the
    // two-second rule and not from a failed take-off.
    EXPECT_GT(air, 1.2f);
    EXPECT_EQ(GamingStorageData::inAirTime, 0.f);
    EXPECT_TRUE(GamingStorageData::inAirTimeOnce.empty());
    EXPECT_EQ(GamingStorageData::flamePushTime, 0.f);
}

// Leaning back counts in the negative counter and leaning forward in the forward one; each case
// also checks that the other counter stays empty.
TEST(Ride, HoldingALeanThroughAJumpFlipsThatWay) {
    struct Case {
        const char* name;
        bool back;
    };
    for (Case c : {Case{"back", true}, Case{"front", false}}) {
        Ride ride(Tracks::kicker2m(kKickerAngle), fullyUpgraded(2));
        ASSERT_GT(throttleToTakeoff(ride), 0.f) << c.name;
        if (c.back) ride.controls().startPitchUp();
        else ride.controls().startPitchDown();
        // Held until the flip has counted and the motorcycle has come nearly round, then let go
        // for the landing.
        ASSERT_TRUE(ride.runUntil([&] { return flips() > 0 && std::abs(ride.pitch()) < 45.f; }, 3.f))
            << c.name << " flip never completed";
        // Ends both leans, whichever was begun, so the motorcycle levels out for the landing
        // without rider input.
        ride.controls().endPitchUp();
        ride.controls().endPitchDown();
        flyToLanding(ride);
        ride.runFor(1.5f);
        EXPECT_FALSE(GameData::isFail) << c.name << " flip lands";
        EXPECT_EQ(GamingStorageData::negativeRotationCount, c.back ? 1 : 0) << c.name;
        EXPECT_EQ(GamingStorageData::forwardRotationCount, c.back ? 0 : 1) << c.name;
        // Picks the per-jump list that should hold the flip and the one that should not. One flip
        // in one jump is a single entry of 1.
        const auto& once = c.back ? GamingStorageData::negativeRotationCountOnce : GamingStorageData::forwardRotationCountOnce;
        const auto& none = c.back ? GamingStorageData::forwardRotationCountOnce : GamingStorageData::negativeRotationCountOnce;
        EXPECT_EQ(once, std::vector<int>{1}) << c.name;
        EXPECT_TRUE(none.empty()) << c.name;
        // One flip's nitro on top of the air time's.
        EXPECT_NEAR(GamingStorageData::flamePushTime, std::min(3.f, 1.f + GamingStorageData::inAirTime * 0.5f), 0.05f);
    }
}

TEST(Ride, LandingOnBothWheelsFromATenMetrePerSecondFallIsSafe) {
    // Height for the wanted speed from v² / 2g: 100 / 19.62 is about 5.1 m.
    float h = 10.f * 10.f / (2.f * 9.81f);
    Ride ride(Tracks::flat(), {}, glm::vec3(0.f, h, 0.f));
    ride.controls().startBrake();   // any input starts the ride
    float impact = 0.f;
    ride.runUntil([&] {
        // Keeps the lowest vertical speed of the fall. In the frame of contact the ground may
        // already have slowed the body, so the last reading alone could be too small.
        impact = std::min(impact, ride.velocity().y);
        return ride.anyWheelDown();
    }, 3.f);
    ride.runFor(2.f);
    std::printf("[ measured ] landing at %.1f m/s\n", -impact);
    EXPECT_NEAR(impact, -10.f, 0.6f);
    EXPECT_FALSE(GameData::isFail);
    EXPECT_TRUE(ride.bothWheelsDown());
    EXPECT_NEAR(ride.pitch(), 0.f, 5.f);
}

TEST(Ride, LandingHeadFirstCrashesOnceAndLetsRiderAndMotorcycleLoose) {
    Ride ride(Tracks::flat(), {}, glm::vec3(0.f, 3.f, 0.f));
    // Turned before the brake starts the ride, while the bodies are still kinematic, so rider and
    // motorcycle fall together upside down.
    ride.tilt(180.f);
    ride.controls().startBrake();
    ASSERT_TRUE(ride.runUntil([] { return GameData::isFail; }, 3.f)) << "no crash";
    EXPECT_EQ(GamingStorageData::retryCount, 1);
    Biker* b = ride.rider();
    EXPECT_TRUE(b->isOver);
    // The rider turns into free bodies: each bone has to leave its kinematic state and fall under
    // gravity.
    for (eng::Rigidbody* rb : b->biker->getComponentsInChildren<eng::Rigidbody>(true)) {
        EXPECT_FALSE(rb->isKinematic()) << rb->gameObject().name();
        EXPECT_TRUE(rb->useGravity()) << rb->gameObject().name();
    }
    Motor* m = ride.motor();
    EXPECT_TRUE(m->isDie);
    // Asserted because the next line dereferences it; the combined body exists as soon as the
    // crash is reported.
    ASSERT_TRUE(m->motorAllRigidbody);
    EXPECT_FLOAT_EQ(m->motorAllRigidbody->mass(), Motor::ALL_MASS_AFTER_CRASH);
    ride.frame();   // the parts' own bodies go at the end of the crash frame
    EXPECT_FALSE(m->motorRigidbody) << "the motorcycle is one loose body";
    EXPECT_FALSE(m->frontWheelRigidbody);

    int motorLayer = eng::Layers::nameToLayer(Layer::MOTOR), bikerLayer = eng::Layers::nameToLayer(Layer::BIKER);
    // Right after the crash rider and motorcycle overlap, so their layers ignore each other at
    // first. The pair is still ignored one frame later and must collide again within the next 1.3
    // s.
    EXPECT_TRUE(ride.world().getIgnoreLayerCollision(motorLayer, bikerLayer));
    ride.runFor(1.3f);
    EXPECT_FALSE(ride.world().getIgnoreLayerCollision(motorLayer, bikerLayer)) << "rider and motorcycle meet again";
    // The wreck goes on tumbling and hitting the ground, and none of that may count as a second
    // crash.
    ride.runFor(2.f);
    EXPECT_EQ(GamingStorageData::retryCount, 1) << "further impacts crash nothing more";
}

TEST(Ride, BrakingWithBothWheelsDownStopsTheMotorcycle) {
    Ride ride(Tracks::flat());
    ride.controls().startAcc();
    // Speeds up to 12 m/s and releases the throttle before braking, so that drive and brake do not
    // act together.
    ride.runUntil([&] { return ride.velocity().z >= 12.f; }, 10.f);
    ride.controls().endAcc();
    ride.controls().startBrake();
    float z0 = ride.position().z;
    float t0 = eng::Time::time;
    // Below 0.2 m/s the brake holds the motorcycle dead still.
    ASSERT_TRUE(ride.runUntil([&] { return glm::length(ride.velocity()) < 0.05f; }, 10.f))
        << "still at " << ride.velocity().z << " m/s";
    std::printf("[ measured ] braking from 12 m/s: stopped in %.2f s over %.1f m\n", eng::Time::time - t0,
                ride.position().z - z0);
    // Position is compared as well as speed, because a slow creep could pass a speed check; 2 cm
    // over a second is the limit.
    float stopped = ride.position().z;
    ride.runFor(1.f);
    EXPECT_NEAR(ride.position().z, stopped, 0.02f) << "and stays put";
    EXPECT_FALSE(GameData::isFail);
    EXPECT_TRUE(ride.motor()->isBrakeDropGround);
}

TEST(Ride, CoastingSlowsDownOnTheFlatAndSpeedsUpDownhill) {
    // Returns the speed after a second of coasting and hands back the speed at its start through
    // before. The 0.3 s wait after releasing the throttle keeps the end of the drive out of the
    // measurement.
    auto coast = [](const Profile& track, float& before) {
        Ride ride(track);
        ride.controls().startAcc();
        ride.runUntil([&] { return ride.velocity().z >= 6.f; }, 10.f);
        ride.controls().endAcc();
        ride.runFor(0.3f);
        before = glm::length(ride.velocity());
        ride.runFor(1.f);
        return glm::length(ride.velocity());
    };
    float flatBefore, downBefore;
    float flatAfter = coast(Tracks::flat(), flatBefore);
    // 40 m of fall at 20° takes about 110 m, so the slope runs from z = 5 to about 115 and the
    // coast ends well before its foot.
    float run = 40.f / std::tan(glm::radians(20.f));
    float downAfter = coast({{-50.f, 0.f}, {5.f, 0.f}, {5.f + run, -40.f}, {400.f, -40.f}}, downBefore);
    // Total speed is compared, not just z, since the downhill ride also moves in y.
    EXPECT_LT(flatAfter, flatBefore * 0.8f);
    EXPECT_GT(downAfter, downBefore * 1.5f);
}

// ---------------------------------------------------------------- rules of the ride

TEST(Rules, RaiseLiftsOnceASecond) {
    Ride ride(Tracks::flat());
    int lifts = 0;
    float lastVy = 0.f;
    // Counts a lift when the front wheel gains more than 1.5 m/s upwards from one frame to the
    // next. lastVy is kept between calls, so a lift at the seam between two watches is not missed.
    auto watch = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) {
            ride.frame();
            float vy = ride.motor()->frontWheelRigidbody->velocity().y;
            if (vy - lastVy > 1.5f) ++lifts;
            lastVy = vy;
        }
    };
    ride.controls().raise();
    watch(0.5f);
    EXPECT_EQ(lifts, 1) << "the lift comes 0.2 s after the press";
    ride.controls().raise();   // within the cooldown
    // Ends 1.2 s after the first press: long enough for a wrongly accepted second press to lift
    // the wheel, and past the one-second cooldown, so raising is allowed again.
    watch(0.7f);
    EXPECT_EQ(lifts, 1);
    EXPECT_TRUE(ride.controls().isCanRaise);
    ride.controls().raise();
    watch(0.5f);
    EXPECT_EQ(lifts, 2);
}

TEST(Rules, NitroBurnsTheTankDownAlongItsCurve) {
    Ride ride(Tracks::flat());
    ride.controls().startFlamePush();
    EXPECT_FALSE(ride.controls().isFlamePush) << "an empty tank does nothing";

    // Fills the tank by hand; riding would earn it through air time and flips.
    GamingStorageData::flamePushTime = 3.f;
    ride.controls().startFlamePush();
    ASSERT_TRUE(ride.controls().isFlamePush);
    EXPECT_TRUE(GamingStorageData::isFlamePushing);
    std::vector<float> curve = Func::parseCurve(ride.hub().curve->flushPushCuve);
    float start = eng::Time::time;
    float worst = 0.f;
    // The 4 s limit ends the loop even if the push does not stop by itself.
    while (ride.controls().isFlamePush && eng::Time::time - start < 4.f) {
        ride.frame();
        float elapsed = eng::Time::time - start;
        // From 3 s on the tank is due to be empty and the flags to drop, which the checks after
        // the loop cover; the curve is compared just while it burns.
        if (elapsed >= 3.f) break;
        // The curve is read as 240 samples of the burnt share over 3 s: after 1.5 s the index is
        // 120, and that share times 3 is what must be gone. The index is capped at 239, the last
        // sample.
        float burnt = curve[static_cast<size_t>(std::min(239, static_cast<int>(elapsed / 3.f * 240.f)))] * 3.f;
        worst = std::max(worst, std::abs(GamingStorageData::flamePushTime - (3.f - burnt)));
    }
    // One more frame lets the controller notice the end and clear its flags; the 0.05 s tolerance
    // on the duration covers it.
    ride.frame();
    EXPECT_LT(worst, 0.02f) << "the tank follows the curve";
    EXPECT_NEAR(eng::Time::time - start, 3.f, 0.05f);
    EXPECT_EQ(GamingStorageData::flamePushTime, 0.f);
    EXPECT_FALSE(ride.controls().isFlamePush);
    EXPECT_FALSE(GamingStorageData::isFlamePushing);
    EXPECT_NEAR(GamingStorageData::useFlamePushTime, 3.f, 1e-4f);
    EXPECT_GT(ride.velocity().z, 10.f) << "the thrust pushed the motorcycle along";
}

TEST(Rules, AStuckWheelIsPutBackOnItsMarker) {
    Ride ride(Tracks::flat());
    ride.controls().startBrake();
    ride.runFor(0.5f);
    Motor* m = ride.motor();
    Wheel& wheel = *m->backWheel;
    eng::Rigidbody& rb = *m->backWheelRigidbody;
    // Wedged 0.3 m off its place, reporting speed without moving.
    glm::vec3 wedged = m->backWheelTransform->position() + glm::vec3(0.f, 0.f, -0.3f);
    // From here the wheel's fixedUpdate is called directly, without ride.frame, so the physics
    // world does not move the wheel between the steps.
    rb.setPosition(wedged);
    for (int step = 1; step <= 4; ++step) {
        // Speed and old position are set again before every step: 10 m/s reported with no distance
        // covered is what makes the wheel count as stuck. Three such steps leave it alone, and the
        // fourth moves it to its marker and stops it.
        rb.setVelocity({0.f, 0.f, 10.f});
        wheel.oldPosition = rb.position();
        wheel.fixedUpdate();
        if (step < 4) {
            EXPECT_EQ(rb.position(), wedged) << "step " << step;
        }
    }
    EXPECT_EQ(wheel.isTruckCount, 4);
    EXPECT_LT(glm::distance(rb.position(), m->backWheelTransform->position()), 1e-4f);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.f));
    // Free again: the spell is counted, and forgotten after 4 s.
    wheel.fixedUpdate();
    // With its speed now zero the wheel no longer looks stuck, so the step count restarts while
    // the count of spells goes to 1.
    EXPECT_EQ(wheel.isTruckCount, 0);
    EXPECT_EQ(wheel.isTruckAddCount, 1);
    ride.runFor(4.1f);
    EXPECT_EQ(wheel.isTruckAddCount, 0);
}

TEST(Rules, ASuddenJumpOfForwardSpeedIsUndone) {
    Ride ride(Tracks::flat());
    ride.controls().startAcc();
    ride.runFor(1.f);
    eng::Rigidbody& body = ride.body();
    // Called by hand so that no physics step comes between storing the velocity and comparing it
    // with the changed one.
    ride.check().fixedUpdate();   // remembers this step's velocity
    glm::vec3 before = body.velocity();
    body.setVelocity(before + glm::vec3(0.f, 0.f, 40.f));
    ride.check().fixedUpdate();
    // A gain of 40 m/s is over the limit of 35, so the stored velocity comes back exactly. The
    // next jump, of 30 m/s, is again measured from before and stays.
    EXPECT_EQ(body.velocity(), before);
    body.setVelocity(before + glm::vec3(0.f, 0.f, 30.f));
    ride.check().fixedUpdate();
    EXPECT_EQ(body.velocity(), before + glm::vec3(0.f, 0.f, 30.f)) << "up to 35 m/s a step is kept";
}

// Repeats a ride with a jump and a held lean and compares the floats exactly, without tolerance.
// Even a tiny difference in step order, seed or state left over from the first ride would fail it.
TEST(Rules, TheSameInputsGiveTheSamePose) {
    auto run = [] {
        Ride ride(Tracks::kicker2m(kKickerAngle), fullyUpgraded(2));
        throttleToTakeoff(ride);
        ride.controls().startPitchUp();
        ride.runFor(1.f);
        ride.controls().endPitchUp();
        ride.runFor(2.5f);
        std::vector<float> pose;
        auto add = [&](eng::GameObject& root) {
            for (eng::Rigidbody* rb : root.getComponentsInChildren<eng::Rigidbody>(true)) {
                glm::vec3 p = rb->position();
                glm::quat q = rb->rotation();
                // Seven numbers for each body, position and rotation.
                pose.insert(pose.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
        };
        add(*ride.motor()->motor);
        add(*ride.rider()->biker);
        pose.push_back(static_cast<float>(flips()));
        return pose;
    };
    std::vector<float> first = run(), second = run();
    // Guards against two empty lists comparing equal: over 100 values means at least 15 bodies, as
    // 14 bodies and the flip count make 99.
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

// ---------------------------------------------------------------- ice

// The snow mountain's ice: the ground piece named like a level's ice piece, under "dimian",
// with the ice's physics material as the level builder gives it.
namespace {
// Call it after the constructor, whose first frame has already run on plain ground, and before the
// throttle. An ASSERT here leaves just this helper, not the calling test.
void icePiece(Ride& ride) {
    // Looked up before the second "dimian" is created, while the name still belongs to one object.
    eng::GameObject* piece = ride.scene().find("dimian");
    ASSERT_NE(piece, nullptr);
    piece->setName("dimian_bingmian_0");
    eng::GameObject& ground = ride.scene().createObject("dimian");
    piece->transform().setParent(&ground.transform());
    std::string error;
    auto ice = eng::PhysicMaterial::load(BuildScenes::ICE_MATERIAL, &error);
    ASSERT_TRUE(ice) << error;
    piece->getComponent<eng::MeshCollider>()->setSharedMaterial(ice);
}
}  // namespace

TEST(Ride, OnIceTheWheelsSpinAndTheMotorcycleGainsSpeedSlowly) {
    struct Run {
        float speed, wheelSpeed;
        bool onIceMaterial;
    };
    // Same three seconds of throttle on the same flat track, with the ground's name, parent and
    // material as the sole difference.
    auto throttle = [](bool ice) {
        Ride ride(Tracks::flat());
        if (ice) icePiece(ride);
        ride.controls().startAcc();
        ride.runFor(3.f);
        Motor* m = ride.motor();
        const float radius = m->backWheel->sphereCollider->radius();
        // Tyre surface speed is spin times radius: 40 rad/s at 0.3 m would be 12 m/s. The last
        // field also asks that iceMaterial is set, since two empty materials would compare equal.
        Run r{ride.velocity().z, std::abs(m->backWheelRigidbody->angularVelocity().x) * radius,
              m->backWheel->sphereCollider->sharedMaterial() == m->backWheel->iceMaterial && m->backWheel->iceMaterial};
        EXPECT_FALSE(GameData::isFail);
        return r;
    };
    const Run snow = throttle(false), ice = throttle(true);
    std::printf("[ measured ] 3 s of throttle: %.1f m/s on snow, %.1f m/s on ice (tyre surface %.1f m/s)\n", snow.speed,
                ice.speed, ice.wheelSpeed);
    EXPECT_FALSE(snow.onIceMaterial);
    EXPECT_TRUE(ice.onIceMaterial) << "the back wheel rides on the ice's material";
    EXPECT_LT(ice.speed, snow.speed * 0.5f) << "ice gives a fraction of the grip";
    // A wheel that rolls without slipping has a surface speed equal to the ride speed, so twice
    // that speed means real wheelspin.
    EXPECT_GT(ice.wheelSpeed, ice.speed * 2.f) << "the back wheel spins on the ice";
}

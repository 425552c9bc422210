// Lifts carrying the motorcycle: each lift template placed and given its behaviour by the level
// builder, ridden onto on the test ground, then carried by its clip and brought back.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RideFixture.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Template.h"
#include "level/BuildScenes.h"
#include "level/ConvertColider.h"
#include "objects/Lift.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/Wheel.h"

using namespace ride_test;

namespace {

constexpr float kLiftZ = 8.f;   // the lift's place along the track; the ride starts at 0

// The motorcycles from the second on lock the back wheel when braking, so they stand still on
// a deck moving along the track (the first one's back wheel rolls and the ferry slides away).
Selection lockingBrakes() {
    Selection s;
    s.motor = 1;
    return s;
}

// The level builder's object step (collider conversion, then the behaviour by object code)
// working on the ride's scene.
struct LiftRide {
    Ride ride;
    std::shared_ptr<eng::Template> tpl;
    eng::GameObject* lift = nullptr;

    LiftRide(const Profile& ground, const std::string& record, float y, float pitch) : ride(ground, lockingBrakes()) {
        eng::registerAnimComponents();
        eng::Scene& s = ride.scene();
        auto& game = s.createObject("CT_Game").addComponent<CT_Game>();
        game.controler = &ride.hub();
        game.setEnabled(false);   // the race flow is not under test
        auto& convert = s.createObject("converCollider").addComponent<ConvertColider>();
        EXPECT_TRUE(convert.loadTemplates());
        ride.hub().converCollider = &convert;
        auto& builder = s.createObject("BuildScenes").addComponent<BuildScenes>();
        builder.ct_game = &game;
        builder.loadMaterial();
        EXPECT_TRUE(builder.loadTemplates());

        const std::string base = record.substr(0, record.find('|'));
        std::string error;
        tpl = eng::TemplateLoader::load(BuildScenes::DAOJU_FOLDER + base, &error);
        EXPECT_TRUE(tpl) << error;
        if (!tpl) return;
        const glm::quat q = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
        lift = &s.instantiate(tpl->root(), {0.f, y, kLiftZ}, q);
        lift->setName(record);
        builder.extraAddPrefabMessage(*lift);
    }

    Lift* behaviour() const {
        if (Lift* l = lift->getComponent<Lift>()) return l;
        for (eng::Transform* c : lift->transform().children())
            if (Lift* l = c->gameObject().getComponent<Lift>()) return l;
        return nullptr;
    }

    // Rides on at walking pace and brakes as the front wheel passes the lift's place, which
    // starts the lift; false when it never starts.
    bool rideOn(Lift& l) {
        CT_Motor& c = ride.controls();
        const float at = l.transform().position().z;
        bool braking = false;
        return ride.runUntil(
            [&] {
                if (braking) return l.isStart;
                if (ride.motor()->frontWheelTransform->position().z > at + 0.2f) {
                    braking = true;
                    c.endAcc();
                    c.startBrake();
                } else if (ride.velocity().z < 1.5f) {
                    c.startAcc();
                } else {
                    c.endAcc();
                }
                return false;
            },
            20.f);
    }
};

struct LiftCase {
    const char* record;
    float y, pitch;     // the placement's height and turn about x: the deck top on the ground
    Profile ground;
    glm::vec3 travel;   // of the deck, to the far end of its run
    float halfLength;   // of the deck along the track
};

}  // namespace

TEST(LiftRide, EveryLiftCarriesTheMotorcycleThereAndBack) {
    // Room under the lowering cage, and a gap for the ferry to carry the motorcycle over: the
    // deck alone holds the motorcycle.
    const Profile pit{{-50.f, 0.f}, {kLiftZ - 2.4f, 0.f}, {kLiftZ - 2.39f, -8.f}, {kLiftZ + 2.39f, -8.f},
                      {kLiftZ + 2.4f, 0.f}, {300.f, 0.f}};
    const Profile gap{{-50.f, 0.f}, {kLiftZ - 1.75f, 0.f}, {kLiftZ - 1.74f, -8.f}, {kLiftZ + 7.74f, -8.f},
                      {kLiftZ + 7.75f, 0.f}, {300.f, 0.f}};
    const LiftCase cases[] = {
        {"cf-sjtc_lift", 0.f, 0.f, Tracks::flat(), {0, 6, 0}, 2.247f},         // the rising cage
        {"cf-sjtb_lift", 0.f, 0.f, pit, {0, -6, 0}, 2.247f},                   // the lowering cage
        {"cf-sjta_ferry|6", 0.29f, -90.f, gap, {0, 0, 6}, 1.69f},              // along the track
        {"cf-sjtz_raiser|3", 0.f, 0.f, Tracks::flat(), {0, 3, 0}, 2.5f},       // raised by its record
    };
    for (const LiftCase& lc : cases) {
        SCOPED_TRACE(lc.record);
        GameData::liftCount = 0;
        LiftRide r(lc.ground, lc.record, lc.y, lc.pitch);
        ASSERT_NE(r.lift, nullptr);
        Lift* l = r.behaviour();
        ASSERT_NE(l, nullptr);
        auto* deck = l->gameObject().getComponent<eng::Rigidbody>();
        ASSERT_NE(deck, nullptr);
        EXPECT_TRUE(deck->isKinematic());
        ASSERT_TRUE(r.rideOn(*l));
        ASSERT_TRUE(l->liftAnimation);
        eng::AnimationState* clip = l->liftAnimation->state(Lift::CLIPS[l->dir]);
        ASSERT_NE(clip, nullptr);

        // Carried: out with the deck, standing on it (never through it nor off its ends), and back.
        const glm::vec3 home = l->transform().position(), start = r.ride.position();
        const glm::vec3 along = glm::normalize(lc.travel);
        glm::vec3 farthest(0.f);
        const float standing = start.y - home.y;
        float carried = 0.f, offDeck = -1e9f, sink = -1e9f;
        const int frames = static_cast<int>(std::ceil(clip->length() / eng::Time::kFixedDelta));
        for (int frame = 0; frame < frames; ++frame) {
            r.ride.frame();
            const glm::vec3 d = l->transform().position(), moved = d - home;
            if (glm::length(moved) > glm::length(farthest)) {
                farthest = moved;
                carried = glm::dot(r.ride.position() - start, along);
            }
            offDeck = std::max(offDeck, std::abs(r.ride.position().z - d.z) - lc.halfLength);
            sink = std::max(sink, standing - (r.ride.position().y - d.y));
        }
        // The clips built from a record's length overshoot their far end a little.
        EXPECT_NEAR(farthest.x, lc.travel.x, 0.2f);
        EXPECT_NEAR(farthest.y, lc.travel.y, 0.2f);
        EXPECT_NEAR(farthest.z, lc.travel.z, 0.2f);
        EXPECT_NEAR(carried, glm::length(lc.travel), 0.3f);
        EXPECT_LT(offDeck, 0.f) << "the motorcycle left the deck";
        EXPECT_LT(sink, 0.3f) << "the motorcycle went through the deck";
        EXPECT_NEAR(glm::length(l->transform().position() - home), 0.f, 0.05f);
        EXPECT_FALSE(GameData::isFail);
        // Still on the deck as the clip ends, the motorcycle starts the next run before the
        // frame ends this one: one run counted, not two.
        EXPECT_TRUE(l->isStart);
        EXPECT_EQ(GameData::liftCount, 1);
    }
}

#include <cmath>

#include "MovingFixture.h"
#include "camera/SnowParticle.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/template/Template.h"
#include "level/BuildScenes.h"
#include "objects/WindSnowTrigger.h"
#include "vehicle/BaseBiker.h"
#include "vehicle/CT_Biker.h"

using namespace eng;

namespace {

// A snow level's wind zone made by the builder from its marker: a start at z 20 and an end at
// z 40, with the level's two wind effects hidden until a zone shows one.
class WindSnowTriggerTest : public MovingFixture {
protected:
    void SetUp() override {
        MovingFixture::SetUp();
        builder = &activeScene().createObject("BuildScenes").addComponent<BuildScenes>();
        builder->setEnabled(false);
        builder->ct_game = game;
        builder->baseCubeTrigger = &trigger->root();
        game->scene = builder;
        builder->negativeDirectionSnowWind = &windEffect("negativeSnowWind");
        builder->forwardDirectionSnowWind = &windEffect("forwardSnowWind");

        auto& rider = activeScene().createObject("CT_Biker").addComponent<CT_Biker>();
        rider.setEnabled(false);
        auto& biker = activeScene().createObject("biker").addComponent<BaseBiker>();
        biker.setEnabled(false);
        root = &activeScene().createObject("Bip01", &body->transform()).transform();
        root->setLocalPosition({0.f, 0.8f, 0.f});
        biker.root = root;
        rider.myBiker = &biker;
        hub->ct_biker = &rider;

        // The level's snowfall, falling around the rider.
        auto flakes = TemplateLoader::load("Scene/Particle/snowFlake");
        ASSERT_TRUE(flakes);
        GameObject& snowObject = activeScene().instantiate(flakes->root());
        snow = &snowObject.addComponent<SnowParticle>();
        snow->particle = &snowObject;
        snow->startTransform = root;
        snow->startParticle();
        builder->snowParticle = snow;
    }
    // The level's wind effect, hidden as the builder keeps it until a zone shows it.
    GameObject& windEffect(const char* name) {
        auto tpl = TemplateLoader::load(std::string("Scene/Particle/") + name);
        EXPECT_TRUE(tpl) << name;
        GameObject& go = activeScene().instantiate(tpl->root());
        go.setActive(false);
        return go;
    }
    // A wind marker with one start and one end; returns {start, end}.
    std::pair<WindSnowTrigger*, WindSnowTrigger*> zone(const char* sign) {
        GameObject& marker = activeScene().createObject("wind");
        GameObject& s = activeScene().createObject(std::string("w") + sign + "windStart", &marker.transform());
        s.transform().setPosition({0.f, 0.f, 20.f});
        GameObject& e = activeScene().createObject(std::string("w") + sign + "windEnd", &marker.transform());
        e.transform().setPosition({0.f, 0.f, 40.f});
        builder->addWind(marker);
        auto* start = s.getComponentInChildren<WindSnowTrigger>();
        auto* end = e.getComponentInChildren<WindSnowTrigger>();
        return {start, end};
    }
    // Rides at a speed along z until the body passes `z` (or the steps run out).
    void rideTo(float z, float speed) {
        for (int i = 0; i < 400 && (speed > 0.f ? body->position().z < z : body->position().z > z); ++i) {
            if (body->velocity().z * speed <= 0.f || std::abs(body->velocity().z) < 1.f) body->setVelocity({0.f, 0.f, speed});
            tick();
        }
    }

    BuildScenes* builder = nullptr;
    Transform* root = nullptr;
    SnowParticle* snow = nullptr;
};

}  // namespace

TEST_F(WindSnowTriggerTest, BuilderMakesALinkedStartAndEndFromTheMarker) {
    struct Case {
        const char* sign;
        float force;
        bool headWind;
    } cases[] = {{"-", -2.f, true}, {"+", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        auto [start, end] = zone(c.sign);
        ASSERT_TRUE(start && end);
        EXPECT_TRUE(start->isTriggerStart);
        EXPECT_FALSE(end->isTriggerStart);
        EXPECT_EQ(start->windSnowTrigger.get(), end);
        EXPECT_EQ(end->windSnowTrigger.get(), start);
        for (WindSnowTrigger* t : {start, end}) {
            EXPECT_FLOAT_EQ(t->force, c.force);
            EXPECT_EQ(t->isNegativeDirectionSnowWind, c.headWind);
            EXPECT_EQ(t->particle.get(),
                      c.headWind ? builder->negativeDirectionSnowWind.get() : builder->forwardDirectionSnowWind.get());
            EXPECT_EQ(t->ct_game.get(), game);
        }
        EXPECT_NEAR(start->transform().position().z, 20.f, 1e-4f);
        EXPECT_EQ(start->gameObject().name(), std::string("w") + c.sign + "windStart_trigger");
    }
}

TEST_F(WindSnowTriggerTest, HeadWindBlowsFromTheStartToTheEndRidingForwards) {
    auto [start, end] = zone("-");
    GameObject& effect = *builder->negativeDirectionSnowWind;
    placeMotor({0.f, 0.5f, 10.f});
    rideTo(18.f, 15.f);
    EXPECT_FALSE(start->isStart);   // short of the start
    rideTo(22.f, 15.f);             // out of it forwards
    tick();
    ASSERT_TRUE(start->isStart);
    EXPECT_TRUE(end->isStart);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_TRUE(effect.getComponent<ParticleSystem>()->isPlaying());
    EXPECT_FALSE(snow->isStart);   // the wind instead of the snowfall
    EXPECT_FALSE(snow->particle->activeSelf());
    // Ahead of the rider, blowing back at him.
    const glm::vec3 expected = root->position() + glm::vec3(0.f, 5.f, 6.f);
    EXPECT_NEAR(glm::distance(effect.transform().position(), expected), 0.f, 0.4f);
    // A push of -2 per unit of the motorcycle's mass (180) on its 150 kg body, once per step.
    const float before = body->velocity().z;
    tick();
    EXPECT_NEAR(body->velocity().z - before, -2.f * 180.f / 150.f * Time::kFixedDelta, 1e-3f);

    rideTo(42.f, 15.f);
    tick();
    EXPECT_FALSE(start->isStart);
    EXPECT_FALSE(end->isStart);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_TRUE(snow->isStart);
    EXPECT_TRUE(snow->particle->activeSelf());
    const float after = body->velocity().z;
    tick();
    EXPECT_NEAR(body->velocity().z, after, 1e-4f);   // no more wind
}

TEST_F(WindSnowTriggerTest, RidingBackwardsTurnsTheZoneTheOtherWay) {
    auto [start, end] = zone("+");
    placeMotor({0.f, 0.5f, 50.f});
    rideTo(38.f, -10.f);   // backwards out of the end: on
    tick();
    EXPECT_TRUE(start->isStart);
    // A tail wind sits behind the rider.
    const glm::vec3 expected = root->position() + glm::vec3(0.f, 5.f, -6.f);
    EXPECT_NEAR(glm::distance(builder->forwardDirectionSnowWind->transform().position(), expected), 0.f, 0.4f);
    EXPECT_FALSE(snow->isStart);
    rideTo(18.f, -10.f);   // backwards out of the start: off, and the snowfall back
    tick();
    EXPECT_FALSE(start->isStart);
    EXPECT_FALSE(builder->forwardDirectionSnowWind->activeSelf());
    EXPECT_TRUE(snow->isStart);
    // And on again when it rides forwards out of the start, the effect playing anew.
    rideTo(22.f, 10.f);
    tick();
    EXPECT_TRUE(start->isStart);
    EXPECT_TRUE(builder->forwardDirectionSnowWind->getComponent<ParticleSystem>()->isPlaying());
}

TEST_F(WindSnowTriggerTest, NoWindAfterACrashOrWithoutAPlayingEffect) {
    auto [start, end] = zone("-");
    placeMotor({0.f, 0.5f, 10.f});
    rideTo(22.f, 15.f);
    tick();
    ASSERT_TRUE(start->isStart);
    GameData::isFail = true;
    const float v = body->velocity().z;
    tick();
    EXPECT_NEAR(body->velocity().z, v, 1e-4f);   // the crash stops the push
    GameData::isFail = false;

    // An effect that does not play when shown leaves its zone off.
    start->snowEnd();
    builder->negativeDirectionSnowWind->getComponent<ParticleSystem>()->settings.playOnAwake = false;
    start->snowStart();
    EXPECT_FALSE(start->isStart);
    start->particle = nullptr;
    start->snowStart();
    EXPECT_FALSE(start->isStart);
}

/*
 * Exercises the particle effects without a race around them. The fixture builds a controller, a
 * rigidbody and an anchor point hanging from that body; each test turns a template into an effect,
 * ties it to the anchor and checks the result of starting, updating and ending it. An effect needs
 * its particle object and start transform before it is started, and later changes to the anchor or
 * the tank are picked up by an update or a fresh start. The debug switch, the screen size flag and
 * the flame values are globals shared by the tests, so they have to be put back.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/CT_Particle.h"
#include "camera/FlushFlameParticle.h"
#include "camera/GasParticle.h"
#include "camera/MotorDirtParticle.h"
#include "camera/SnowParticle.h"
#include "camera/YuParticle.h"
#include "core/AdjustData.h"
#include "core/DebugGame.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"

namespace {

class Effects : public ::testing::Test {
protected:
    // The scene manager is reset before the objects are created, since they live in its scene. The
    // asset root and the render components are set up here because the tests build their effects
    // from templates.
    void SetUp() override {
        eng::Resources::setRoot(RF_ASSET_DIR);
        eng::registerRenderComponents();
        eng::Time::resetForTests();
        eng::SceneManager::instance().resetForTests();
        DebugGame::isParticleSystemHave = true;
        GameData::isSmallScreen = false;
        particles = &eng::GameObject::create("CT_Particle").addComponent<CT_Particle>();
        bodyObject = &eng::GameObject::create("motorBody");
        body = &bodyObject->addComponent<eng::Rigidbody>();
        anchor = &eng::GameObject::create("exhaust", &bodyObject->transform()).transform();
        // Off the body's origin on purpose: when a test pitches the body, this point moves as well
        // as turns, so an effect that copied only the rotation would be caught.
        anchor->setLocalPosition({0.15f, 0.56f, -0.84f});
    }
    // Both flags outlive the fixture, so a test that changes one would otherwise pass it on to
    // whatever runs next.
    void TearDown() override {
        eng::SceneManager::instance().resetForTests();
        DebugGame::isParticleSystemHave = true;
        GameData::isSmallScreen = false;
    }
    // An effect object from its template, hidden, with its component anchored at `at`.
    template <class T> T& make(const char* path, eng::Transform& at) {
        std::string error;
        eng::GameObject* go = eng::instantiateTemplate(path, &error);
        EXPECT_NE(go, nullptr) << error;
        // Hidden before the component is added, so a test that later finds the object active knows
        // that startParticle switched it on.
        go->setActive(false);
        T& effect = go->addComponent<T>();
        // The particle object is the one carrying the component, so moving the effect's transform
        // moves the particle system too.
        effect.particle = go;
        effect.startTransform = &at;
        return effect;
    }
    // Needs a particle system on the effect's object or below it, since the result is
    // dereferenced.
    eng::ParticleSystem& system(BaseParticle& e) { return *e.particle->getComponentInChildren<eng::ParticleSystem>(true); }

    // Borrowed pointers: the scene owns the objects. SetUp fills them again for each test, and
    // they must not be used after TearDown's reset.
    CT_Particle* particles = nullptr;
    eng::GameObject* bodyObject = nullptr;
    eng::Rigidbody* body = nullptr;
    eng::Transform* anchor = nullptr;
};

// Registering renames the effect's object, hangs it under the controller, gives it a link back and
// files it under the name. The gas effect serves for all four names because only the name matters
// here.
TEST_F(Effects, RegisteredByNameUnderTheController) {
    const char* names[] = {"qiCheWeiQi", "qiCheTuijian", "backDirt", "frontDirt"};
    std::vector<BaseParticle*> made;
    for (const char* name : names) {
        BaseParticle& e = make<GasParticle>("Motor/MotorParticle/motorGas", *anchor);
        EXPECT_TRUE(particles->register_(e, name));
        EXPECT_EQ(e.gameObject().name(), name);
        EXPECT_EQ(e.transform().parent(), &particles->transform());
        EXPECT_EQ(e.ct_particle.get(), particles);
        made.push_back(&e);
    }
    EXPECT_EQ(particles->baseParticleDir.size(), 4u);
    EXPECT_EQ(particles->baseParticleDir["backDirt"].get(), made[2]);

    // A name is taken once until the reset.
    BaseParticle& extra = make<GasParticle>("Motor/MotorParticle/motorGas", *anchor);
    // A refusal leaves the earlier entry in place and does not destroy the newcomer, which is
    // registered successfully at the end of the test.
    EXPECT_FALSE(particles->register_(extra, "backDirt"));
    EXPECT_EQ(particles->baseParticleDir["backDirt"].get(), made[2]);

    // Taken before the reset because the raw pointers in made dangle afterwards, while a Ref turns
    // false once its object is gone.
    eng::Ref<eng::GameObject> first = &made[0]->gameObject();
    particles->reset();
    EXPECT_FALSE(first);   // destroyed at once
    EXPECT_TRUE(particles->baseParticleDir.empty());
    EXPECT_TRUE(particles->register_(extra, "backDirt"));
}

TEST_F(Effects, StartedAndEndedByName) {
    particles->register_(make<GasParticle>("Motor/MotorParticle/motorGas", *anchor), "qiCheWeiQi");
    BaseParticle& gas = *particles->baseParticleDir.at("qiCheWeiQi");
    // Starting moves the effect from the controller to its anchor, so it then travels with the
    // motorcycle.
    gas.startParticle();
    EXPECT_TRUE(gas.isStart);
    EXPECT_TRUE(gas.particle->activeInHierarchy());
    EXPECT_EQ(gas.transform().parent(), anchor);   // carried by the exhaust point
    EXPECT_NEAR(glm::distance(gas.transform().position(), anchor->position()), 0.f, 1e-5f);
    EXPECT_TRUE(system(gas).isPlaying());
    gas.endParticle();
    EXPECT_FALSE(gas.isStart);
    EXPECT_FALSE(gas.particle->activeSelf());
}

// With the switch off, startParticle must leave the four effects both unstarted and hidden. The
// rain starts regardless of it.
TEST_F(Effects, TheDebugSwitchStopsAllButTheRain) {
    DebugGame::isParticleSystemHave = false;
    BaseParticle* effects[] = {&make<GasParticle>("Motor/MotorParticle/motorGas", *anchor),
                               &make<FlushFlameParticle>("Motor/MotorParticle/motorFlamePush", *anchor),
                               &make<MotorDirtParticle>("Motor/MotorParticle/frontDirt", *anchor),
                               &make<SnowParticle>("Scene/Particle/snowFlake", *anchor)};
    for (BaseParticle* e : effects) {
        e->startParticle();
        EXPECT_FALSE(e->isStart) << e->typeName();
        EXPECT_FALSE(e->particle->activeSelf()) << e->typeName();
    }
    YuParticle& rain = make<YuParticle>("Scene/Particle/yu", *anchor);
    rain.startParticle();
    EXPECT_TRUE(rain.isStart);
    EXPECT_TRUE(system(rain).isPlaying());
}

// Size runs linearly from 0.2 on an empty tank to 0.5 on a full one: with a maximum of 3, a tank
// of 1.5 gives 0.2 + 0.3 * 1.5 / 3 = 0.35.
TEST_F(Effects, FlameSizeFollowsTheTank) {
    FlushFlameParticle& flame = make<FlushFlameParticle>("Motor/MotorParticle/motorFlamePush", *anchor);
    // Read before the start, while it is still the template's own rotation; the check after the
    // pitch needs it.
    const glm::quat turn = flame.transform().localRotation();   // the template points it backwards
    AdjustData::maxFlameTime = 3.f;
    flame.startParticle();
    struct Case {
        float tank, size;
    };
    for (Case c : {Case{3.f, 0.5f}, Case{1.5f, 0.35f}, Case{0.f, 0.2f}}) {
        // Changed after the start, so the size has to be worked out again in each update.
        GamingStorageData::flamePushTime = c.tank;
        flame.update();
        EXPECT_NEAR(system(flame).settings.startSize.min, c.size, 1e-6f) << c.tank;
        EXPECT_NEAR(system(flame).settings.startSize.max, c.size, 1e-6f) << c.tank;
    }
    // It stays on the exhaust as the motorcycle pitches, pointing the template's way from it.
    bodyObject->transform().setEulerAngles({30.f, 0.f, 0.f});
    flame.update();
    EXPECT_NEAR(glm::distance(flame.transform().position(), anchor->position()), 0.f, 1e-5f);
    // A dot product of 1 between unit quaternions means the same rotation.
    EXPECT_NEAR(glm::dot(flame.transform().rotation(), anchor->rotation() * turn), 1.f, 1e-5f);
    flame.endParticle();
    // TearDown does not touch this global, so the test empties the tank itself.
    GamingStorageData::flamePushTime = 0.f;
}

// Only the sign of the forward velocity counts: 10 and 0 both give 3, and -4 gives -3. Standing
// still is treated as rolling forward.
TEST_F(Effects, DirtIsThrownAwayFromTheWayTheWheelRolls) {
    MotorDirtParticle& dirt = make<MotorDirtParticle>("Motor/MotorParticle/frontDirt", *anchor);
    struct Case {
        float vz, speed;
    };
    for (Case c : {Case{10.f, 3.f}, Case{0.f, 3.f}, Case{-4.f, -3.f}}) {
        body->setVelocity({0.f, 0.f, c.vz});
        // Called again without an end in between; a repeated start must read the velocity afresh
        // and keep the system playing.
        dirt.startParticle();   // every frame the wheel drives on the ground
        EXPECT_EQ(system(dirt).settings.startSpeed.min, c.speed) << c.vz;
        EXPECT_TRUE(system(dirt).isPlaying());
    }
    EXPECT_NEAR(glm::distance(dirt.transform().position(), anchor->position() - glm::vec3(0.f, 0.25f, 0.f)), 0.f, 1e-5f);
    EXPECT_NEAR(dirt.transform().eulerAngles().y, 180.f, 1e-3f);
    bodyObject->transform().setEulerAngles({20.f, 0.f, 0.f});
    dirt.startParticle();
    // Taking the half turn about y out of the rotation leaves just the body's pitch, so the
    // remaining angle is 20 degrees.
    EXPECT_NEAR(glm::degrees(glm::angle(dirt.transform().rotation() *
                                        glm::inverse(glm::quat(glm::radians(glm::vec3(0.f, 180.f, 0.f)))))),
                20.f, 0.1f);
}

TEST_F(Effects, SmallScreensEmitLess) {
    // Set before the effects are made and started, as the lower rates are chosen by the time
    // startParticle returns.
    GameData::isSmallScreen = true;
    GasParticle& gas = make<GasParticle>("Motor/MotorParticle/motorGas", *anchor);
    MotorDirtParticle& dirt = make<MotorDirtParticle>("Motor/MotorParticle/frontDirt", *anchor);
    gas.startParticle();
    dirt.startParticle();
    EXPECT_EQ(system(gas).settings.emissionRate.min, 2.f);
    EXPECT_EQ(system(gas).settings.emissionRate.max, 5.f);
    EXPECT_EQ(system(dirt).settings.emissionRate.min, 8.f);
}

TEST_F(Effects, WeatherFollowsItsAnchor) {
    SnowParticle& snow = make<SnowParticle>("Scene/Particle/snowFlake", *anchor);
    YuParticle& rain = make<YuParticle>("Scene/Particle/yu", *anchor);
    snow.startParticle();
    rain.startParticle();
    // Moved after both starts, so only update can bring the effects along. The anchor is now at
    // (0.15, 3.56, 39.16), which puts the snow at (-4.85, 7.56, 41.16) and the rain at (4.15,
    // 6.06, 41.16).
    bodyObject->transform().setPosition({0.f, 3.f, 40.f});
    snow.update();
    rain.update();
    EXPECT_NEAR(glm::distance(snow.transform().position(), anchor->position() + glm::vec3(-5.f, 4.f, 2.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(rain.transform().position(), anchor->position() + glm::vec3(4.f, 2.5f, 2.f)), 0.f, 1e-4f);
    // At the goal the snow moves over to the camera.
    eng::Transform& camera = eng::GameObject::create("camera").transform();
    camera.setPosition({14.f, 4.f, 60.f});
    // Anchor and offset are swapped while the snow is running, and the next update uses both: (14,
    // 4, 60) + (-5, 1, -2) = (9, 5, 58).
    snow.startTransform = &camera;
    snow.position = {-5.f, 1.f, -2.f};
    snow.update();
    EXPECT_NEAR(glm::distance(snow.transform().position(), glm::vec3(9.f, 5.f, 58.f)), 0.f, 1e-4f);
    snow.endParticle();
    EXPECT_FALSE(snow.isStart);
    // An update after the end must not show the object again.
    snow.update();   // ended: stays put
    EXPECT_FALSE(snow.particle->activeSelf());
}

}  // namespace

/*
 * Steps particle systems by hand and checks how many particles they hold, where these are and when
 * they die. Most tests take a stopped system from the fixture, start it with `play` for continuous
 * emission or `emit` for an exact number, advance it in fixed steps and read the particles back.
 * Long lifetimes keep deaths out of tests that count births or follow individual particles.
 * Whether frames are drawn is a setting made on a renderer, yet it affects systems that were never
 * handed that renderer.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

using eng::ParticleSystem;

class Particles : public ::testing::Test {
protected:
    // Stopping first keeps the system from running on its default settings. Each call adds another
    // object to the scene, which owns the returned system.
    ParticleSystem& system(eng::ParticleSettings s) {
        auto& go = scene_.createObject("emitter");
        auto& ps = go.addComponent<ParticleSystem>();   // plays on awake by default
        ps.stop();
        ps.settings = s;
        return ps;
    }
    // Runs `seconds` in 50 Hz steps.
    static void run(ParticleSystem& ps, float seconds) {
        // Rounding guards the step count against float division: 0.48 / 0.02 may land just under
        // 24, and truncating would then lose a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) ps.simulate(0.02f);
    }
    eng::Scene scene_{"particles"};
};

TEST_F(Particles, EmitsAtItsRate) {
    // The rates cover both sides of one particle per step: 3 a second is 0.06 per step, so
    // fractions must carry over, while 500 a second is 10 per step.
    struct Case {
        float rate, seconds;
    } cases[] = {{20.f, 1.f}, {35.f, 2.f}, {3.f, 1.f}, {500.f, 0.5f}};
    for (const Case& c : cases) {
        eng::ParticleSettings s;
        s.emissionRate = c.rate;
        s.startLifetime = 100.f;
        auto& ps = system(s);
        ps.play();
        run(ps, c.seconds);
        EXPECT_NEAR(ps.particleCount(), c.rate * c.seconds, 1.0) << c.rate;
    }
}

TEST_F(Particles, RandomRateStaysWithinItsRange) {
    eng::ParticleSettings s;
    s.emissionRate = {35.f, 45.f};
    s.startLifetime = 100.f;
    auto& ps = system(s);
    ps.play();
    run(ps, 10.f);
    // Ten seconds at 35 to 45 a second give 350 to 450 particles, with one to spare at either end
    // for the fraction not yet emitted.
    EXPECT_GE(ps.particleCount(), 349);
    EXPECT_LE(ps.particleCount(), 451);
}

// At rate 100 and lifetime 0.5 s the count settles at 50, and nobody outlives 0.5 s.
TEST_F(Particles, ParticlesDieAtTheirLifetime) {
    eng::ParticleSettings s;
    s.emissionRate = 100.f;
    s.startLifetime = 0.5f;
    auto& ps = system(s);
    ps.play();
    run(ps, 3.f);
    EXPECT_NEAR(ps.particleCount(), 50, 2);
    for (const auto& p : ps.particles()) EXPECT_LT(p.age, 0.5f);

    // Stopping ends emission and `isPlaying` at once but leaves living particles alone. The
    // youngest are about 0 s old here, so some survive the next 0.48 s and none the 0.52 s in
    // total.
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    run(ps, 0.48f);
    EXPECT_GT(ps.particleCount(), 0);   // living ones live out their lives
    run(ps, 0.04f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, OneShotPlaysUntilItsLastParticleDies) {
    eng::ParticleSettings s;
    s.looping = false;
    s.duration = 1.f;
    s.emissionRate = 30.f;
    s.startLifetime = 2.f;
    auto& ps = system(s);
    ps.play();
    // After 1.5 s the one-second emission is over with 30 × 1 born, and none has reached its 2 s
    // lifetime. The last one, born near 1 s, dies near 3 s, before the 3.1 s reached by the second
    // run.
    run(ps, 1.5f);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    run(ps, 1.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

// With no frame ever drawn a looping system keeps no particles yet plays and stops as asked;
// a one-shot system still ends on the very step its last particle dies.
TEST_F(Particles, NothingDrawnKeepsNoLoopingParticlesButEndsOneShotsOnTime) {
    // Counts the steps until a one-shot system ends by itself. Its last possible death is near 0.5
    // + 1.5 = 2 s, or about 100 steps, so the limit of 1000 only stops a system that never ends.
    auto oneShotEnd = [&] {
        eng::ParticleSettings s;
        s.looping = false;
        s.duration = 0.5f;
        s.emissionRate = 40.f;
        s.startLifetime = {0.5f, 1.5f};
        auto& ps = system(s);
        ps.play();
        int steps = 0;
        while (ps.isPlaying() && steps < 1000) {
            ps.simulate(0.02f);
            ++steps;
        }
        return steps;
    };
    // The reference run has to come before drawing is switched off. Lifetimes are random, so
    // comparing exact step counts relies on both systems drawing the same values.
    const int drawnEnd = oneShotEnd();
    eng::NullRenderer headless;
    headless.setDrawsFrames(false);
    EXPECT_EQ(oneShotEnd(), drawnEnd);

    eng::ParticleSettings s;
    s.emissionRate = 50.f;
    auto& loop = system(s);
    loop.play();
    run(loop, 1.f);
    // Even an explicit burst leaves nothing behind in a looping system while no frames are drawn.
    loop.emit(5);
    EXPECT_EQ(loop.particleCount(), 0);
    EXPECT_TRUE(loop.isPlaying());
    loop.stop();
    EXPECT_FALSE(loop.isPlaying());
    // With drawing back on, the same system fills up as usual: 50 a second for one second.
    headless.setDrawsFrames(true);
    loop.play();
    run(loop, 1.f);
    EXPECT_NEAR(loop.particleCount(), 50, 1);
}

TEST_F(Particles, EmitWorksWhenStoppedAndRespectsTheCap) {
    eng::ParticleSettings s;
    s.maxParticles = 10;
    s.startLifetime = 1.f;
    auto& ps = system(s);
    EXPECT_FALSE(ps.isPlaying());
    ps.emit(4);
    EXPECT_EQ(ps.particleCount(), 4);
    // 4 + 20 would make 24, so the burst is cut to the six places left under the cap of 10.
    ps.emit(20);
    EXPECT_EQ(ps.particleCount(), 10);
    run(ps, 0.5f);
    EXPECT_EQ(ps.particleCount(), 10);   // not playing: nothing new
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeStartsWithTheObject) {
    auto& go = scene_.createObject("smoke");
    // The component is added directly, because the fixture's `system` helper would stop it.
    EXPECT_TRUE(go.addComponent<ParticleSystem>().isPlaying());
}

// After t seconds a particle has moved by v t + a t² / 2, with the emitter's local velocity
// turned by its rotation.
TEST_F(Particles, VelocityAndForceMoveParticles) {
    eng::ParticleSettings s;
    s.localVelocity = {0, 0, 2.5f};
    s.force = {0, 0.2f, 0};
    s.startLifetime = 10.f;
    auto& ps = system(s);
    ps.transform().setPosition({1, 2, 3});
    ps.transform().setEulerAngles({0, 90, 0});   // forward becomes +x
    // Emission comes after the placement, since a particle takes its starting point and direction
    // from the emitter at birth.
    ps.emit(1);
    run(ps, 2.f);
    const auto& p = ps.particles().at(0);
    EXPECT_NEAR(p.position.x, 1.f + 2.5f * 2.f, 1e-3f);
    // The expected height is 2 + 0.5 × 0.2 × 4 = 2.4. The tolerance is wider than for x because
    // motion summed in 0.02 s steps can differ from the exact curve by about 0.2 × 2 × 0.02 / 2 =
    // 0.004.
    EXPECT_NEAR(p.position.y, 2.f + 0.5f * 0.2f * 4.f, 2e-2f);
    EXPECT_NEAR(p.position.z, 3.f, 1e-3f);
}

TEST_F(Particles, RandomVelocityAndForceStayWithinTheirBounds) {
    eng::ParticleSettings s;
    s.randomVelocity = {0.4f, 0.4f, 0.f};
    s.randomForce = {0, 0.1f, 0};
    s.startLifetime = 10.f;
    auto& ps = system(s);
    ps.emit(200);
    float spread = 0.f;
    for (const auto& p : ps.particles()) {
        EXPECT_LE(std::abs(p.velocity.x), 0.4f);
        EXPECT_LE(std::abs(p.velocity.y), 0.4f);
        EXPECT_EQ(p.velocity.z, 0.f);
        spread = std::max(spread, std::abs(p.velocity.x));
    }
    EXPECT_GT(spread, 0.3f);   // really random, not zero
    // Starting velocities are kept by index, which works only while no particle is born or dies:
    // the system is stopped and lifetimes are 10 s. A force of at most 0.1 over 1 s can then
    // change the speed by at most 0.1.
    std::vector<float> vy;
    for (const auto& p : ps.particles()) vy.push_back(p.velocity.y);
    run(ps, 1.f);
    for (size_t i = 0; i < vy.size(); ++i) EXPECT_LE(std::abs(ps.particles()[i].velocity.y - vy[i]), 0.1f + 1e-4f);
}

TEST_F(Particles, WorldParticlesStayBehindAMovingEmitterLocalOnesFollowIt) {
    for (auto space : {eng::ParticleSpace::World, eng::ParticleSpace::Local}) {
        eng::ParticleSettings s;
        s.space = space;
        s.startLifetime = 10.f;
        auto& ps = system(s);
        ps.emit(1);
        // The emitter moves only after the birth at the origin, so the particle ends up at z = 0
        // in world space but is carried to z = 10 in local space.
        ps.transform().setPosition({0, 0, 10});
        glm::vec3 world = glm::vec3(ps.simulationToWorld() * glm::vec4(ps.particles()[0].position, 1.f));
        EXPECT_FLOAT_EQ(world.z, space == eng::ParticleSpace::World ? 0.f : 10.f);
    }
}

TEST_F(Particles, ColourFollowsItsGradientOverLife) {
    eng::ParticleSettings s;
    s.startLifetime = 1.f;
    s.colorOverLifetime.keys = {{0.f, {1, 1, 1, 1}}, {1.f, {1, 0, 0, 0}}};
    auto& ps = system(s);
    ps.emit(1);
    run(ps, 0.5f);
    // Half-way between the keys, green and alpha have both fallen from 1 to 0.5, while red is 1 at
    // either end.
    glm::vec4 c = ps.colorOf(ps.particles()[0]);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(c.r, 1.f);
}

// The flame of a fire bucket comes off the bucket's mesh: every particle starts on a face of
// the object's own box.
TEST_F(Particles, MeshEmitterStartsParticlesOnTheObjectsMesh) {
    auto& go = scene_.createObject("bucket");
    go.addComponent<eng::MeshRenderer>().setSharedMesh(eng::MeshBuilder::box({2, 4, 6}));
    auto& ps = go.addComponent<ParticleSystem>();
    ps.settings.shape = eng::EmitterShape::MeshSurface;
    // Local space keeps positions in the box's own coordinates, so they can be compared with its
    // half-extents.
    ps.settings.space = eng::ParticleSpace::Local;
    ps.settings.startLifetime = 1.f;
    ps.emit(300);
    for (const auto& p : ps.particles()) {
        // Dividing by the half-extents turns the box into a unit cube, where a point on a face has
        // a largest component of 1: (1, 0.5, -2) becomes (1, 0.25, 0.67).
        glm::vec3 r = glm::abs(p.position) / glm::vec3(1, 2, 3);
        EXPECT_NEAR(std::max({r.x, r.y, r.z}), 1.f, 1e-4f);
        EXPECT_LE(std::max({r.x, r.y, r.z}), 1.f + 1e-4f);
    }
}

TEST_F(Particles, ShapesPlaceParticlesInsideThem) {
    struct Case {
        eng::EmitterShape shape;
        float maxDistance;
    } cases[] = {{eng::EmitterShape::Point, 0.f}, {eng::EmitterShape::Sphere, 1.5f}, {eng::EmitterShape::Cone, 1.5f}};
    for (const Case& c : cases) {
        eng::ParticleSettings s;
        s.shape = c.shape;
        s.radius = 1.5f;
        s.startSpeed = 1.f;
        auto& ps = system(s);
        // Nothing is simulated afterwards, so positions and velocities are those at birth, around
        // an emitter at the origin.
        ps.emit(100);
        for (const auto& p : ps.particles()) {
            EXPECT_LE(glm::length(p.position), c.maxDistance + 1e-4f);
            EXPECT_NEAR(glm::length(p.velocity), 1.f, 1e-4f);
            if (c.shape == eng::EmitterShape::Cone) {
                // The direction must lie within 25 degrees of +z. At unit speed that means a z
                // component of at least cos 25° ≈ 0.906; no angle is set here, so the check relies
                // on the default.
                EXPECT_GT(p.velocity.z, std::cos(glm::radians(25.f)) - 1e-4f);
            }
        }
    }
}

}  // namespace

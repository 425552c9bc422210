/*
 * Checks physics materials in three stages: how two materials combine, what the combined values do
 * to moving bodies, and how materials are read from files. The simulated tests slide a crate or
 * drop a ball and compare the motion with simple formulas. The file tests point the resource root
 * at a temporary folder, write small JSON files there, and look at the loaded values or the error
 * text. Simulation helpers destroy their bodies before returning, so they can be called repeatedly
 * in one scene.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"
#include "engine/resources/Resources.h"

using namespace physics_test;
namespace fs = std::filesystem;

namespace {

using C = PhysicMaterialCombine;

// Each call makes a separate material, so editing one cannot change another. Bounce defaults to 0,
// which keeps it out of the friction tests.
std::shared_ptr<PhysicMaterial> material(float dynamicFriction, float staticFriction, C combine, float bounce = 0.f,
                                         C bounceCombine = C::Average) {
    auto m = std::make_shared<PhysicMaterial>();
    m->dynamicFriction = dynamicFriction;
    m->staticFriction = staticFriction;
    m->frictionCombine = combine;
    m->bounciness = bounce;
    m->bounceCombine = bounceCombine;
    return m;
}

TEST(PhysicMaterialCombine, TheLaterModeOfTheTwoDecides) {
    struct Case {
        C a, b;
        float expected;   // for values 0.2 and 0.6
    };
    // The cases together show the ranking Average, Minimum, Multiply, Maximum, where the later
    // mode wins whichever side it is on. Average with Multiply gives 0.2 * 0.6 = 0.12, while
    // Multiply with Maximum gives 0.6.
    const Case cases[] = {
        {C::Average, C::Average, 0.4f},   {C::Average, C::Minimum, 0.2f},  {C::Minimum, C::Average, 0.2f},
        {C::Minimum, C::Multiply, 0.12f}, {C::Multiply, C::Average, 0.12f}, {C::Maximum, C::Minimum, 0.6f},
        {C::Multiply, C::Maximum, 0.6f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PhysicMaterial::combine(0.2f, 0.6f, c.a, c.b), c.expected, 1e-6f)
            << static_cast<int>(c.a) << " " << static_cast<int>(c.b);
}

struct MaterialTest : PhysicsFixture {
    // A crate sliding at 5 m/s over the ground: how fast it slows.
    float deceleration(std::shared_ptr<PhysicMaterial> crateMat, std::shared_ptr<PhysicMaterial> groundMat) {
        GameObject& ground = staticBox();
        ground.getComponent<BoxCollider>()->setSharedMaterial(groundMat);
        Rigidbody& crate = boxBody("crate", {0, 0.5f, 0});
        crate.gameObject().getComponent<BoxCollider>()->setSharedMaterial(crateMat);
        // Friction acts at the bottom face and could tip the crate, so rotation is frozen and only
        // sliding is left.
        crate.setConstraints(RigidbodyConstraints::FreezeRotation);
        // Lets the contact with the ground settle before the crate is set moving.
        steps(5);
        crate.setVelocity({5, 0, 0});
        // One step passes before the first reading, so the step right after the velocity is set
        // stays out of the measurement.
        world.step();
        float v0 = crate.velocity().x;
        steps(20);
        // Average slowing over twenty steps. It equals mu * g only while the crate is still
        // sliding at the end, so the starting speed must be high enough for the largest mu.
        float a = (v0 - crate.velocity().x) / (20 * kDt);
        // Both objects go, as the next case makes its own ground and crate in the same places.
        scene.destroyImmediate(crate.gameObject());
        scene.destroyImmediate(ground);
        return a;
    }
};

TEST_F(MaterialTest, SlidingFrictionFollowsTheCombinedDynamicFriction) {
    struct Case {
        float crate, ground;
        C crateMode, groundMode;
        float mu;
    };
    const Case cases[] = {
        {0.2f, 0.6f, C::Average, C::Average, 0.4f},
        {0.2f, 0.6f, C::Multiply, C::Average, 0.12f},
        {0.2f, 0.6f, C::Average, C::Maximum, 0.6f},
        {0.2f, 0.6f, C::Minimum, C::Average, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mu);
        // Static friction set apart, to see that sliding uses the dynamic one.
        float a = deceleration(material(c.crate, 1.f, c.crateMode), material(c.ground, 1.f, c.groundMode));
        // The mass cancels out: mu 0.4 means 3.92 m/s² whatever the crate weighs. The tolerance is
        // 0.03 in terms of mu, far less than the gaps between the cases.
        EXPECT_NEAR(a, c.mu * 9.81f, 0.03f * 9.81f);
    }
}

TEST_F(MaterialTest, RestingBodyHoldsByStaticFrictionAndEditsApplyAtOnce) {
    // Crate and ground use the same instance, and averaging equal values changes nothing: the pair
    // has static 0.8 and dynamic 0.2.
    auto shared = material(0.2f, 0.8f, C::Average);
    staticBox().getComponent<BoxCollider>()->setSharedMaterial(shared);
    Rigidbody& crate = boxBody("crate", {0, 0.5f, 0});
    crate.gameObject().getComponent<BoxCollider>()->setSharedMaterial(shared);
    crate.setConstraints(RigidbodyConstraints::FreezeRotation);
    steps(10);
    const float x0 = crate.transform().position().x;
    for (int i = 0; i < 50; ++i) {
        // On the 1 kg crate this is 4.9 N, below the 0.8 * 9.81 = 7.8 N that static friction can
        // hold.
        crate.addForce({0.5f * 9.81f, 0, 0});
        world.step();
    }
    EXPECT_NEAR(crate.transform().position().x, x0, 0.01f);   // held: 0.5 is below static 0.8

    // The wheel's way of gripping less: edit the shared material in place.
    shared->staticFriction = 0.3f;
    // The push of 0.5 g now exceeds the static 0.3, so the crate breaks loose, though nobody told
    // the colliders of the edit. The expected speed counts 24 of these 25 steps, and the tolerance
    // covers a step either way.
    for (int i = 0; i < 25; ++i) {
        crate.addForce({0.5f * 9.81f, 0, 0});
        world.step();
    }
    // Sliding now, against the dynamic friction: (0.5 − 0.2) g.
    EXPECT_NEAR(crate.velocity().x, 0.3f * 9.81f * 24 * kDt, 0.15f);
}

TEST_F(MaterialTest, BouncinessCombinesToo) {
    // Drops a ball and returns the highest point its centre reaches after landing. The ground has
    // bounce 0 and mode Average, so the ball's mode decides the outcome.
    auto peakAfterImpact = [&](float bounce, C mode) {
        staticBox().getComponent<BoxCollider>()->setSharedMaterial(material(0.5f, 0.5f, C::Average, 0.f));
        Rigidbody& ball = sphereBody("ball", {0, 3.5f, 0});
        ball.gameObject().getComponent<SphereCollider>()->setSharedMaterial(material(0.5f, 0.5f, C::Average, bounce, mode));
        float peak = 0.f;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            world.step();
            float y = ball.transform().position().y;
            // The height test is needed because the ball is also not falling at its release at
            // 3.5. Without it the drop height could be taken for the peak.
            if (!landed && ball.velocity().y >= 0.f && y < 1.f) landed = true;
            if (landed) peak = std::max(peak, y);
        }
        scene.destroyImmediate(ball.gameObject());
        scene.destroyImmediate(*scene.find("ground"));
        return peak;
    };
    EXPECT_GT(peakAfterImpact(1.f, C::Maximum), 3.f);     // max(1, 0): bounces back up
    EXPECT_LT(peakAfterImpact(1.f, C::Average), 1.6f);    // (1 + 0) / 2: a lower bounce
    // The centre falls 3 m, from 3.5 to 0.5. Half the speed gives back a quarter of the height,
    // 0.75 m, so the peak is near 1.25, between the two bounds.
    EXPECT_GT(peakAfterImpact(1.f, C::Average), 1.f);
    EXPECT_LT(peakAfterImpact(1.f, C::Minimum), 0.55f);   // min(1, 0): no bounce
}

struct MaterialFiles : ::testing::Test {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() / ("rf_physmat_" + std::to_string(::getpid()));
    MaterialFiles() {
        fs::create_directories(root / "Scene/Physics");
        Resources::setRoot(root);
        // Materials are cached, so anything loaded earlier is dropped before this root is used.
        Resources::clearCache();
    }
    ~MaterialFiles() override {
        Resources::clearCache();
        fs::remove_all(root);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a load follows.
        std::ofstream(root / "Scene/Physics" / (name + ".physmat.json")) << text;
    }
};

TEST_F(MaterialFiles, LoadsASharedMaterial) {
    write("MotorNormal", R"({ "dynamicFriction": 0.9, "staticFriction": 10, "bounciness": 0.1,
                             "frictionCombine": "Maximum", "bounceCombine": "Minimum" })");
    std::string error;
    auto m = PhysicMaterial::load("Scene/Physics/MotorNormal", &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->dynamicFriction, 0.9f);
    EXPECT_EQ(m->staticFriction, 10.f);
    EXPECT_EQ(m->bounciness, 0.1f);
    EXPECT_EQ(m->frictionCombine, C::Maximum);
    EXPECT_EQ(m->bounceCombine, C::Minimum);
    // Comparing shared pointers compares addresses, so this asks for the same object and not
    // merely equal values.
    EXPECT_EQ(PhysicMaterial::load("Scene/Physics/MotorNormal"), m);   // one instance for everyone
}

TEST_F(MaterialFiles, BadFilesAreRefusedWithTheFileAndTheFault) {
    struct Case {
        const char* name;
        const char* text;   // nullptr: no file
        // A fragment the error must contain, so the rest of the wording is free to change.
        const char* says;
    };
    const Case cases[] = {
        {"missing", nullptr, "missing.physmat.json"},
        {"broken", "{ \"bounciness\": 0.1,\n  oops }", "line 2"},
        {"typo", R"({ "staticFriciton": 1 })", "\"staticFriciton\": unknown field"},
        {"mode", R"({ "frictionCombine": "Sum" })", "expected one of Average, Minimum, Multiply, Maximum"},
        {"negative", R"({ "dynamicFriction": -1 })", "must not be negative"},
        {"wild", R"({ "bounciness": 2 })", "at most 1"},
        {"text", R"({ "staticFriction": "high" })", "expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) write(c.name, c.text);
        // A new string for each case, so a message left by the previous one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(PhysicMaterial::load(std::string("Scene/Physics/") + c.name, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A file that exists but is refused must be named beside its fault. The missing file needs
        // no second check, since its expected fragment is already the file name.
        if (c.text) {
            EXPECT_NE(error.find(std::string(c.name) + ".physmat.json"), std::string::npos) << error;
        }
    }
}

}  // namespace

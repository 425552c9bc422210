// The same scene and inputs give bit-identical states.
#include <cstring>

#include "PhysicsFixture.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"

using namespace physics_test;

namespace {

// FNV-1a over the bits of every body's pose and velocities.
struct StateHash {
    // Running value: each add() continues from it, so the order in which values are fed in matters
    // as well.
    uint64_t h = 1469598103934665603ull;
    void add(const float* f, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            uint32_t bits;
            // Copying the bits keeps the comparison exact: even 0 and -0, which compare equal as
            // floats, hash differently.
            std::memcpy(&bits, &f[i], sizeof bits);
            // Bytes are taken from the lowest up by shifting, so the result does not depend on how
            // the machine stores them.
            for (int b = 0; b < 4; ++b) h = (h ^ ((bits >> (8 * b)) & 0xffu)) * 1099511628211ull;
        }
    }
    void add(const glm::vec3& v) { add(&v.x, 3); }
    void add(const glm::quat& q) {
        // Naming the components fixes their order, whatever the storage order inside glm::quat.
        const float f[4] = {q.x, q.y, q.z, q.w};
        add(f, 4);
    }
};

// A bumpy mesh, a chain on hinges, a sprung slider and loose bodies tumbling over each other,
// pushed by per-step forces; returns the hash after `n` steps.
uint64_t run(int n, float push) {
    // Scene and world are made anew for each run, so no state is carried from one to the next
    // through them.
    Scene scene("determinism");
    PhysicsWorld world;
    PhysicsWorld::setCurrent(&world);
    std::vector<Rigidbody*> bodies;
    {
        std::vector<glm::vec3> v;
        std::vector<uint32_t> idx;
        // 20 cells a side need 21 vertices a side, 441 in all, spanning -10 to 10 with heights
        // within 0.3 of zero.
        const int cells = 20;
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x)
                v.emplace_back(x - cells / 2.f, 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.5f), z - cells / 2.f);
        for (uint32_t z = 0; z < cells; ++z)
            for (uint32_t x = 0; x < cells; ++x) {
                // Two triangles per cell. For the first cell a is 0, giving 0, 21, 1 and 1, 21,
                // 22; both wind so that their normals point up.
                uint32_t a = z * (cells + 1) + x;
                idx.insert(idx.end(), {a, a + cells + 1, a + 1, a + 1, a + cells + 1, a + cells + 2});
            }
        scene.createObject("ground").addComponent<MeshCollider>().setTriangles(v, idx);
    }
    auto body = [&](const char* name, glm::vec3 p, bool sphere) -> Rigidbody& {
        GameObject& go = scene.createObject(name);
        go.transform().setPosition(p);
        if (sphere)
            go.addComponent<SphereCollider>().setRadius(0.3f);
        else
            go.addComponent<BoxCollider>().setSize({0.5f, 0.4f, 0.7f});
        Rigidbody& rb = go.addComponent<Rigidbody>();
        // Creation order matters: entries 0 to 7 are the loose bodies, which the push loop below
        // relies on.
        bodies.push_back(&rb);
        return rb;
    };
    // Two rows of four, spheres and boxes in turn, each 0.5 higher than the last. Body 5 is a box
    // at (-0.4, 4.5, 0.6).
    for (int i = 0; i < 8; ++i) body("loose", {(i % 4) * 0.6f - 1.f, 2.f + i * 0.5f, (i / 4) * 0.6f}, i % 2 == 0);
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
        Rigidbody& link = body("link", {4.f, 3.f, i * 0.8f}, false);
        auto& h = link.gameObject().addComponent<HingeJoint>();
        // Links are 0.8 apart, so -0.4 puts the hinge midway to the previous one. The first link
        // has no connected body and hangs from the world.
        h.anchor = {0, 0, -0.4f};
        h.connectedBody = previous;
        previous = &link;
    }
    Rigidbody& weight = body("weight", {-4.f, 2.f, 0.f}, true);
    auto& slider = weight.gameObject().addComponent<ConfigurableJoint>();
    slider.xMotion = slider.zMotion = ConfigurableJointMotion::Locked;
    slider.yMotion = ConfigurableJointMotion::Limited;
    slider.linearLimitSpring = {300.f, 10.f};

    StateHash hash;
    for (int s = 0; s < n; ++s) {
        // The pushes go round the eight loose bodies, one per step.
        bodies[static_cast<size_t>(s % 8)]->addForce({push, 0, 1.f}, ForceMode::Impulse);
        world.step();
    }
    for (Rigidbody* rb : bodies) {
        hash.add(rb->position());
        hash.add(rb->rotation());
        hash.add(rb->velocity());
        hash.add(rb->angularVelocity());
    }
    // The world is a local, so it must stop being the current one before it goes out of scope.
    PhysicsWorld::setCurrent(nullptr);
    return hash.h;
}

TEST(PhysicsDeterminism, IdenticalRunsGiveIdenticalStates) {
    uint64_t first = run(300, 0.5f);
    // The comparison is exact, since a tolerance would hide small drift between runs.
    EXPECT_EQ(run(300, 0.5f), first);
    // The hash does see the state: a slightly different push changes it.
    EXPECT_NE(run(300, 0.5001f), first);
}

}  // namespace

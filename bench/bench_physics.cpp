// Cost of one physics step for a stand-in of a race: two motorcycles of seven jointed bodies
// each (frame, swing arm, fork, two wheels, two rider masses: 12 joints) riding a bumpy
// 5,000-triangle ground among 16 loose obstacles — 30 dynamic bodies in all.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace eng;

// Builds a strip of ground, two motorcycles and loose obstacles in a local scene, lets them
// settle, then times single world steps while torque on the back wheels keeps the machines moving.
// Bodies come from body(), which gives them this constraint mask: they may move in y and z and
// turn about x, so the ride stays in one vertical plane. Joints other than the swing arm's hinge
// come from joint(), fully locked until the caller frees an axis.
constexpr unsigned kPlane = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                            RigidbodyConstraints::FreezeRotationZ;

// 10 × 250 cells of 1 × 2 m along z: 5,000 triangles.
void ground(Scene& scene) {
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    const uint32_t nx = 10, nz = 250;
    // Both loops include their end, giving 11 x 251 vertices for 10 x 250 cells, with x from -5 to
    // 5 and z from -250 to 250.
    for (uint32_t z = 0; z <= nz; ++z)
        for (uint32_t x = 0; x <= nx; ++x)
            v.emplace_back(float(x) - nx / 2.f, 0.25f * std::sin(z * 0.35f), 2.f * z - float(nz));
    for (uint32_t z = 0; z < nz; ++z)
        for (uint32_t x = 0; x < nx; ++x) {
            uint32_t a = z * (nx + 1) + x;
            // Two triangles a cell, both wound so that their normals point up. With rows of 11
            // vertices, the cell x = 0, z = 1 has a = 11 and gives 11, 22, 12 and 12, 22, 23.
            idx.insert(idx.end(), {a, a + nx + 1, a + 1, a + 1, a + nx + 1, a + nx + 2});
        }
    scene.createObject("dimian").addComponent<MeshCollider>().setTriangles(v, idx);
}

// With wheel set the shape is a sphere of fixed radius and size is ignored; round obstacles take
// this path too.
Rigidbody& body(Scene& scene, const char* name, glm::vec3 p, float mass, bool wheel, glm::vec3 size = glm::vec3(0.3f)) {
    GameObject& go = scene.createObject(name);
    go.transform().setPosition(p);
    if (wheel)
        go.addComponent<SphereCollider>().setRadius(0.33f);
    else
        go.addComponent<BoxCollider>().setSize(size);
    Rigidbody& rb = go.addComponent<Rigidbody>();
    rb.setMass(mass);
    rb.setConstraints(kPlane);
    rb.setInterpolation(RigidbodyInterpolation::Interpolate);
    if (wheel) {
        rb.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
        rb.setMaxAngularVelocity(60.f);
    }
    return rb;
}

ConfigurableJoint& joint(Rigidbody& rb, Rigidbody& to) {
    auto& j = rb.gameObject().addComponent<ConfigurableJoint>();
    j.connectedBody = &to;
    j.xMotion = j.yMotion = j.zMotion = ConfigurableJointMotion::Locked;
    j.angularXMotion = j.angularYMotion = j.angularZMotion = ConfigurableJointMotion::Locked;
    return j;
}

// Returns the back wheel, which the benchmark drives.
Rigidbody& motorcycle(Scene& scene, float z) {
    Rigidbody& frame = body(scene, "motorBody", {0, 1.1f, z}, 120.f, false, {0.3f, 0.4f, 1.2f});
    frame.setInertiaTensor({1, 1, 10});
    Rigidbody& arm = body(scene, "motorSupport", {0, 0.6f, z - 0.45f}, 10.f, false, {0.15f, 0.1f, 0.6f});
    auto& hinge = arm.gameObject().addComponent<HingeJoint>();
    hinge.connectedBody = &frame;
    // Half of the arm's 0.6 m length ahead of its centre, so the arm swings about its front end.
    hinge.anchor = {0, 0, 0.3f};
    hinge.useSpring = true;
    hinge.spring = {3000.f, 0.f, 0.f};
    hinge.useLimits = true;
    hinge.limits = {-10.f, 10.f, 0.f};
    Rigidbody& fork = body(scene, "frontFork", {0, 0.7f, z + 0.7f}, 10.f, false, {0.15f, 0.5f, 0.15f});
    auto& slide = joint(fork, frame);
    slide.yMotion = ConfigurableJointMotion::Limited;
    slide.linearLimitSpring = {8000.f, 300.f};
    Rigidbody& back = body(scene, "backWheel", {0, 0.33f, z - 0.75f}, 15.f, true);
    joint(back, arm).angularXMotion = ConfigurableJointMotion::Free;
    Rigidbody& front = body(scene, "frontWheel", {0, 0.33f, z + 0.75f}, 15.f, true);
    joint(front, fork).angularXMotion = ConfigurableJointMotion::Free;
    for (const char* name : {"hipsY", "hipsZ"}) {
        Rigidbody& hips = body(scene, name, {0, 1.5f, z}, 20.f, false, {0.2f, 0.2f, 0.2f});
        auto& j = joint(hips, frame);
        (name[4] == 'Y' ? j.yMotion : j.zMotion) = ConfigurableJointMotion::Limited;
        j.linearLimitSpring = {4000.f, 200.f};
    }
    return back;
}

void BM_PhysicsStep30Bodies12Joints5000Triangles(benchmark::State& state) {
    Scene scene("bench");
    PhysicsWorld world;
    PhysicsWorld::setCurrent(&world);
    ground(scene);
    Rigidbody* wheels[2] = {&motorcycle(scene, -100.f), &motorcycle(scene, -60.f)};
    // Even numbers are spheres and odd ones boxes, 10 m apart from z = -90 to 60.
    for (int i = 0; i < 16; ++i)
        body(scene, i % 2 ? "crate" : "drum", {0, 0.5f, -90.f + 10.f * i}, 20.f, i % 2 == 0, glm::vec3(0.6f));
    for (int i = 0; i < 100; ++i) world.step();   // settled

    int n = 0;
    for (auto _ : state) {
        // Ride up and down the strip.
        for (Rigidbody* w : wheels) {
            // The direction flips every 2,000 steps: forward for n = 0 to 1999, back for 2000 to
            // 3999. Torque is left out beyond 240 m, the last 10 m of the strip.
            float z = w->position().z, dir = (n / 2000) % 2 ? -1.f : 1.f;
            if (std::abs(z) < 240.f) w->addTorque({dir * 400.f, 0, 0});
        }
        world.step();
        ++n;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Locals die in reverse order, the world before the scene, so the pointer is cleared while the
    // world still exists.
    PhysicsWorld::setCurrent(nullptr);
}
BENCHMARK(BM_PhysicsStep30Bodies12Joints5000Triangles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

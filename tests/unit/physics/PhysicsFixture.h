// A scene with its own physics world, and builders for the bodies the tests use.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace eng;

// Tests turn step counts into seconds with this, as in 20 * kDt for the time covered by twenty
// steps.
constexpr float kDt = Time::kFixedDelta;

// Records every contact and trigger callback its object receives, in order.
class EventLog : public Component {
    RF_COMPONENT(EventLog)
public:
    // Both lists grow in callback order, but collisions gets an entry only from the collision
    // callbacks. Once a trigger has been logged, the same index no longer means the same event in
    // both.
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    void onCollisionEnter(const Collision& c) override { note("CollisionEnter", c); }
    void onCollisionStay(const Collision& c) override { note("CollisionStay", c); }
    void onCollisionExit(const Collision& c) override { note("CollisionExit", c); }
    void onTriggerEnter(Component& c) override { events.push_back("TriggerEnter " + c.gameObject().name()); }
    void onTriggerStay(Component& c) override { events.push_back("TriggerStay " + c.gameObject().name()); }
    void onTriggerExit(Component& c) override { events.push_back("TriggerExit " + c.gameObject().name()); }
    // Runs of equal events collapsed to "name ×count".
    std::vector<std::string> runs() const {
        // Only neighbouring equal entries merge, so an event that comes back after another one
        // starts a new run. Three stays in a row give "CollisionStay ground x3", while a single
        // one has no suffix. A test that looks for the " x" therefore asks for at least two.
        std::vector<std::string> out;
        size_t i = 0;
        while (i < events.size()) {
            // j starts on the entry at i itself, so a run holds at least one entry and the outer
            // loop moves on each time.
            size_t j = i;
            while (j < events.size() && events[j] == events[i]) ++j;
            out.push_back(events[i] + (j - i > 1 ? " x" + std::to_string(j - i) : ""));
            i = j;
        }
        return out;
    }

private:
    void note(const char* what, const Collision& c) {
        // The other object may be gone by the time an exit is reported, so the reference is
        // checked before its name is read.
        events.push_back(std::string(what) + " " + (c.gameObject ? c.gameObject->name() : std::string("(gone)")));
        collisions.push_back(c);
    }
};

struct PhysicsFixture : ::testing::Test {
    Scene scene{"physics"};
    PhysicsWorld world;

    // The world becomes current here, before a test body adds its first collider or body.
    PhysicsFixture() {
        Layers::resetForTests();
        PhysicsWorld::setCurrent(&world);
    }
    // Members go in reverse order after this body, the world before the scene. Clearing the
    // pointer first keeps components torn down with the scene from finding a world that no longer
    // exists.
    ~PhysicsFixture() override { PhysicsWorld::setCurrent(nullptr); }

    GameObject& object(const std::string& name, const glm::vec3& position, Transform* parent = nullptr) {
        GameObject& go = scene.createObject(name, parent);
        go.transform().setPosition(position);
        return go;
    }
    // A static box: the ground unless told otherwise (top face at y = 0).
    GameObject& staticBox(const std::string& name = "ground", const glm::vec3& position = {0, -0.5f, 0},
                          const glm::vec3& size = {40, 1, 40}) {
        GameObject& go = object(name, position);
        // The size is the full extent, not half of it: the default centre at -0.5 with height 1
        // puts the top at 0. Without a Rigidbody the box stays static.
        go.addComponent<BoxCollider>().setSize(size);
        return go;
    }
    Rigidbody& sphereBody(const std::string& name, const glm::vec3& position, float radius = 0.5f, float mass = 1.f) {
        GameObject& go = object(name, position);
        go.addComponent<SphereCollider>().setRadius(radius);
        Rigidbody& rb = go.addComponent<Rigidbody>();
        rb.setMass(mass);
        return rb;
    }
    Rigidbody& boxBody(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.f),
                       float mass = 1.f) {
        GameObject& go = object(name, position);
        go.addComponent<BoxCollider>().setSize(size);
        Rigidbody& rb = go.addComponent<Rigidbody>();
        rb.setMass(mass);
        return rb;
    }
    // This advances the physics only. It does not end a frame, so an object given to
    // scene.destroy() also needs scene.endOfFrame().
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
};

}  // namespace physics_test

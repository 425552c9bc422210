// A headless race scene for the moving obstacles and triggers: a physics world with the game's
// layers, the race hub with its game controller, and a stand-in motorcycle: a main body on the
// "motor" layer whose wheels are sphere parts with their Wheel components.
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
class Rigidbody;
class Template;
class Transform;
}  // namespace eng
class Controler;
class CT_Game;
class CT_Motor;
class Motor;
class Wheel;

class MovingFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // One physics step and one frame of the fixed step length.
    void tick(int n = 1);
    // A box of this size with a renderer and a box collider, at a world position.
    eng::GameObject& block(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.f));
    // A contact as the other object's collider reports it.
    eng::Collision touch(eng::GameObject& other) const;
    // The motorcycle's body at a place, at rest (wheels 0.7 before and behind it, 0.4 lower).
    void placeMotor(glm::vec3 at);
    void setMotorLayer(eng::GameObject& go) const;

    eng::PhysicsWorld world;
    Controler* hub = nullptr;
    CT_Game* game = nullptr;
    CT_Motor* controls = nullptr;
    Motor* motor = nullptr;
    eng::Rigidbody* body = nullptr;
    Wheel *frontWheel = nullptr, *backWheel = nullptr;
    std::shared_ptr<eng::Template> trigger;   ///< the builder's box trigger template
};

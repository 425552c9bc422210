// Race tracks built in code for headless rides, in place of the level builder: a ground
// profile in the y-z plane (on the "bakedObj" layer, named "dimian" like a level's ground),
// the start at the origin with its light, the goal, checkpoints and coins, all handed to the
// race controllers the way the level builder hands them. The ground stays over an in-scene
// restart (like a level's static part); start, goal, checkpoints and coins are rebuilt.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/TrackBuilder.h"
#include "engine/core/GameObject.h"

namespace eng {
class Template;
}

class TestTrack : public TrackBuilder {
public:
    static constexpr float WIDTH = 10.f;        ///< across x
    static constexpr float COIN_HEIGHT = 0.9f;  ///< above the ground

    std::vector<glm::vec2> profile;   ///< ground surface as (z, y), z rising; y(0) must be 0
    std::vector<float> checkPoints;   ///< z of each checkpoint, in placing order
    std::vector<float> coins;         ///< z of each coin, in placing order
    float goalZ = 100.f;

    // Flat ground from z = -30 to past the goal.
    static std::shared_ptr<TestTrack> flat(float goalZ);
    // Flat, then a 30° slope rising `rise` metres from z = 20, flat on top.
    static std::shared_ptr<TestTrack> ramp30(float rise, float goalZ);
    // Flat, then a 2 m kicker (a ramp ending in a lip at z = 40) and flat ground after it.
    static std::shared_ptr<TestTrack> kicker2m(float goalZ);
    // Flat, then a sheer drop of `depth` metres at z = 30.
    static std::shared_ptr<TestTrack> drop(float depth, float goalZ);

    // Ground height under z (linear between profile points, the end heights beyond them).
    float groundY(float z) const;

    void build(Controler& hub) override;
    void reset(Controler& hub) override;

    // Objects built, for tests that look at them.
    eng::Ref<eng::GameObject> ground, dynamicRoot;

private:
    void buildGround();
    eng::GameObject& signal(eng::Transform& parent, const char* name);
    std::shared_ptr<eng::Template> triggerTemplate_, coinTemplate_;
};

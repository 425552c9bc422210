// A scene with an animated object, a child "panel/title", and a component with a
// four-field animatable property, for the animation tests.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimPropertyRegistry.h"
#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace animtest {

// Stands in for an interface element: a rectangle animated as one group, and event receivers.
class Box : public eng::Component {
    RF_COMPONENT(Box)
    RF_OPERATIONS(Box, RF_OP(mark), RF_OP(hide), RF_OP(vanish))
public:
    float x = 0, y = 0, w = 10, h = 10;
    int groupWrites = 0;
    std::vector<std::string> log;
    void mark(const eng::Value& v) { log.push_back(v.isNone() ? "-" : v.asString()); }
    void hide() { gameObject().setActive(false); }
    // Ends the player in the middle of its event dispatch.
    void vanish() { gameObject().scene().destroyImmediate(*gameObject().getComponent<eng::Animation>()); }
};

inline void registerBox() {
    eng::AnimPropertyRegistry::add<Box>(
        "Box", "rect", {"x", "y", "width", "height"},
        [](const Box& b, eng::AnimValues& v) { v = {b.x, b.y, b.w, b.h}; },
        [](Box& b, const eng::AnimValues& v) {
            b.x = v[0], b.y = v[1], b.w = v[2], b.h = v[3];
            ++b.groupWrites;
        });
}

inline eng::AnimationCurve line(float t0, float v0, float t1, float v1) { return eng::AnimationCurve::linear(t0, v0, t1, v1); }

struct AnimScene : ::testing::Test {
    eng::Scene scene{"anim"};
    eng::GameObject* root = nullptr;
    eng::GameObject* title = nullptr;
    eng::Animation* anim = nullptr;
    Box* box = nullptr;

    void SetUp() override {
        eng::Time::resetForTests();
        registerBox();
        root = &scene.createObject("root");
        auto& panel = scene.createObject("panel", &root->transform());
        title = &scene.createObject("title", &panel.transform());
        box = &root->addComponent<Box>();
        anim = &root->addComponent<eng::Animation>();
    }
    // One frame of the loop with the given game and real time steps.
    void frame(float dt, float unscaled = -1.f) {
        eng::Time::deltaTime = dt;
        eng::Time::unscaledDeltaTime = unscaled < 0.f ? dt : unscaled;
        scene.runUpdate();
        scene.runLateUpdate();
    }
};

}  // namespace animtest

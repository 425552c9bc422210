// A run that draws nothing keeps the stepped poses between steps: blending them towards the
// next step is for pictures, and would only cost a headless race its time.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"

namespace {

// What update() sees of the body's Transform, beside the body's simulated pose.
struct Watcher : eng::Component {
    RF_COMPONENT(Watcher)
    eng::Rigidbody* body = nullptr;
    std::vector<std::pair<float, float>> seen;   ///< (Transform y, simulated y)
    void update() override { seen.emplace_back(transform().position().y, body->position().y); }
};

}  // namespace

TEST(HeadlessPoses, UpdateSeesTheSteppedPoseWhateverTheFrameLength) {
    eng::SceneManager::instance().resetForTests();
    eng::Time::resetForTests();
    eng::Application app;
    eng::Options o;
    o.headless = true;
    std::string error;
    auto runtime = eng::Runtime::start(app, o, &error);
    ASSERT_TRUE(runtime) << error;
    auto& ball = eng::GameObject::create("ball");
    ball.transform().setPosition({0, 10, 0});
    ball.addComponent<eng::SphereCollider>();
    auto& rb = ball.addComponent<eng::Rigidbody>();
    rb.setInterpolation(eng::RigidbodyInterpolation::Interpolate);
    auto& w = ball.addComponent<Watcher>();
    w.body = &rb;
    for (float dt : {1.f / 60, 1.f / 144, 1.f / 30, 1.f / 60, 0.013f, 1.f / 144})
        for (int i = 0; i < 5; ++i) app.frame(dt);
    ASSERT_EQ(w.seen.size(), 30u);
    EXPECT_LT(w.seen.back().second, 9.5f);   // it fell
    for (const auto& [shown, simulated] : w.seen) EXPECT_EQ(shown, simulated);
    eng::SceneManager::instance().resetForTests();
}

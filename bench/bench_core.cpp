// Cost of one headless frame of the main loop with 2,000 objects, each with one updating component.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

// Times Application::frame on a scene whose Spinner components turn their own transforms, so a
// frame pays for the update calls and the rotation writes. Scene and time records are global,
// hence the reset before the objects are created.
class Spinner : public eng::Component {
    RF_COMPONENT(Spinner)
public:
    float angle = 0.f;
    void update() override {
        // With a delta of 1/60 s the angle grows by 90 / 60 = 1.5 degrees a frame.
        angle += 90.f * eng::Time::deltaTime;
        transform().setLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0)));
    }
};

void BM_HeadlessFrame2000Objects(benchmark::State& state) {
    eng::SceneManager::instance().resetForTests();
    eng::Time::resetForTests();
    eng::Application app;
    for (int i = 0; i < 2000; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        auto& go = eng::GameObject::create(name);
        go.addComponent<Spinner>();
    }
    for (auto _ : state) app.frame(1.f / 60.f);
    state.counters["objects"] = 2000;
    eng::SceneManager::instance().resetForTests();
}
BENCHMARK(BM_HeadlessFrame2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

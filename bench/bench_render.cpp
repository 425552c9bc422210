// Frame time of a race-sized scene at 800 × 480 on the GL renderer (Mesa llvmpipe here):
// about 30k static triangles merged by static batching and light-mapped, 20 moving lit meshes
// casting the dynamic shadow, 500 particles, fog and sky. Run with LP_NUM_THREADS=2 (and
// taskset -c 0,1) for the 2-core figure.
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatching.h"

namespace {

// Builds a synthetic race scene on an offscreen GL context and times its frames as a bike moves
// along the road. build() must succeed before frame() is called, since it creates the context,
// renderer, movers, smoke and camera that frame() uses. frame() places everything from the frame
// number alone, except the smoke, which also carries its state from call to call. frameTime() runs
// a few untimed frames, then the timed ones, for three settings of batching and shadows.
struct RaceScene {
    // Order matters here: members are destroyed in reverse, so the scene goes first, then the
    // renderer, and the context they draw with outlives both.
    std::unique_ptr<eng::OffscreenContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
    std::unique_ptr<eng::Scene> scene;
    std::vector<eng::GameObject*> movers;
    eng::ParticleSystem* smoke = nullptr;
    eng::GameObject* camera = nullptr;
    long staticTriangles = 0;

    bool build(bool batch, bool shadows, std::string& err) {
        context = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, 800, 480, &err);
        if (!context) return false;
        renderer = eng::GLRenderer::create(*context, &err);
        if (!renderer) return false;
        scene = std::make_unique<eng::Scene>("bench");
        auto& rs = eng::RenderSettings::current();
        // Starts from the defaults, so that settings of an earlier benchmark do not carry over
        // into this one.
        rs = {};
        rs.fog = {true, glm::vec4(0.8f, 0.8f, 0.7f, 1), 60.f, 200.f};
        rs.shadows.enabled = shadows;
        std::vector<std::uint8_t> px(64 * 64 * 4);
        // Opaque grey that brightens by row: a row is 64 x 4 = 256 bytes, so row 0 has the value
        // 96 and row 63 has 159, with 255 in each fourth byte for alpha.
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : 96 + (i / 256) % 64);
        rs.lightmaps = {eng::Texture::fromPixels(64, 64, px, "lm0"), eng::Texture::fromPixels(64, 64, px, "lm1")};

        auto baked = std::make_shared<eng::Material>();
        baked->kind = eng::MaterialKind::Lightmapped;
        // Copied after the kind is set, so the road is light-mapped as well.
        auto road = std::make_shared<eng::Material>(*baked);
        road->color = {0.7f, 0.65f, 0.6f, 1};
        auto lit = std::make_shared<eng::Material>();

        // The static level: 300 m of ground in 10 m pieces and obstacles up to 30k triangles.
        auto& root = scene->createObject("motor0_0_stattcCombineMesh");
        // Pieces are made children of root, which is what combine() is given below.
        auto addStatic = [&](std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> m, glm::vec3 pos, glm::vec3 euler, int lm) {
            auto& go = scene->createObject("piece", &root.transform());
            go.transform().setPosition(pos);
            go.transform().setEulerAngles(euler);
            auto& r = go.addComponent<eng::MeshRenderer>();
            // Counted before the mesh is moved away, as the pointer is empty afterwards. The sum
            // also ends the obstacle loop.
            staticTriangles += static_cast<long>(mesh->triangleCount());
            r.setSharedMesh(std::move(mesh));
            r.setSharedMaterial(std::move(m));
            r.lightmapIndex = lm;
            // A quarter-sized region of the lightmap, at offset 0 for index 0 and 0.25 x 2 = 0.5
            // for index 1.
            r.lightmapScaleOffset = {0.25f, 0.25f, 0.25f * (lm * 2 % 4), 0.5f};
        };
        for (int piece = 0; piece < 30; ++piece) {
            std::vector<glm::vec2> line;
            // The end point is included, so neighbours share it: piece 0 covers points 0 to 20, z
            // from -20 to -10, and piece 1 starts again at point 20.
            for (int i = piece * 20; i <= piece * 20 + 20; ++i) line.emplace_back(2.f * std::sin(i * 0.05f), i * 0.5f - 20.f);
            addStatic(eng::MeshBuilder::groundStrip(line, 8.f, 4.f), road, {0, 0, 0}, {0, 0, 0}, 0);
        }
        auto crate = eng::MeshBuilder::box({1.5f, 1.5f, 1.5f});
        auto pipe = eng::MeshBuilder::cylinder(0.6f, 3.f, 16);
        auto ramp = eng::MeshBuilder::wedge({3, 1, 4});
        // Obstacles on the track (x = 0) and scenery behind it, away from the camera's side.
        for (int i = 0; staticTriangles < 30000; ++i) {
            // A row has 250 obstacles, 1.2 m apart, and each further row lies 6 m deeper. For i =
            // 251, z is -8.8 and x is -6 - 2.5 = -8.5.
            float z = (i % 250) * 1.2f - 10.f;
            float x = -6.f * static_cast<float>(i / 250) - (i % 2) * 2.5f;
            auto mesh = i % 3 == 0 ? pipe : i % 3 == 1 ? crate : ramp;
            // The height follows the road's wave: point i lies at z = i x 0.5 - 20, so i x 0.05
            // there equals (z + 20) x 0.1 here.
            addStatic(mesh, baked, {x, 2.f * std::sin((z + 20.f) * 0.1f) + 0.5f, z}, {0, float(i * 13 % 360), 0}, i % 2);
        }
        if (batch) eng::StaticBatching::combine(root);

        // The ride: 20 moving meshes around the motorcycle.
        auto wheel = eng::MeshBuilder::cylinder(0.33f, 0.2f, 24);
        auto body = eng::MeshBuilder::capsule(0.25f, 1.2f, 16);
        for (int i = 0; i < 20; ++i) {
            auto& go = scene->createObject("mover");
            auto& r = go.addComponent<eng::MeshRenderer>();
            r.setSharedMesh(i % 2 ? wheel : body);
            r.setSharedMaterial(lit);
            movers.push_back(&go);
        }
        auto& fx = scene->createObject("exhaust");
        smoke = &fx.addComponent<eng::ParticleSystem>();
        smoke->settings.emissionRate = 500.f;
        smoke->settings.startLifetime = 1.f;
        smoke->settings.startSize = 0.4f;
        smoke->settings.startSpeed = 1.f;
        smoke->settings.maxParticles = 500;
        smoke->settings.shape = eng::EmitterShape::Cone;
        smoke->seed(7);
        // Runs 1.2 s ahead, longer than the 1 s lifetime, so the timed frames start with a full
        // cloud: 500 a second for 1 s reaches the limit of 500.
        for (int i = 0; i < 60; ++i) smoke->simulate(0.02f);

        auto& sun = scene->createObject("sun");
        sun.transform().lookAt({0.3f, -1.f, 0.4f});
        sun.addComponent<eng::Light>();
        camera = &scene->createObject("camera");
        camera->tag = "MainCamera";
        auto& cam = camera->addComponent<eng::Camera>();
        cam.fieldOfView = 30.f;
        return true;
    }

    // One frame of the ride moving along the track.
    void frame(int n) {
        // Moves 0.1 m a frame and starts over after 2,500 frames, which keeps the bike on the
        // road, whose end is at z = 280.
        float z = std::fmod(n * 0.1f, 250.f);
        glm::vec3 bike(0, 2.f * std::sin((z + 20.f) * 0.1f) + 1.f, z);
        for (size_t i = 0; i < movers.size(); ++i) {
            float a = n * 0.05f + static_cast<float>(i);
            // The remainders spread the meshes from 0 to 0.8 m in height and from -0.8 to 0.7 m
            // along the track.
            movers[i]->transform().setPosition(bike + glm::vec3(0.3f * std::sin(a), 0.2f * (i % 5), 0.25f * (i % 7) - 0.8f));
            movers[i]->transform().setEulerAngles({a * 40.f, 0, 90});
        }
        smoke->transform().setPosition(bike + glm::vec3(0, 0.3f, -1));
        smoke->simulate(1.f / 60.f);
        // Seen from the +x side, since the scenery rows stretch towards -x.
        camera->transform().setPosition(bike + glm::vec3(14, 2, 0));
        camera->transform().lookAt(bike + glm::vec3(0, 0.4f, 1));
        renderer->render();
        // Waits until the drawing is done; without it the time could cover little more than
        // handing over the commands.
        glFinish();
    }
};

void frameTime(benchmark::State& state, bool batch, bool shadows) {
    RaceScene s;
    std::string err;
    if (!s.build(batch, shadows, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    int n = 0;
    for (int i = 0; i < 10; ++i) s.frame(n++);   // warm up: uploads, shader compiles
    // The count goes on from the warm-up, so the first timed frame is number 10.
    for (auto _ : state) s.frame(n++);
    state.counters["draw_calls"] = s.renderer->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(s.renderer->stats().triangles);
    // Summed while the pieces were added, so it is the same with and without batching.
    state.counters["static_triangles"] = static_cast<double>(s.staticTriangles);
    state.counters["particles"] = s.smoke->particleCount();
}

// The reference case. Each of the next two changes one switch, so the difference from this one is
// the cost of the shadow or the gain from batching.
void BM_RaceFrame(benchmark::State& state) { frameTime(state, true, true); }
void BM_RaceFrameNoShadow(benchmark::State& state) { frameTime(state, true, false); }
void BM_RaceFrameUnbatched(benchmark::State& state) { frameTime(state, false, true); }

BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RaceFrameNoShadow)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RaceFrameUnbatched)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();

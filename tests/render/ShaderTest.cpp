/*
 * Checks that the engine's shaders build and draw on desktop GL and on GLES. The parameterised
 * tests run once for each API, first building the programs alone and then rendering a small scene
 * through the real renderer. A separate test feeds in a broken shader and checks the error text.
 * Each test creates its own offscreen context before anything else, since GL calls need one.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace {

using Api = eng::OffscreenContext::Api;

// Holds no state; the parameter picks the API for the context.
class ShaderVariants : public ::testing::TestWithParam<Api> {};

// Every program, in each of its variants, compiles and links as GLSL 3.30 core on desktop GL
// and as GLSL ES 3.00 on a GLES 3.0 context.
TEST_P(ShaderVariants, EveryProgramBuilds) {
    std::string err;
    auto ctx = eng::OffscreenContext::create(GetParam(), 8, 8, &err);
    ASSERT_TRUE(ctx) << err;
    for (int i = 0; i < eng::Shaders::kCount; ++i) {
        const auto id = static_cast<eng::ShaderId>(i);
        const eng::ShaderSource& s = eng::Shaders::source(id);
        // A program without variants is built once, as variant 0.
        for (unsigned v = 0; v < (eng::Shaders::hasVariants(id) ? eng::Shaders::kVariants : 1); ++v) {
            auto p = eng::ShaderProgram::build(s.name, s.vertex, s.fragment, eng::Shaders::defines(id, v), ctx->isGles(), &err);
            // Not fatal, so one run reports every program that fails, with its variant.
            EXPECT_TRUE(p) << s.name << " variant " << v << ": " << err;
        }
    }
}

// The whole frame on each API: sky, a lit and shadowed box, particles.
TEST_P(ShaderVariants, DrawsALitFrame) {
    std::string err;
    auto ctx = eng::OffscreenContext::create(GetParam(), 64, 48, &err);
    ASSERT_TRUE(ctx) << err;
    auto renderer = eng::GLRenderer::create(*ctx, &err);
    ASSERT_TRUE(renderer) << err;
    {
        // Lives in an inner block so that the scene is destroyed before the renderer and the
        // context.
        eng::Scene scene("frame");
        auto& cam = scene.createObject("cam");
        cam.transform().setPosition({0, 3, -5});
        cam.transform().lookAt({0, 0, 0});
        auto& c = cam.addComponent<eng::Camera>();
        auto& sun = scene.createObject("sun");
        sun.transform().lookAt({0, -1, 0.2f});
        sun.addComponent<eng::Light>();
        auto& box = scene.createObject("box");
        auto& r = box.addComponent<eng::MeshRenderer>();
        r.setSharedMesh(eng::MeshBuilder::box(glm::vec3(2)));
        r.setSharedMaterial(std::make_shared<eng::Material>());
        box.addComponent<eng::ParticleSystem>().emit(20);
        renderer->render();
        std::vector<std::uint8_t> px;
        glm::ivec2 size;
        ASSERT_TRUE(renderer->readPixels(px, size));
        // The box is 2 wide around the origin, so this is the middle of its top face, which the
        // sun hits almost head-on.
        glm::vec3 top = c.worldToScreenPoint({0, 1, 0});
        // Flips from bottom-up screen points to top-down rows: at height 48, y = 30 reads row 17.
        // The factor 4 steps over RGBA, so i is the red byte.
        size_t i = ((size.y - 1 - static_cast<size_t>(top.y)) * size.x + static_cast<size_t>(top.x)) * 4;
        EXPECT_GT(px[i], 200) << (GetParam() == Api::GLES30 ? "GLES" : "GL");
        // The box counts twice, once for its shadow, and the 20 particles share one call. An added
        // pass changes this sum.
        EXPECT_EQ(renderer->stats().drawCalls, 1 + 1 + 1 + 1);   // shadow caster, box, sky, particles
    }
}

// The names must be unique within the suite; a third API would need its own branch here.
INSTANTIATE_TEST_SUITE_P(Apis, ShaderVariants, ::testing::Values(Api::DesktopGL33, Api::GLES30),
                         [](const auto& info) { return info.param == Api::GLES30 ? "GLES30" : "GL33"; });

TEST(Shaders, CompileErrorNamesTheProgramAndStage) {
    std::string err;
    auto ctx = eng::OffscreenContext::create(Api::DesktopGL33, 8, 8, &err);
    ASSERT_TRUE(ctx) << err;
    // The vertex stage is valid, so the failure has to come from the undeclared name in the
    // fragment stage.
    auto p = eng::ShaderProgram::build("broken", "void main() { gl_Position = vec4(0.0); }", "void main() { oops; }", {},
                                       false, &err);
    EXPECT_FALSE(p);
    EXPECT_NE(err.find("\"broken\" (fragment)"), std::string::npos) << err;
}

}  // namespace

/*
 * Loads materials and render components from JSON and checks both the resulting objects and the
 * messages given for bad input. The fixture fills a temporary resource root with small material
 * files; the tests load these by path, or parse prefab text that refers to them. Failures come
 * back as a null result plus an error string. The resource root and cache, the layer names, the
 * render settings and the scene manager are shared across the process, so the order of setup and
 * reset calls matters.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"

namespace {

namespace fs = std::filesystem;

class RenderAssets : public ::testing::Test {
protected:
    // Writes one good material and three faulty ones: an unknown kind, truncated JSON and a
    // texture that does not exist. The process id in the directory name keeps test programs
    // running at the same time out of each other's files.
    void SetUp() override {
        eng::registerRenderComponents();
        root_ = fs::temp_directory_path() / ("rf_render_assets_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Scene/Material");
        write("Scene/Material/shamolu.mat.json", R"({"kind": "lightmapped", "color": [0.75, 0.7, 0.65]})");
        write("Scene/Material/badkind.mat.json", R"({"kind": "shiny"})");
        write("Scene/Material/notjson.mat.json", R"({"kind": )");
        write("Scene/Material/notex.mat.json", R"({"texture": "Texture/none"})");
        // Loaded materials are kept by path, so the cache is emptied once the root has changed;
        // otherwise the same relative path could still yield a material from an earlier root.
        eng::Resources::setRoot(root_);
        eng::Resources::clearCache();
    }
    void TearDown() override {
        eng::Resources::clearCache();
        fs::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it. It creates no directories, which is why SetUp makes them first.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
    // The path is only a label for messages: the prefab comes from `text`, and no file of that
    // name is written.
    std::shared_ptr<eng::Template> parse(const std::string& text, std::string& err) {
        return eng::TemplateLoader::parse(text, "Scene/Model/test.prefab.json", &err);
    }
    fs::path root_;
};

TEST_F(RenderAssets, MaterialsAreSharedByPathAndCopiedPerRenderer) {
    std::string err;
    auto m = eng::Material::load("Scene/Material/shamolu", &err);
    ASSERT_TRUE(m) << err;
    EXPECT_EQ(m->kind, eng::MaterialKind::Lightmapped);
    // The file gives three colour components, so alpha has to be filled in as 1.
    EXPECT_FLOAT_EQ(m->color.a, 1.f);
    EXPECT_EQ(eng::Material::load("Scene/Material/shamolu").get(), m.get());

    eng::Scene scene("s");
    auto& a = scene.createObject("a").addComponent<eng::MeshRenderer>();
    auto& b = scene.createObject("b").addComponent<eng::MeshRenderer>();
    a.setSharedMaterial(m);
    b.setSharedMaterial(m);
    // Asking for `material()` gives this renderer its own copy, which is why its shared pointer no
    // longer equals `m` below.
    a.material().color = {1, 0, 0, 1};            // this renderer only
    EXPECT_EQ(b.sharedMaterial()->color, m->color);
    EXPECT_NE(a.sharedMaterial(), m);
    // This writes to the cached object itself, so loading the path again returns the changed tint
    // rather than what the file says.
    b.sharedMaterial()->tintColor = {0.5f, 0.5f, 0.5f, 1};   // every user of the shared one
    EXPECT_EQ(eng::Material::load("Scene/Material/shamolu")->tintColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

// Each message must hold both the material's path and the specific fault. For "notex" these
// differ: the fault is the path of the missing texture, while the material that asked for it must
// be named too.
TEST_F(RenderAssets, BadMaterialFilesNameTheFileAndFault) {
    struct Case {
        const char* path;
        const char* fault;
    } cases[] = {
        {"Scene/Material/badkind", "\"kind\" must be"},
        {"Scene/Material/notjson", ":1: JSON syntax error"},
        {"Scene/Material/notex", "Texture/none"},
        {"Scene/Material/absent", "missing resource"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(eng::Material::load(c.path, &err)) << c.path;
        EXPECT_NE(err.find(c.fault), std::string::npos) << err;
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
    }
}

TEST_F(RenderAssets, TemplatesBuildRenderComponents) {
    // The name must exist before parsing, because the camera's culling mask lists layers by name;
    // "skyBox" as layer 9 becomes the mask 1 << 9.
    eng::Layers::setName(9, "skyBox");
    std::string err;
    auto t = parse(R"({
      "name": "signal",
      "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 2, 1]}, "material": "Scene/Material/shamolu",
         "lightmapIndex": 1, "lightmapScaleOffset": [0.5, 0.5, 0.25, 0], "castShadows": false},
        {"type": "ParticleSystem", "shape": "mesh", "size": [0.8, 1], "lifetime": [0.5, 0.8], "rate": [35, 45],
         "localVelocity": [0, 0, 2.5], "randomVelocity": [0.4, 0.4, 0], "force": [0, 0.2, 0], "randomForce": [0, 0.1, 0],
         "material": {"kind": "additive", "color": [1, 0.6, 0.2, 1]}, "colorOverLifetime": [[0, 1, 1, 1, 1], [1, 1, 0, 0, 0]]}
      ],
      "children": [
        {"name": "cam", "components": [{"type": "Camera", "fov": 22, "clear": "depth", "depth": 2, "aspect": 1.6666666,
                                         "rect": [0, 0, 1, 0.5], "cullingMask": ["skyBox"]}]},
        {"name": "sun", "components": [{"type": "Light", "kind": "point", "range": 4, "intensity": 2}]},
        {"name": "flare", "components": [{"type": "LensFlare", "brightness": 0.25, "color": [1, 0, 0, 1], "enabled": false}]}
      ]})", err);
    ASSERT_TRUE(t) << err;
    eng::GameObject& root = t->root();
    auto* r = root.getComponent<eng::MeshRenderer>();
    // A fatal check, since the lines below dereference both the renderer and its mesh.
    ASSERT_TRUE(r && r->sharedMesh());
    EXPECT_NEAR(r->sharedMesh()->bounds().size().y, 2.f, 1e-5f);
    EXPECT_EQ(r->lightmapIndex, 1);
    EXPECT_EQ(r->lightmapScaleOffset, glm::vec4(0.5f, 0.5f, 0.25f, 0));
    EXPECT_FALSE(r->castShadows);
    auto* ps = root.getComponent<eng::ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->settings.shape, eng::EmitterShape::MeshSurface);
    // A two-number field is a minimum and a maximum, so [35, 45] gives a maximum of 45.
    EXPECT_FLOAT_EQ(ps->settings.emissionRate.max, 45.f);
    EXPECT_EQ(ps->material->kind, eng::MaterialKind::Additive);
    EXPECT_EQ(ps->settings.colorOverLifetime.keys.size(), 2u);
    auto* cam = root.transform().find("cam")->gameObject().getComponent<eng::Camera>();
    EXPECT_EQ(cam->clearFlags, eng::CameraClear::DepthOnly);
    EXPECT_EQ(cam->cullingMask, 1u << 9);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.6666666f);
    EXPECT_EQ(root.transform().find("sun")->gameObject().getComponent<eng::Light>()->type, eng::LightType::Point);
    EXPECT_FALSE(root.transform().find("flare")->gameObject().getComponent<eng::LensFlare>()->enabled());

    // Dormant in the template; a copy in a live scene takes part in the frame.
    eng::NullRenderer null;
    null.render();
    EXPECT_EQ(null.stats().drawCalls, 0);
    eng::Scene live("live");
    auto& copy = live.instantiate(root);
    // Exactly one camera is listed although the template has one as well: only the instantiated
    // copy registers.
    ASSERT_EQ(eng::Camera::allCameras().size(), 1u);
    // The parsed mask admits layer 9 alone, and the prefab puts no object on that layer, so
    // without this neither the box nor the flame would be drawn.
    eng::Camera::allCameras()[0]->cullingMask = ~0u;
    // At 35 to 45 particles a second, 0.1 s is worth 3.5 to 4.5 of them, which gives the flame
    // something to draw.
    copy.getComponent<eng::ParticleSystem>()->simulate(0.1f);
    null.render();
    EXPECT_EQ(null.stats().drawCalls, 2);   // the box and the flame; a depth-only camera has no sky
    eng::Layers::resetForTests();
}

// Each component is valid JSON with one bad value. The message must give the file label, the
// object's name and the fault; a bad material file is reported through the "material" field that
// refers to it.
TEST_F(RenderAssets, BadComponentFieldsNameTheFileObjectAndField) {
    struct Case {
        const char* component;
        const char* fault;
    } cases[] = {
        {R"({"type": "MeshRenderer", "mesh": {"shape": "cone"}})", "field \"shape\""},
        {R"({"type": "MeshRenderer", "material": "Scene/Material/badkind"})", "field \"material\""},
        {R"({"type": "Camera", "clear": "everything"})", "field \"clear\""},
        {R"({"type": "Camera", "near": 0})", "field \"near\""},
        {R"({"type": "Camera", "cullingMask": ["nowhere"]})", "unknown layer"},
        {R"({"type": "Light", "kind": "spot"})", "field \"kind\""},
        {R"({"type": "ParticleSystem", "size": [2, 1]})", "maximum is below"},
        {R"({"type": "ParticleSystem", "colorOverLifetime": [[0, 1]]})", "[time, r, g, b, a]"},
        {R"({"type": "LensFlare", "texture": "GUI/none"})", "GUI/none"},
    };
    for (const Case& c : cases) {
        std::string err;
        // Wraps the component in the smallest prefab that can hold it; the name "thing" is what
        // the message is searched for below.
        auto t = parse(std::string(R"({"name": "thing", "components": [)") + c.component + "]}", err);
        EXPECT_FALSE(t) << c.component;
        EXPECT_NE(err.find(c.fault), std::string::npos) << err;
        EXPECT_NE(err.find("Scene/Model/test.prefab.json: object \"thing\""), std::string::npos) << err;
    }
}

// Loading a scene starts it from the default look.
TEST_F(RenderAssets, SceneLoadResetsRenderSettings) {
    auto& sm = eng::SceneManager::instance();
    // The manager is a single shared instance, so it is reset before and after; scene 1 registered
    // here must not meet registrations from other tests.
    sm.resetForTests();
    eng::NullRenderer null;
    // The scene's builder does nothing, so any change in the settings can come only from the load
    // itself.
    sm.registerScene(1, "race", [](eng::Scene&) {});
    // Both settings are moved off the values expected after the load, or the checks would pass
    // without any reset.
    eng::RenderSettings::current().fog.enabled = true;
    eng::RenderSettings::current().lightmaps.resize(2);
    sm.loadSceneNow(1);
    EXPECT_FALSE(eng::RenderSettings::current().fog.enabled);
    EXPECT_TRUE(eng::RenderSettings::current().lightmaps.empty());
    sm.resetForTests();
}

}  // namespace

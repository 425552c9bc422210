// Draws the pictures of the terrain bases that the loading screen shows (levelMap0..8) and the
// main menu's scenery: each terrain base with its light rig, fog, light maps and its theme's sky
// and ground, seen from beside the track, rendered by the game's renderer and written as PNG.
//   rf_map_pictures ASSET_ROOT [OUT_ROOT]     (OUT_ROOT defaults to ASSET_ROOT)
// Needs OpenGL 3.3 (runs on Mesa's software renderer with SDL_VIDEODRIVER=offscreen).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/ApplicationLevel.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/RaceComponents.h"
#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/template/Template.h"
#include "level/CT_LightMapping.h"
#include "level/Fog.h"
#include "level/LightingHooks.h"
#include "level/SceneLight.h"

namespace {

struct Shot {
    std::string output;   ///< resource path of the picture
    int base;             ///< terrain base
    int width, height;
    float along;          ///< where along the track the camera stands
};

// The loading screen's nine pictures (one per base up to 5; one for each of the groups that
// share a picture: bases 6 to 8, 9 and 11, and 10) and the menu's scenery. The first port
// base is seen before its level's high pier, which would fill the picture.
const Shot kShots[] = {
    {"GUI/Common/levelMap0", 0, 640, 384, 70.f},  {"GUI/Common/levelMap1", 1, 640, 384, 160.f},
    {"GUI/Common/levelMap2", 2, 640, 384, 160.f},  {"GUI/Common/levelMap3", 3, 640, 384, 40.f},
    {"GUI/Common/levelMap4", 4, 640, 384, 40.f},  {"GUI/Common/levelMap5", 5, 640, 384, 40.f},
    {"GUI/Common/levelMap6", 6, 640, 384, 40.f},  {"GUI/Common/levelMap7", 9, 640, 384, 40.f},
    {"GUI/Common/levelMap8", 10, 640, 384, 40.f}, {"GUI/Main/scenery", 5, 1000, 600, 110.f},
};

const char* ground(int base) {
    static const char* kGround[] = {"port/asphalt", "gorge/meadow", "desert/sand", "snow/snow"};
    return kGround[base / 3];
}
// The gorge shares the port's sky.
const char* sky(int base) { return base < 6 ? "port/sky" : base < 9 ? "desert/sky" : "snow/sky"; }

// A level of the base, so that the lighting looks it up as the race would.
void selectLevelOf(int base) {
    for (int big = 0; big < 4; ++big)
        for (int small = 0; small < 15; ++small)
            if (Func::getMapIndex(big, small) == base) {
                GameData::bigMapIndex = big;
                GameData::smallMapIndex = small;
                return;
            }
}

std::string foreground(int base) {
    const std::string g = std::string("Scene/Materials/") + ground(base);
    const std::string s = std::string("Scene/Materials/") + sky(base);
    // A gently rolling ground strip along the track, 8 wide, and the sky dome.
    std::ostringstream points;
    for (int z = -60; z <= 260; z += 20) points << (z > -60 ? "," : "") << "[" << 0.6 * ((z / 20) % 3) << "," << z << "]";
    return R"({"name": "view", "children": [
        {"name": "dimian", "components": [{"type": "MeshRenderer", "mesh": {"shape": "groundStrip", "points": [)" + points.str() +
           R"(], "width": 8, "uvTile": 4}, "materials": [")" + g + R"("]}]},
        {"name": "tiankong", "position": [0, 0, 100], "components": [{"type": "MeshRenderer",
           "mesh": {"shape": "sphere", "radius": 450, "segments": 32, "rings": 16}, "materials": [")" + s + R"("]}]}]})";
}

const Shot* current = nullptr;

void buildView(eng::Scene& scene) {
    const Shot& shot = *current;
    selectLevelOf(shot.base);
    GameData::isRestartScene = 0;
    std::string error;
    const std::string basePath = "Scene/DecomposeScene/prefabs/scene/base_" + std::to_string(shot.base);
    if (!eng::instantiateTemplate(basePath, &error)) std::fprintf(stderr, "rf_map_pictures: %s\n", error.c_str());
    // The port's bases have levels: their ground, sea and sky; the others get a strip of their
    // theme's ground under their theme's sky.
    if (shot.base < 3) {
        const std::string terrain = "Scene/DecomposeScene/prefabs/scene/motor0_" + std::to_string(shot.base);
        if (!eng::instantiateTemplate(terrain, &error)) std::fprintf(stderr, "rf_map_pictures: %s\n", error.c_str());
    } else if (auto view = eng::TemplateLoader::parse(foreground(shot.base), "view", &error)) {
        scene.instantiate(view->root());
    } else {
        std::fprintf(stderr, "rf_map_pictures: %s\n", error.c_str());
    }
    SceneLight::init();
    Fog::init();
    scene.createObject("CT_LightMapping").addComponent<CT_LightMapping>().lightMappingStart();
    eng::GameObject& eye = scene.createObject("camera");
    auto& cam = eye.addComponent<eng::Camera>();
    const bool port = shot.base < 3;
    cam.fieldOfView = port ? 52.f : 42.f;
    eye.tag = "MainCamera";
    // From the camera side of the track, looking over it at the scenery on the far side; the
    // port's sheds and cranes stand further off and higher.
    eye.transform().setPosition({port ? 14.f : 16.f, port ? 6.f : 6.5f, shot.along});
    eye.transform().lookAt({-40.f, port ? 9.f : 7.f, shot.along + (port ? 30.f : 22.f)});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s ASSET_ROOT [OUT_ROOT]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[argc - 1];
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Resources::setRoot(argv[1]);
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / "rf_map_pictures";
    eng::PlayerPrefs prefs(saves);
    eng::PlayerPrefs::setCurrent(&prefs);
    installLightingHooks();
    int failed = 0;
    for (const Shot& shot : kShots) {
        current = &shot;
        eng::Options& o = eng::Options::current();
        o.width = shot.width;
        o.height = shot.height;
        o.screenshotFile = shot.output;
        eng::Application app;
        app.setFixedFrameRate(60);
        std::string error;
        std::unique_ptr<eng::Runtime> runtime = eng::Runtime::start(app, o, &error);
        if (!runtime) {
            std::fprintf(stderr, "rf_map_pictures: %s\n", error.c_str());
            return 1;
        }
        RaceScene::installLayers();
        registerRaceComponents();
        eng::SceneManager::instance().registerScene(ApplicationLevel::PLAY_GAME, "view", buildView);
        eng::SceneManager::instance().loadSceneNow(ApplicationLevel::PLAY_GAME);
        for (int i = 0; i < 3; ++i) app.frame(1.f / 60.f);
        const std::filesystem::path file = out / (shot.output + ".png");
        std::filesystem::create_directories(file.parent_path());
        if (!runtime->renderer().saveScreenshot(file.string(), &error)) {
            std::fprintf(stderr, "rf_map_pictures: %s: %s\n", file.c_str(), error.c_str());
            failed = 1;
        }
        eng::SceneManager::instance().resetForTests();
        eng::Resources::clearCache();
    }
    std::printf("%zu pictures\n", std::size(kShots));
    return failed;
}

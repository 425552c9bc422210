#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>
#include <string>

#include "core/AdjustData.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/RaceComponents.h"
#include "core/RaceScene.h"
#include "engine/core/Scene.h"
#include "engine/anim/AnimComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "level/ContentValidator.h"
#include "level/LevelDescription.h"
#include "level/ObjectCodes.h"

namespace {

// Regenerating the level content from content/levels changes nothing that is committed.
TEST(Content, GeneratedLevelFilesAreUpToDate) {
    const std::string cmd = std::string("python3 ") + RF_SOURCE_DIR + "/tools/level/levelgen.py --check --root " + RF_SOURCE_DIR;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/level/levelgen.py and commit what it writes";
}

// A level over water whose ground dips under the water's surface is refused: a ride that got
// there drowned, which is how four desert levels could not be finished.
TEST(Content, GroundUnderTheWaterIsRefused) {
    auto build = [](double lowest) {
        char recipe[256];
        std::snprintf(recipe, sizeof recipe,
                      "{'name': 'motor2_4', 'sea': True, 'ground': [[[0, 0], [40, %.2f], [80, 0]]]}", lowest);
        const std::string cmd = std::string("python3 -c \"import sys; sys.path.insert(0, '") + RF_SOURCE_DIR +
                                "/tools/level'); import recipe; recipe.Level(" + recipe + ")\" 2>/dev/null";
        return std::system(cmd.c_str());
    };
    EXPECT_EQ(build(-1.5), 0) << "ground above the water is a level like any other";
    EXPECT_NE(build(-2.0), 0) << "ground level with the water's surface";
    EXPECT_NE(build(-4.5), 0) << "ground under the water";
}

// Baking the light maps again gives the committed pictures.
TEST(Content, BakedLightMapsAreUpToDate) {
#if !defined(__x86_64__) || defined(__FP_FAST_FMAF)
    // Where the compiler fuses multiplies and adds (arm64) the baker's sums round differently.
    GTEST_SKIP() << "the committed light maps are baked by an x86-64 build without fused multiply-add; "
                    "this build's floats round differently";
#endif
    namespace fs = std::filesystem;
    const fs::path out = fs::temp_directory_path() / ("rf_bake_" + std::to_string(::getpid()));
    fs::create_directories(out);
    const std::string cmd = std::string(RF_RUN) + RF_BAKER + " --out " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (int i = 0; i < 24; ++i) {
        const std::string name = std::to_string(i) + ".png";
        auto read = [](const fs::path& p) {
            std::ifstream f(p, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        };
        EXPECT_EQ(read(out / name), read(fs::path(RF_ASSET_DIR) / "Scene/LightMap/Ground" / name))
            << name << ": run rf_lightmap_baker and commit the light maps";
    }
    fs::remove_all(out);
}

// A level is authored once its recipe is in content/levels.
bool authoredLevel(int big, int small) {
    return std::filesystem::exists(std::filesystem::path(RF_SOURCE_DIR) / "content" / "levels" /
                                   ("motor" + std::to_string(big) + "_" + std::to_string(small) + ".json"));
}

// Files of the authored levels, of the terrain bases they stand on, and of what every level
// shares.
bool isAuthoredContent(const LevelProblem& p) {
    const std::string& f = p.file;
    auto starts = [&](const char* s) { return f.rfind(s, 0) == 0; };
    if (starts("Scene/Collider") || starts("Scene/Materials") || starts("Scene/Model/gold") || starts("Scene/Model/base") ||
        starts("Scene/Physics"))
        return true;
    std::smatch m;
    if (std::regex_search(f, m, std::regex(R"((motor|Ground/)([0-3])_([0-9]+))")))
        return authoredLevel(std::stoi(m[2]), std::stoi(m[3]));
    // Each terrain base n has its rig, its model and light maps 2n and 2n+1.
    for (int big = 0; big < AdjustData::BIG_MAP_COUNT; ++big) {
        for (int small = 0; small < AdjustData::SMALL_MAP_COUNT; ++small) {
            if (!authoredLevel(big, small)) continue;
            const int base = Func::getMapIndex(big, small);
            const std::string n = std::to_string(base);
            if (f == "Scene/Light/" + n || f == "Scene/DecomposeScene/prefabs/scene/base_" + n ||
                f == "Scene/LightMap/Ground/" + std::to_string(2 * base) ||
                f == "Scene/LightMap/Ground/" + std::to_string(2 * base + 1))
                return true;
        }
    }
    return false;
}

// Every authored level builds without a problem, with every resource it uses.
TEST(Content, AuthoredLevelsAndSharedResourcesBuildCleanly) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    eng::registerRenderComponents();
    eng::registerPhysicsComponents();
    eng::registerAnimComponents();
    registerRaceComponents();
    RaceScene::installLayers();
    eng::SceneManager::instance().resetForTests();
    auto problems = validateContent();
    int others = 0;
    for (const LevelProblem& p : problems) {
        if (isAuthoredContent(p)) ADD_FAILURE() << p.text();
        else ++others;
    }
    std::cout << others << " problems outside the authored levels (levels and themes not made yet)\n";
    eng::SceneManager::instance().resetForTests();
}

// Every object code with a behaviour has an object template that the levels can place: its
// file name gives back the code, and it loads.
TEST(Content, EveryBehaviourCodeHasAnObjectTemplate) {
    namespace fs = std::filesystem;
    eng::Resources::setRoot(RF_ASSET_DIR);
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    eng::registerAnimComponents();
    const fs::path folder = fs::path(RF_ASSET_DIR) / "Scene/DecomposeScene/prefabs/daoju/daoju";
    for (const ObjectCode& row : ObjectCodes::all()) {
        if (!row.make) continue;
        SCOPED_TRACE(std::string(row.code));
        std::string base;
        for (const auto& e : fs::directory_iterator(folder)) {
            std::string leaf = e.path().filename().string();
            leaf = leaf.substr(0, leaf.find(".prefab.json"));
            if (LevelDescription::objectCode(leaf) == row.code) base = leaf;
        }
        ASSERT_FALSE(base.empty()) << "no template in " << folder;
        eng::SceneManager::instance().resetForTests();
        std::string error;
        eng::GameObject* go = eng::instantiateTemplate("Scene/DecomposeScene/prefabs/daoju/daoju/" + base, &error);
        EXPECT_NE(go, nullptr) << error;
    }
    eng::SceneManager::instance().resetForTests();
}

}  // namespace

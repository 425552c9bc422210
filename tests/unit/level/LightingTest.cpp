/*
 * Checks which fog, ambient light, light maps, material tints and shared textures a level gets. A
 * level is a pair of big and small map indices that leads to a terrain base number, and fog, light
 * maps and some tints follow from that base. The code under test writes into global state, chiefly
 * RenderSettings::current(), and the tests read the results back from there. The last test reaches
 * the same setup through function hooks instead of direct calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/GameData.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "level/CT_LightMapping.h"
#include "level/CT_Material.h"
#include "level/Fog.h"
#include "level/MapCastLightMap.h"
#include "level/TextureUnload.h"
#include "level/LightingHooks.h"
#include "progress/FileData.h"

using namespace eng;

namespace {

class LightingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings, the resource cache and the GameData flags are global, so without these resets
        // a test would start from the leftovers of the one before.
        RenderSettings::reset();
        Resources::clearCache();
        Resources::setRoot(RF_ASSET_DIR);
        GameData::isSmallScreen = false;
        GameData::isRestartScene = 0;
    }
    void TearDown() override {
        // SetUp does not touch the map indices, so they go back to level 0_0 here for the next
        // test.
        GameData::bigMapIndex = GameData::smallMapIndex = 0;
        GameData::isSmallScreen = false;
        GameData::isRestartScene = 0;
        RenderSettings::reset();
        SceneManager::instance().resetForTests();
    }
    static void select(int big, int small) {
        GameData::bigMapIndex = big;
        GameData::smallMapIndex = small;
    }
};

TEST_F(LightingTest, FogAndAmbientByTerrainBase) {
    struct Case {
        int big, small;
        bool fog;
        glm::vec3 colour;
        float start, end;
    } cases[] = {
        {0, 15, true, {251, 249, 146}, 89.99f, 197.8f},   // the teaching level: base 0
        {0, 2, true, {8, 18, 32}, 48.f, 146.95f},        // base 2
        {1, 2, false, {}, 0, 0},                         // base 5: no fog
        {2, 13, true, {202, 107, 50}, 41.17f, 142.2f},   // base 7
        {3, 14, true, {228, 242, 255}, 59.42f, 266.95f}, // base 11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.big << "_" << c.small);
        // Each row starts from fresh settings, so its result cannot come from the row before it.
        RenderSettings::reset();
        select(c.big, c.small);
        Fog::init();
        const auto& rs = RenderSettings::current();
        EXPECT_EQ(rs.fog.enabled, c.fog);
        if (c.fog) {
            // Colours are stored as fractions of one, so 251 is kept as about 0.984 and scaled
            // back by 255; rounding is why a small difference is allowed.
            EXPECT_NEAR(rs.fog.color.r * 255.f, c.colour.r, 1e-3f);
            EXPECT_NEAR(rs.fog.color.g * 255.f, c.colour.g, 1e-3f);
            EXPECT_NEAR(rs.fog.color.b * 255.f, c.colour.b, 1e-3f);
            EXPECT_FLOAT_EQ(rs.fog.start, c.start);
            EXPECT_FLOAT_EQ(rs.fog.end, c.end);
        }
        EXPECT_NEAR(rs.ambientLight.r * 255.f, 135.f, 1e-3f);   // fog or not
    }
}

TEST_F(LightingTest, SmallScreensKeepFogAndAmbientUntouched) {
    auto& rs = RenderSettings::current();
    // Fog::init on a large screen with base 0 gives fog on and an ambient of 135 / 255, about
    // 0.53. These starting values differ from both, so a write would show.
    rs.fog.enabled = false;
    rs.ambientLight = glm::vec4(0.1f);
    GameData::isSmallScreen = true;
    select(0, 0);
    Fog::init();
    EXPECT_FALSE(rs.fog.enabled);
    EXPECT_EQ(rs.ambientLight, glm::vec4(0.1f));
}

TEST_F(LightingTest, CastArrayFollowsTheTerrainBaseTable) {
    MapCastLightMap::init();
    EXPECT_EQ(MapCastLightMap::castArray[0][0], 0);
    EXPECT_EQ(MapCastLightMap::castArray[0][2], 2);
    EXPECT_EQ(MapCastLightMap::castArray[1][2], 5);
    EXPECT_EQ(MapCastLightMap::castArray[2][13], 7);
    EXPECT_EQ(MapCastLightMap::castArray[3][14], 11);
}

TEST_F(LightingTest, LightMapsOfTheTerrainBaseAndKeptOnARestart) {
    // The two light maps of a base are numbered 2 * base and 2 * base + 1: base 7 gives 14 and 15,
    // base 0 gives 0 and 1.
    EXPECT_EQ(CT_LightMapping::firstLightMap(7), "Scene/LightMap/Ground/14");
    EXPECT_EQ(CT_LightMapping::secondLightMap(7), "Scene/LightMap/Ground/15");
    GameObject& go = activeScene().createObject("lightMapping");
    auto& lm = go.addComponent<CT_LightMapping>();
    select(0, 15);   // the teaching level: maps 0 and 1
    lm.lightMappingStart();
    auto& maps = RenderSettings::current().lightmaps;
    ASSERT_EQ(maps.size(), 2u);
    ASSERT_TRUE(maps[0] && maps[1]);
    EXPECT_EQ(maps[0], Texture::load("Scene/LightMap/Ground/0"));
    EXPECT_EQ(maps[1], Texture::load("Scene/LightMap/Ground/1"));
    // A restart of the same level keeps what is installed.
    RenderSettings::current().lightmaps.clear();
    // The list has just been emptied, so a start that installed the maps again would leave two
    // entries; an empty list proves that the flag made it skip the work.
    GameData::isRestartScene = 1;
    lm.lightMappingStart();
    EXPECT_TRUE(RenderSettings::current().lightmaps.empty());
}

TEST_F(LightingTest, MaterialTintsByBigMapAndBase) {
    GameObject& go = activeScene().createObject("material");
    auto& m = go.addComponent<CT_Material>();
    std::vector<LevelProblem> problems;
    ASSERT_TRUE(m.loadMaterials(&problems)) << (problems.empty() ? "" : problems[0].text());
    auto rgb = [](const std::shared_ptr<Material>& mat) { return glm::vec3(mat->color) * 255.f; };
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; };
    m.setMaterial(0, 0);
    EXPECT_TRUE(near(rgb(m.chengshiSkyBox), {173, 126, 75}));
    m.setMaterial(0, 2);
    EXPECT_TRUE(near(rgb(m.chengshiSkyBox), {5, 9, 17}));
    m.setMaterial(2, 3);   // base 7
    EXPECT_TRUE(near(rgb(m.shamolu), {255, 236, 215}));
    EXPECT_TRUE(near(rgb(m.shamoSkyBox), {128, 95, 69}));
    m.setMaterial(2, 0);   // base 6
    EXPECT_TRUE(near(rgb(m.shamoShitou), {185, 185, 185}));
    m.setMaterial(3, 1);   // base 10
    EXPECT_TRUE(near(rgb(m.snowSkyBox), {19, 22, 27}));
    // The call before tinted this same material {19, 22, 27}, so the grey shows that a later level
    // overwrites an earlier tint.
    m.setMaterial(1, 0);
    EXPECT_TRUE(near(rgb(m.snowSkyBox), {150, 150, 150}));
    EXPECT_NEAR(RenderSettings::current().ambientLight.g * 255.f, 135.f, 1e-3f);
}

TEST_F(LightingTest, TexturesLoadOnceAndTheHolderIsUnique) {
    GameObject& a = activeScene().createObject("a");
    auto& first = a.addComponent<TextureUnload>();
    EXPECT_EQ(TextureUnload::textureManager.get(), &first);
    EXPECT_EQ(a.name(), "TextureUnload");
    Ref<GameObject> b(&activeScene().createObject("b"));
    b->addComponent<TextureUnload>();
    activeScene().endOfFrame();
    EXPECT_FALSE(b);   // a second holder removes its own object
    EXPECT_EQ(TextureUnload::textureManager.get(), &first);

    TextureUnload::loadTexture();
    auto held = TextureUnload::daoju1;
    ASSERT_TRUE(held);
    // A second load must neither replace the held texture nor add cache entries, so both are
    // compared.
    const size_t cached = Resources::cachedCount();
    TextureUnload::loadTexture();
    EXPECT_EQ(TextureUnload::daoju1, held);
    EXPECT_EQ(Resources::cachedCount(), cached);
}

TEST_F(LightingTest, TheSaveDataLoadSetsUpTheLighting) {
    installLightingHooks();
    // The table is static and another test may have filled it already; -1 ensures that the 7 read
    // below was written by the hook.
    MapCastLightMap::castArray[2][13] = -1;
    ASSERT_TRUE(GameData::lightingTableInit);
    GameData::lightingTableInit();
    EXPECT_EQ(MapCastLightMap::castArray[2][13], 7);
    select(1, 2);   // base 5: no fog
    // Fog is switched on first, so finding it off means the hook ran the fog setup for base 5.
    RenderSettings::current().fog.enabled = true;
    ASSERT_TRUE(FileData::lightingInit);
    FileData::lightingInit();
    EXPECT_FALSE(RenderSettings::current().fog.enabled);
    // TearDown leaves the hooks alone, so they are cleared here to keep them out of later tests.
    GameData::lightingTableInit = nullptr;
    FileData::lightingInit = nullptr;
}

}  // namespace

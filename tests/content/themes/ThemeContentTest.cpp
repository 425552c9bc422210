#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <set>
#include <string>

#include "core/Func.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "level/MapCastLightMap.h"

namespace {

class ThemeContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::Resources::setRoot(RF_ASSET_DIR);
        eng::registerRenderComponents();
    }
    void SetUp() override { eng::SceneManager::instance().resetForTests(); }
    void TearDown() override { eng::SceneManager::instance().resetForTests(); }

    static eng::GameObject* place(const std::string& path) {
        std::string error;
        eng::GameObject* go = eng::instantiateTemplate(path, &error);
        EXPECT_NE(go, nullptr) << error;
        return go;
    }

    // The terrain bases the level table can ask for, the teaching level's included.
    static std::set<int> usedBases() {
        std::set<int> out{Func::getMapIndex(0, 15)};
        for (int big = 0; big < 4; ++big)
            for (int small = 0; small < 15; ++small) out.insert(Func::getMapIndex(big, small));
        return out;
    }
};

// Every level gets a light rig that exists and holds one sun; the baker and the small-screen
// cut both rely on there being exactly one directional light.
TEST_F(ThemeContent, EveryLevelsLightRigLoadsWithOneSun) {
    MapCastLightMap::init();
    std::set<int> rigs;
    for (const auto& row : MapCastLightMap::castArray) rigs.insert(row.begin(), row.end());
    EXPECT_EQ(rigs.size(), 12u);
    for (int k : rigs) {
        eng::GameObject* rig = place("Scene/Light/" + std::to_string(k));
        if (!rig) continue;
        int suns = 0;
        for (eng::Light* l : rig->getComponentsInChildren<eng::Light>(true)) {
            if (l->type == eng::LightType::Directional) ++suns;
            EXPECT_GT(l->intensity, 0.f) << "rig " << k;
        }
        EXPECT_EQ(suns, 1) << "rig " << k;
    }
}

// Every base stands behind the track (or below it), so nothing comes between the chase camera
// on the +x side and the rider, and carries the flare holder the builder switches on at the goal.
TEST_F(ThemeContent, TerrainBasesStandBehindTheTrackWithTheirFlare) {
    const std::set<int> bases = usedBases();
    ASSERT_EQ(bases.size(), 12u);
    for (int n : bases) {
        eng::GameObject* base = place("Scene/DecomposeScene/prefabs/scene/base_" + std::to_string(n));
        if (!base) continue;
        eng::Transform* bounds = base->transform().findDeep("bounds");
        ASSERT_NE(bounds, nullptr) << "base " << n;
        eng::Transform* flare = bounds->find("flare");
        ASSERT_NE(flare, nullptr) << "base " << n;
        EXPECT_FALSE(flare->gameObject().activeSelf()) << "base " << n << ": the flare shows only after the goal";
        const auto renderers = base->getComponentsInChildren<eng::MeshRenderer>(true);
        EXPECT_GT(renderers.size(), 20u) << "base " << n;
        for (eng::MeshRenderer* r : renderers) {
            const eng::Bounds b = r->worldBounds();
            ASSERT_FALSE(b.empty()) << "base " << n << ": " << r->gameObject().name();
            const bool behind = b.max.x < -6.f, below = b.max.y < -2.5f;
            EXPECT_TRUE(behind || below) << "base " << n << ": " << r->gameObject().name() << " reaches x "
                                         << b.max.x << " at height " << b.max.y;
        }
    }
}

// The builder places the smoke template's root unrotated, sets the start values it draws and
// plays it: the emitter must point up, loop, and wait for that play.
TEST_F(ThemeContent, ChimneySmokeRisesAndWaitsForTheBuilder) {
    eng::GameObject* smoke = place("Scene/Model/smoke");
    ASSERT_NE(smoke, nullptr);
    auto* ps = smoke->getComponentInChildren<eng::ParticleSystem>(true);
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->settings.looping);
    EXPECT_FALSE(ps->settings.playOnAwake);
    EXPECT_EQ(ps->settings.shape, eng::EmitterShape::Cone);
    EXPECT_GT(glm::dot(ps->transform().forward(), glm::vec3(0, 1, 0)), 0.95f);
    EXPECT_NE(ps->material, nullptr);
}

}  // namespace

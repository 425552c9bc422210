#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/Func.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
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

// The scenery's outlines (cliff ridges, ragged snow caps, dunes) are generated; one that crosses
// itself loses part of its face to the triangulation without a word, so each outline's caps
// must cover its whole area.
TEST_F(ThemeContent, SceneryOutlinesAreDrawnWhole) {
    for (int n = 0; n < 12; ++n) {
        const std::string file = std::string(RF_ASSET_DIR) + "/Scene/DecomposeScene/prefabs/scene/base_" + std::to_string(n) + ".prefab.json";
        std::ifstream in(file);
        const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(tree.is_discarded()) << file;
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
            for (const auto& c : o.value("components", nlohmann::json::array())) {
                const nlohmann::json mesh = c.value("mesh", nlohmann::json::object());
                if (mesh.value("shape", "") != "extrude") continue;
                std::vector<glm::vec2> outline;
                for (const auto& q : mesh["profile"]) outline.emplace_back(q[0].get<float>(), q[1].get<float>());
                double area = 0;
                for (size_t i = 0; i < outline.size(); ++i) {
                    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
                    area += 0.5 * (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y);
                }
                auto m = eng::MeshBuilder::extrudedProfile(outline, mesh["width"].get<float>());
                const auto& p = m->positions();
                const auto& nrm = m->normals();
                const auto& t = m->triangles();
                double caps = 0;
                for (size_t i = 0; i + 2 < t.size(); i += 3)
                    if (std::abs(nrm[t[i]].x) > 0.99f)
                        caps += 0.5 * glm::length(glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]));
                EXPECT_NEAR(caps, 2 * std::abs(area), 1e-3 * std::abs(area) + 1e-3)
                    << "base " << n << ": " << o.value("name", "");
            }
            for (const auto& ch : o.value("children", nlohmann::json::array())) walk(ch);
        };
        walk(tree);
    }
}

}  // namespace

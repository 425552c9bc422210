/*
 * Turns a list of (z, y) points into a strip of ground and fills the race controllers with the
 * objects they expect. The factories set only the profile and the goal; a test adds its
 * checkpoints and coins before calling build. buildGround makes the collider once, and groundY
 * reads the same profile to set objects on it. Everything else hangs under dynamicRoot, so reset
 * can remove it with one destroy and a later build can make it afresh on the old ground.
 */
#include "TestTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/gtc/constants.hpp>

#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_Start.h"
#include "core/Coin.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/template/Template.h"
#include "level/BuildScenes.h"

namespace {
// Ground behind the start at z = 0, so the motorcycle has something under it there.
constexpr float kStartZ = -30.f;
constexpr float kRunOut = 60.f;   // ground beyond the goal

// Returns null after printing the error. The callers go on without the template, leaving out the
// triggers or coin bodies it would have given.
std::shared_ptr<eng::Template> load(const char* path) {
    std::string error;
    auto t = eng::TemplateLoader::load(path, &error);
    if (!t) std::fprintf(stderr, "test track: %s\n", error.c_str());
    return t;
}
}  // namespace

std::shared_ptr<TestTrack> TestTrack::flat(float goalZ) {
    auto t = std::make_shared<TestTrack>();
    t->profile = {{kStartZ, 0.f}, {goalZ + kRunOut, 0.f}};
    t->goalZ = goalZ;
    return t;
}

std::shared_ptr<TestTrack> TestTrack::ramp30(float rise, float goalZ) {
    auto t = std::make_shared<TestTrack>();
    // A rise of 5 m needs 5 / tan 30° = 8.66 m of run, so the top is at z = 28.66. The goal plus
    // the run-out must lie beyond that to keep z rising.
    float run = rise / std::tan(glm::radians(30.f));
    t->profile = {{kStartZ, 0.f}, {20.f, 0.f}, {20.f + run, rise}, {goalZ + kRunOut, rise}};
    t->goalZ = goalZ;
    return t;
}

std::shared_ptr<TestTrack> TestTrack::kicker2m(float goalZ) {
    auto t = std::make_shared<TestTrack>();
    // A 2 m lip reached over 6 m (about 18°), then a sheer face back to the ground.
    t->profile = {{kStartZ, 0.f}, {34.f, 0.f}, {40.f, 2.f}, {40.01f, 0.f}, {goalZ + kRunOut, 0.f}};
    t->goalZ = goalZ;
    return t;
}

std::shared_ptr<TestTrack> TestTrack::drop(float depth, float goalZ) {
    auto t = std::make_shared<TestTrack>();
    // The face is 1 cm deep rather than vertical, so z still rises and every z has one height.
    t->profile = {{kStartZ, 0.f}, {30.f, 0.f}, {30.01f, -depth}, {goalZ + kRunOut, -depth}};
    t->goalZ = goalZ;
    return t;
}

// Finds the first segment ending at or after z and interpolates in it. On the kicker, z = 37 lies
// halfway from (34, 0) to (40, 2) and gives 1.
float TestTrack::groundY(float z) const {
    if (profile.empty()) return 0.f;
    if (z <= profile.front().x) return profile.front().y;
    for (size_t i = 1; i < profile.size(); ++i) {
        const glm::vec2 a = profile[i - 1], b = profile[i];
        if (z <= b.x) return b.x == a.x ? b.y : a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x);
    }
    return profile.back().y;
}

void TestTrack::buildGround() {
    eng::GameObject& g = eng::activeScene().createObject("dimian");
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    // Point i gives two vertices, number 2i on the -x edge and 2i + 1 on the +x edge.
    for (const glm::vec2& p : profile) {
        vertices.push_back({-WIDTH / 2, p.y, p.x});
        vertices.push_back({WIDTH / 2, p.y, p.x});
    }
    // Written as i + 1 < size because size - 1 would wrap round for an empty profile.
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // The first segment gives triangles 0, 2, 1 and 1, 2, 3. Both wind so that their normals
        // point up, towards the wheels.
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
    auto& collider = g.addComponent<eng::MeshCollider>();
    std::string error;
    if (!collider.setTriangles(std::move(vertices), std::move(indices), &error))
        std::fprintf(stderr, "test track: %s\n", error.c_str());
    collider.setSharedMaterial(eng::PhysicMaterial::load(BuildScenes::SCENE_NORMAL_MATERIAL));
    Func::setLayer(g, Layer::BAKED_OBJ);
    // Remembered so that later builds find the ground and do not add a second one.
    ground = &g;
}

// Hangs a light to the side of its parent and above it, with two named children. Checkpoints pass
// the returned light on to their trigger.
eng::GameObject& TestTrack::signal(eng::Transform& parent, const char* name) {
    eng::Scene& scene = eng::activeScene();
    eng::GameObject& light = scene.createObject(name, &parent);
    light.transform().setLocalPosition({3.f, 2.f, 0.f});
    scene.createObject("shang", &light.transform()).transform().setLocalPosition({0.f, 0.5f, 0.f});
    scene.createObject("xia", &light.transform());
    return light;
}

void TestTrack::build(Controler& hub) {
    // Kept across builds. A load that failed leaves null and is tried again at the next build.
    if (!triggerTemplate_) triggerTemplate_ = load("Scene/Model/baseCubeTrigger");
    if (!coinTemplate_) coinTemplate_ = load(BuildScenes::COIN_TEMPLATE);
    if (!ground) buildGround();
    eng::Scene& scene = eng::activeScene();
    eng::GameObject& root = scene.createObject("testTrack_unCombiineMesh");
    // The parent of start, goal, checkpoints and coins; anything created outside it would survive
    // a reset.
    dynamicRoot = &root;

    eng::GameObject& start = scene.createObject("start", &root.transform());
    signal(start.transform(), "startLight");
    // A controller missing from the hub skips its part, so a test can ride with fewer of them.
    if (auto* s = hub.ct_start.get()) {
        s->startTransform = &start;
        s->load(hub, start);
    }

    eng::GameObject& end = scene.createObject("end", &root.transform());
    end.transform().setPosition({0.f, groundY(goalZ), goalZ});
    if (auto* e = hub.ct_end.get()) {
        e->endTransform = &end;
        e->loadLanuch();
        if (triggerTemplate_) e->createTrigger(triggerTemplate_->root());
    }

    if (auto* cps = hub.ct_checkPoint.get()) {
        for (float z : checkPoints) {
            eng::GameObject& marker = scene.createObject("sign", &root.transform());
            marker.transform().setPosition({0.f, groundY(z), z});
            cps->checkPointList.emplace_back(&marker);
            eng::GameObject& light = signal(marker.transform(), "directive");
            if (triggerTemplate_) cps->createTrigger(light, triggerTemplate_->root(), marker, glm::vec3(0.f), -100.f, 100.f);
        }
        // Sorted once all are in, since checkPoints may be given in any order.
        cps->sortCheckPoint();
    }

    if (auto* coinList = hub.ct_coin.get()) {
        for (float z : coins) {
            eng::GameObject& marker = scene.createObject("coin", &root.transform());
            marker.transform().setPosition({0.f, groundY(z) + COIN_HEIGHT, z});
            if (coinTemplate_) {
                eng::GameObject& c = eng::instantiate(coinTemplate_->root(), &marker.transform());
                // Puts the copy right on its marker, whatever position the template holds.
                c.transform().setLocalPosition(glm::vec3(0.f));
                if (auto* coin = c.getComponentInChildren<Coin>(true)) coin->controler = &hub;
            }
            // The marker is listed even without a template, so the coin count still matches coins.
            coinList->coinList.emplace_back(&marker);
        }
        coinList->sortCoin();
    }
}

void TestTrack::reset(Controler&) {
    // Does nothing when there is no root, so it can be called before the first build or twice in a
    // row.
    if (auto* root = dynamicRoot.get()) eng::destroy(*root);
    dynamicRoot.reset();
}

#include "level/BuildScenes.h"

#include <algorithm>
#include <iostream>
#include <random>

#include "camera/CT_Particle.h"
#include "camera/FollowMotor.h"
#include "camera/SnowParticle.h"
#include "camera/YuParticle.h"
#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_Game.h"
#include "core/CT_Start.h"
#include "core/Coin.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/StaticBatching.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "level/CT_Material.h"
#include "level/ObjectTree.h"
#include "level/TextSplit.h"
#include "screens/race/GamingDisplayUI.h"
#include "level/ConvertColider.h"
#include "level/GlobalDefine.h"
#include "level/GroundLightMap.h"
#include "objects/Bomb.h"
#include "objects/Bouncing.h"
#include "objects/Brige.h"
#include "objects/Concretepipe.h"
#include "objects/CrashPlate.h"
#include "objects/Fan.h"
#include "objects/Fire.h"
#include "objects/JointMoveObj.h"
#include "objects/LevelObject.h"
#include "objects/Lift.h"
#include "objects/MoveObj.h"
#include "objects/RotateBucket.h"
#include "objects/TriggerBucket.h"
#include "objects/SeaTrigger.h"
#include "objects/WindSnowTrigger.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace {

// The object and its whole subtree, parents before children.
void collectTree(eng::GameObject& go, std::vector<eng::Ref<eng::GameObject>>& out) {
    out.emplace_back(&go);
    for (eng::Transform* c : go.transform().children()) collectTree(c->gameObject(), out);
}

bool isJointPlate(std::string_view code) {
    static constexpr std::string_view kCodes[] = {"cf-ttb", "cf-gtf", "cf-dsb", "cf-dsbb", "cf-ttf", "cf-tgb",
                                                  "cf-tbc", "cf-tbb", "cf-ttd", "cf-hba", "cf-tbd", "cf-tbe"};
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// Rotating drums: 0 spin when near, 1 spin 0.3 s after a touch, 2 light drums; -1 not a drum.
int drumIndex(std::string_view code) {
    for (std::string_view c : {"cf-gtb", "cf-yh", "cf-hqa", "cf-tbca", "cf-gtab"})
        if (c == code) return 0;
    if (code == "cf-gtd" || code == "cf-gtg") return 1;
    if (code == "cf-gtda" || code == "cf-gtea") return 2;
    return -1;
}

eng::Bounds meshBounds(eng::GameObject& go) {
    auto* r = go.getComponent<eng::MeshRenderer>();
    return r && r->sharedMesh() ? r->sharedMesh()->bounds() : eng::Bounds{};
}

void setLayerOnly(eng::GameObject& go, const char* name) {
    int layer = eng::Layers::nameToLayer(name);
    if (layer >= 0) go.setLayer(layer);
}

}  // namespace

std::string BuildScenes::levelName(int big, int small) {
    return std::string(GlobalDefine::SIGN) + std::to_string(big) + "_" + std::to_string(small);
}

Controler* BuildScenes::hub() const { return ct_game ? ct_game->controler.get() : nullptr; }

int BuildScenes::buildMode() const { return GameData::isRestartScene; }

void BuildScenes::note(std::string file, std::string record, std::string field, std::string message) {
    LevelProblem p{std::move(file), std::move(record), std::move(field), std::move(message)};
    if (echoProblems) std::cerr << "level: " << p.text() << "\n";
    problems.push_back(std::move(p));
}

// ---- build ----------------------------------------------------------------------------------

bool BuildScenes::loadTemplates() {
    std::string error;
    cubeTrigger_ = eng::TemplateLoader::load(CUBE_TRIGGER_TEMPLATE, &error);
    if (!cubeTrigger_) note(CUBE_TRIGGER_TEMPLATE, "", "", error);
    baseCubeTrigger = cubeTrigger_ ? &cubeTrigger_->root() : nullptr;
    pipeTrigger_ = eng::TemplateLoader::load(PIPE_TRIGGER_TEMPLATE, &error);
    if (!pipeTrigger_) note(PIPE_TRIGGER_TEMPLATE, "", "", error);
    basePipeTrigger = pipeTrigger_ ? &pipeTrigger_->root() : nullptr;
    huoyanMaterial = eng::Material::load(FLAME_MATERIAL, &error);
    if (!huoyanMaterial) note(FLAME_MATERIAL, "", "", error);
    return cubeTrigger_ && pipeTrigger_ && huoyanMaterial;
}

bool BuildScenes::sceneBuildInit() {
    problems.clear();
    loadMaterial();
    loadParticle();
    buildSceneName = levelName(GameData::bigMapIndex, GameData::smallMapIndex);
    if (!sceneStaticRootCombine) sceneStaticRootCombine = &eng::GameObject::create(buildSceneName + "_stattcCombineMesh");
    if (!sceneRootUnCombine) sceneRootUnCombine = &eng::GameObject::create(buildSceneName + "_unCombiineMesh");
    eng::GameObject& staticRoot = *sceneStaticRootCombine;
    eng::GameObject& dynamicRoot = *sceneRootUnCombine;

    const std::string file = std::string(GlobalDefine::resourceFolder(GlobalDefine::FOLDER_DECOMPOSE_TXT)) + buildSceneName;
    std::string text, error;
    if (!eng::Resources::readText(file, text, &error)) {
        note(file, "", "", error);
        return false;
    }
    buildDetailInfo(staticRoot, dynamicRoot, text, file);
    if (!buildTerrain(staticRoot, dynamicRoot, buildSceneName)) return false;

    if (!parent) parent = &eng::GameObject::create("sceneParent");
    dynamicRoot.transform().setParent(&parent->transform());
    staticRoot.transform().setParent(&parent->transform());
    coordinateAdjust(*parent);
    addExtraToStatic();
    eng::StaticBatching::combine(staticRoot);
    return true;
}

void BuildScenes::loadMaterial() {
    std::string error;
    sceneNormalPhysicsMaterial = eng::PhysicMaterial::load(SCENE_NORMAL_MATERIAL, &error);
    if (!sceneNormalPhysicsMaterial) note(SCENE_NORMAL_MATERIAL, "", "", error);
    if (Controler* h = hub(); h && h->ct_material) h->ct_material->setMaterial(GameData::bigMapIndex, GameData::smallMapIndex);
}

void BuildScenes::loadParticle() {
    std::string error;
    coin = eng::TemplateLoader::load(COIN_TEMPLATE, &error);
    if (!coin) note(COIN_TEMPLATE, "", "", error);
    houseSmoke.reset();
    if (GameData::isSmallScreen) return;
    if (GameData::bigMapIndex == GlobalDefine::SNOW) {
        for (auto [path, field] : {std::pair{FORWARD_SNOW_WIND, &forwardDirectionSnowWind},
                                   std::pair{NEGATIVE_SNOW_WIND, &negativeDirectionSnowWind}}) {
            auto tpl = eng::TemplateLoader::load(path, &error);
            if (!tpl) {
                note(path, "", "", error);
                continue;
            }
            eng::GameObject& wind = eng::activeScene().instantiate(tpl->root());
            wind.setActive(false);
            *field = &wind;
        }
        snow = weather<SnowParticle>(SNOW_FLAKE, "snowFlake", snowParticle);
        houseSmoke = eng::TemplateLoader::load(SMOKE_TEMPLATE, &error);
        if (!houseSmoke) note(SMOKE_TEMPLATE, "", "", error);
    }
    const int small = GameData::smallMapIndex;
    if (GameData::bigMapIndex == GlobalDefine::CITY && (small == 2 || small == 7 || small == 13))
        yu = weather<YuParticle>(RAIN, "yuFlake", yuParticle);
}

template <class Effect>
eng::GameObject* BuildScenes::weather(const char* path, const char* name, eng::Ref<BaseParticle>& effect) {
    std::string error;
    auto tpl = eng::TemplateLoader::load(path, &error);
    if (!tpl) {
        note(path, "", "", error);
        return nullptr;
    }
    eng::GameObject& copy = eng::activeScene().instantiate(tpl->root());
    auto& e = copy.addComponent<Effect>();
    e.particle = &copy;
    Controler* h = hub();
    if (h && h->ct_biker && h->ct_biker->myBiker) e.startTransform = h->ct_biker->myBiker->root;
    if (h && h->ct_particle) h->ct_particle->register_(e, name);
    e.startParticle();
    effect = &e;
    return &copy;
}

void BuildScenes::buildDetailInfo(eng::GameObject& staticRoot, eng::GameObject& dynamicRoot, std::string_view text,
                                  const std::string& file) {
    std::vector<LevelProblem> found;
    std::vector<LevelRecord> records = LevelDescription::parse(text, file, &found);
    for (LevelProblem& p : found) note(p.file, p.record, p.field, p.message);
    for (const LevelRecord& r : records) bulidDetailInfo(staticRoot, dynamicRoot, r, file);
}

void BuildScenes::bulidDetailInfo(eng::GameObject& staticRoot, eng::GameObject& dynamicRoot, const LevelRecord& record,
                                  const std::string& file) {
    // A restart of the same level keeps the static instances of the previous build.
    if (buildMode() == GlobalDefine::OWN_SCENE && record.combinable) return;
    const std::string path = DAOJU_FOLDER + record.baseName;
    std::string error;
    auto tpl = eng::TemplateLoader::load(path, &error);
    if (!tpl) {
        note(file, record.label(), "template", error);
        return;
    }
    const bool hasRenderer = tpl->root().getComponent<eng::MeshRenderer>() != nullptr;
    std::vector<LevelPlacement> placements;
    if (!record.placements(hasRenderer, placements, &error)) {
        note(file, record.label(), "value list", error);
        return;
    }
    eng::GameObject& group = eng::GameObject::create(record.baseName, &(record.combinable ? staticRoot : dynamicRoot).transform());
    const int baked = eng::Layers::nameToLayer(Layer::BAKED_OBJ);
    for (const LevelPlacement& p : placements) {
        eng::GameObject& copy = eng::activeScene().instantiate(tpl->root(), p.position, p.rotation);
        copy.transform().setLocalScale(p.scale);
        copy.setName(record.name);
        if (p.lightmapped) {
            if (auto* r = copy.getComponent<eng::MeshRenderer>()) {
                r->lightmapIndex = p.lightmapIndex;
                r->lightmapScaleOffset = p.lightmapScaleOffset;
                if (baked >= 0) copy.setLayer(baked);
            }
        }
        copy.transform().setParent(&group.transform());
        extraAddPrefabMessage(copy);
    }
}

void BuildScenes::addMeshCollider(eng::GameObject& go) {
    auto* mc = go.getComponent<eng::MeshCollider>();
    if (!mc) mc = &levelobject::meshColliderFromRenderer(go);
    mc->setSharedMaterial(sceneNormalPhysicsMaterial);
}

void BuildScenes::addSuffixColliders(eng::GameObject& instance) {
    const auto suffix = LevelDescription::suffixColliders(instance.name());
    if (suffix.mesh) {
        levelobject::meshColliderFromRenderer(instance).setSharedMaterial(sceneNormalPhysicsMaterial);
    }
    const eng::Bounds b = meshBounds(instance);
    if (suffix.box) {
        auto& box = instance.addComponent<eng::BoxCollider>();
        if (!b.empty()) {
            box.setCenter(b.center());
            box.setSize(b.size());
        }
        box.setSharedMaterial(sceneNormalPhysicsMaterial);
    }
    if (suffix.capsule) {
        auto& cap = instance.addComponent<eng::CapsuleCollider>();
        if (!b.empty()) {
            const glm::vec3 s = b.size();
            cap.setCenter(b.center());
            cap.setRadius(std::max(s.x, s.z) * 0.5f);
            cap.setHeight(s.y);
        }
        cap.setSharedMaterial(sceneNormalPhysicsMaterial);
    }
    if (suffix.sphere) {
        auto& sphere = instance.addComponent<eng::SphereCollider>();
        if (!b.empty()) sphere.fitBounds(b.min, b.max);
        sphere.setSharedMaterial(sceneNormalPhysicsMaterial);
    }
}

void BuildScenes::extraAddPrefabMessage(eng::GameObject& instance) {
    addSuffixColliders(instance);
    const std::string code(LevelDescription::objectCode(instance.name()));
    if (Controler* h = hub(); h && h->converCollider) h->converCollider->convertCollider(code, instance);
    behaviour(code, instance);
}

void BuildScenes::behaviour(const std::string& code, eng::GameObject& instance) {
    Controler* h = hub();
    const std::string& name = instance.name();
    auto blockWithTrigger = [&](int index) {
        if (baseCubeTrigger) instance.addComponent<MoveObj>().createMoveTrigger(*baseCubeTrigger, name, index);
    };
    auto fire = [&]() {
        auto& f = instance.addComponent<Fire>();
        f.controler = h;
        if (h) f.ct_motor = h->ct_motor;
    };
    auto convex = [&]() {
        if (auto* mc = instance.getComponent<eng::MeshCollider>()) mc->setConvex(true);
    };
    if (code == "cf-fsab") {
        for (eng::GameObject* child : directChildren(instance)) {
            if (contains(child->name(), "fs-b") && baseCubeTrigger) {
                auto& fan = child->addComponent<Fan>();
                fan.createFan(*baseCubeTrigger, name, instance);
                if (h) fan.ct_motor = h->ct_motor;
                fanList.emplace_back(&fan);
            }
            addMeshCollider(*child);
        }
    } else if (code == "sn-a") {
        if (basePipeTrigger) {
            auto& pipe = instance.addComponent<Concretepipe>();
            pipe.addMessage(*basePipeTrigger);
            concretePipeList.emplace_back(&pipe);
        }
    } else if (code == "cf-zd") {
        instance.addComponent<Bomb>().controler = h;
    } else if (code == "cf-sjtcd") {
        for (eng::GameObject* child : directChildren(instance)) {
            if (contains(child->name(), "sjt-c") && h) {
                auto& pad = child->addComponent<Bouncing>();
                addMeshCollider(*child);
                pad.buildBounce(name, *h);
            } else {
                addMeshCollider(*child);
            }
        }
    } else if (code == "cf-sjtc" || code == "cf-sjtb") {
        for (eng::GameObject* child : directChildren(instance)) {
            if (contains(child->name(), "sjt-b")) child->addComponent<Lift>().createLiftTrigger(h, code == "cf-sjtc" ? 0 : 1, name);
            else addMeshCollider(*child);
        }
    } else if (code == "cf-sjta") {
        instance.addComponent<Lift>().createLiftTrigger(h, 2, name);
    } else if (code == "cf-jzx" || code == "cf-sjtz") {
        instance.addComponent<Lift>().createLiftTrigger(h, 3, name);
    } else if (code == "cf-yta") {
        fire();
        blockWithTrigger(0);
    } else if (code == "cf-ytb" || code == "cf-gte" || code == "cf-xza") {
        blockWithTrigger(1);
    } else if (code == "cf-snc") {
        convex();
        blockWithTrigger(1);
    } else if (code == "yt-a") {
        fire();
        instance.addComponent<MoveObj>().createFireBucket();
    } else if (code == "cf-xzb" || code == "cf-xze" || code == "cf-dlmb" || code == "cf-gtaa") {
        if (code == "cf-xze" || code == "cf-gtaa") convex();
        auto& block = instance.addComponent<MoveObj>();
        block.createMoveTrigger(name);
        if (code == "cf-dlmb") block.isStay = true;
    } else if (int drum = drumIndex(code); drum >= 0) {
        auto& bucket = instance.addComponent<RotateBucket>();
        bucket.controler = h;
        bucket.buildBucket(name, levelobject::motor(h), drum);
    } else if (isJointPlate(code)) {
        instance.addComponent<JointMoveObj>().createJoint(name, 0);
    } else if (code == "cf-jzxb") {
        auto& plate = instance.addComponent<JointMoveObj>();
        plate.createJoint(name, 1);
        if (h && h->ct_biker) plate.myBiker = h->ct_biker->myBiker;
    } else if (code == "cf-tqa") {
        instance.addComponent<Brige>().buildBrige(levelobject::motor(h), name);
    } else if (code == "cf-sntt") {
        if (h) instance.addComponent<TriggerBucket>().buildTrigger(*h, name);
    } else if (code == "cf-hbe") {
        instance.addComponent<CrashPlate>().controler = h;
    } else if (code == "cf-hq" && !GameData::isSmallScreen) {
        fire();
        addFlame(instance);
    }
}

void BuildScenes::addFlame(eng::GameObject& instance) {
    // Flames rising off the burning object's own surface.
    auto& ps = instance.addComponent<eng::ParticleSystem>();
    eng::ParticleSettings& s = ps.settings;
    s.startSize = {0.8f, 1.f};
    s.startLifetime = {0.5f, 0.8f};
    s.emissionRate = {35.f, 45.f};
    s.localVelocity = {0.f, 0.f, 2.5f};
    s.randomVelocity = {0.4f, 0.4f, 0.f};
    s.force = {0.f, 0.2f, 0.f};
    s.randomForce = {0.f, 0.1f, 0.f};
    s.shape = eng::EmitterShape::MeshSurface;
    if (auto* r = instance.getComponent<eng::MeshRenderer>()) s.emitterMesh = r->sharedMesh();
    ps.material = huoyanMaterial;
    ps.play();
}

// ---- terrain and markers ----------------------------------------------------------------------

bool BuildScenes::buildTerrain(eng::GameObject& staticRoot, eng::GameObject& dynamicRoot, const std::string& terrainName) {
    const std::string folder(GlobalDefine::resourceFolder(GlobalDefine::FOLDER_DECOMPOSE_PREFAB_SCENE));
    std::string error;
    auto terrainTpl = eng::TemplateLoader::load(folder + terrainName, &error);
    if (!terrainTpl) {
        note(folder + terrainName, "", "", error);
        return false;
    }
    eng::GameObject& copy = eng::activeScene().instantiate(terrainTpl->root());
    copy.setName(std::string(GlobalDefine::TERRAIN));
    const bool keepsStatic = buildMode() == GlobalDefine::OWN_SCENE;
    if (!keepsStatic) {
        terrain = &copy;
        const int base = Func::getMapIndex(GameData::bigMapIndex, GameData::smallMapIndex);
        const std::string basePath = folder + "base_" + std::to_string(base);
        if (auto baseTpl = eng::TemplateLoader::load(basePath, &error)) {
            eng::GameObject& baseCopy = eng::activeScene().instantiate(baseTpl->root());
            std::vector<eng::Ref<eng::GameObject>> all;
            collectTree(baseCopy, all);
            eng::GameObject* holder = nullptr;
            for (auto& g : all)
                if (g->name() == GlobalDefine::BOUNDS) holder = g.get();
            boundsFlare = nullptr;
            if (holder)
                for (eng::GameObject* c : directChildren(*holder))
                    if (c->name() == GlobalDefine::FLARE) boundsFlare = c;
            if (boundsFlare) boundsFlare->setActive(false);
            else note(basePath, "bounds", "flare", "no \"bounds\" holder with a \"flare\" child");
            baseCopy.transform().setParent(&copy.transform());
        } else {
            note(basePath, "", "", error);
        }
        copy.transform().setParent(&staticRoot.transform());
    }
    extraAddRootMessage(copy, dynamicRoot);
    // A restart only borrows the copy's markers; the previous terrain still stands.
    if (keepsStatic) copy.scene().destroyImmediate(copy);
    return true;
}

void BuildScenes::onlySaveObjPosition(eng::GameObject& go) {
    if (auto* r = go.getComponent<eng::MeshRenderer>()) go.scene().destroyImmediate(*r);
}

eng::GameObject& BuildScenes::solidWall(eng::GameObject& under, const glm::vec3& position) {
    eng::GameObject& wall = eng::activeScene().instantiate(*baseCubeTrigger, position, glm::quat(1, 0, 0, 0));
    if (auto* c = wall.getComponent<eng::Collider>()) c->setIsTrigger(false);
    wall.transform().setParent(&under.transform());
    return wall;
}

void BuildScenes::handleStart(eng::GameObject& start, const std::vector<eng::Ref<eng::GameObject>>& all,
                              eng::GameObject& dynamicRoot) {
    Controler* h = hub();
    onlySaveObjPosition(start);
    const bool hasLight = start.transform().childCount() > 0;
    if (!hasLight) note(buildSceneName, "start", "start light", "the start marker has no child for its light");
    if (h && h->ct_start) {
        h->ct_start->startTransform = &start;
        if (hasLight) h->ct_start->load(*h, start);
    }
    start.transform().setParent(&dynamicRoot.transform());
    if (baseCubeTrigger) solidWall(start, start.transform().position() - glm::vec3(0.f, 0.f, START_WALL_BACK));
    bool anyEnd = false;
    for (const auto& g : all) {
        if (!g || g->name() != GlobalDefine::END) continue;
        anyEnd = true;
        eng::GameObject& end = *g;
        onlySaveObjPosition(end);
        if (h && h->ct_end) {
            h->ct_end->endTransform = &end;
            h->ct_end->loadLanuch();
            if (baseCubeTrigger) h->ct_end->createTrigger(*baseCubeTrigger);
        }
        if (baseCubeTrigger) solidWall(end, end.transform().position() + glm::vec3(0.f, 0.f, END_WALL_AHEAD));
        end.transform().setParent(&dynamicRoot.transform());
    }
    if (!anyEnd) note(buildSceneName, "end", "", "the terrain has no \"end\" marker");
}

void BuildScenes::extraAddRootMessage(eng::GameObject& terrainCopy, eng::GameObject& dynamicRoot) {
    m_CheckPointIndex = 0;
    Controler* h = hub();
    const bool restart = buildMode() == GlobalDefine::OWN_SCENE;
    std::vector<eng::Ref<eng::GameObject>> all;
    collectTree(terrainCopy, all);
    bool anyStart = false;
    for (const auto& ref : all) {
        if (!ref) continue;
        eng::GameObject& go = *ref;
        const std::string& name = go.name();
        if (name == GlobalDefine::SEA && !restart) {
            const eng::Bounds b = meshBounds(go);
            auto& box = go.addComponent<eng::BoxCollider>();
            glm::vec3 centre = b.empty() ? glm::vec3(0.f) : b.center();
            glm::vec3 size = b.empty() ? glm::vec3(1.f) : b.size();
            centre.z -= 10.f;
            size.z = 20.f;
            box.setCenter(centre);
            box.setSize(size);
            box.setIsTrigger(true);
            go.addComponent<SeaTrigger>().controler = h;
        }
        if (name == GlobalDefine::SKY && !restart) Func::setLayer(go, Layer::SKYBOX);
        if (name == GlobalDefine::UN_MESH) go.transform().setParent(&dynamicRoot.transform());
        if (name == GlobalDefine::START) {
            anyStart = true;
            handleStart(go, all, dynamicRoot);
        }
        if (name == GlobalDefine::COIN) {
            onlySaveObjPosition(go);
            if (coin) {
                eng::GameObject& c = eng::activeScene().instantiate(coin->root(), go.transform().position(), glm::quat(1, 0, 0, 0));
                c.transform().setParent(&go.transform());
                if (auto* script = c.getComponentInChildren<Coin>(true)) script->controler = h;
            }
            go.transform().setParent(&dynamicRoot.transform());
            if (h && h->ct_coin) h->ct_coin->coinList.emplace_back(&go);
        }
        if (contains(name, GlobalDefine::CHECK_POINT)) {
            onlySaveObjPosition(go);
            checkPoint(go, dynamicRoot);
            ++m_CheckPointIndex;
        }
        using Make = void (CT_CheckPoint::*)(const eng::GameObject&, eng::GameObject&);
        const std::pair<std::string_view, Make> teach[] = {
            {GlobalDefine::BRAKE_TEACH, &CT_CheckPoint::createBrakeTrigger},
            {GlobalDefine::HANDLE_TEACH, &CT_CheckPoint::createHandelTrigger},
            {GlobalDefine::TITL_TEACH, &CT_CheckPoint::createTitlTrigger},
            {GlobalDefine::NITRO_TEACH, &CT_CheckPoint::createNitroTrigger},
        };
        for (const auto& [marker, make] : teach) {
            if (!contains(name, marker)) continue;
            onlySaveObjPosition(go);
            go.transform().setParent(&dynamicRoot.transform());
            if (h && h->ct_checkPoint && baseCubeTrigger) ((*h->ct_checkPoint).*make)(*baseCubeTrigger, go);
        }
        if (name == GlobalDefine::WIND) {
            addWind(go);
            go.transform().setParent(&dynamicRoot.transform());
        }
        if (name == GlobalDefine::HOUSE_SMOKE) addSmoke(go);
        if (contains(name, GlobalDefine::GROUND) && !restart) handleGround(go);
    }
    if (!anyStart) note(buildSceneName, "start", "", "the terrain has no \"start\" marker");
    if (h && h->ct_checkPoint) h->ct_checkPoint->sortCheckPoint();
    if (h && h->ct_coin) h->ct_coin->sortCoin();
}

void BuildScenes::handleGround(eng::GameObject& go) {
    if (go.name() == GlobalDefine::GROUND) ground = &go;
    if (go.getComponent<eng::MeshRenderer>()) {
        addMeshCollider(go);
        return;
    }
    for (eng::GameObject* child : directChildren(go))
        if (child->getComponent<eng::MeshRenderer>()) addMeshCollider(*child);
}

void BuildScenes::addSmoke(eng::GameObject& marker) {
    if (GameData::isSmallScreen || !houseSmoke) return;
    static std::mt19937 rng{std::random_device{}()};
    if (std::uniform_int_distribution<int>(0, 2)(rng) != 1) return;
    eng::GameObject& smoke = eng::activeScene().instantiate(houseSmoke->root(), marker.transform().position(), glm::quat(1, 0, 0, 0));
    smoke.transform().setParent(&marker.transform());
    if (auto* ps = smoke.getComponentInChildren<eng::ParticleSystem>(true)) {
        auto draw = [](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        const float size = draw(0.8f, 1.4f), speed = draw(1.f, 4.f), life = draw(2.f, 5.f);
        ps->settings.startSize = size;
        ps->settings.startSpeed = speed;
        ps->settings.startLifetime = life;
        ps->play();
    }
}

void BuildScenes::checkPoint(eng::GameObject& marker, eng::GameObject& dynamicRoot) {
    Controler* h = hub();
    if (h && h->ct_checkPoint) h->ct_checkPoint->checkPointList.emplace_back(&marker);
    directive = marker.transform().childCount() > 0 ? &marker.transform().child(marker.transform().childCount() - 1)->gameObject() : nullptr;
    float min = -100.f, max = 100.f;
    if (GameData::bigMapIndex == 3 && GameData::smallMapIndex == 14 && m_CheckPointIndex == 1) {
        min = -15.f;
        max = 15.f;
    }
    if (!directive) note(buildSceneName, marker.name(), "checkpoint light", "the checkpoint marker has no child for its light");
    else if (h && h->ct_checkPoint && baseCubeTrigger)
        h->ct_checkPoint->createTrigger(*directive, *baseCubeTrigger, marker, glm::vec3(0.f), min, max);
    marker.transform().setParent(&dynamicRoot.transform());
}

void BuildScenes::addWind(eng::GameObject& windMarker) {
    struct End {
        std::string_view name;
        float force;
        bool isStart, headWind;
    };
    const End ends[] = {{GlobalDefine::NE_WIND_START, -2.f, true, true},
                        {GlobalDefine::NE_WIND_END, -2.f, false, true},
                        {GlobalDefine::FORWARD_WIND_START, 0.5f, true, false},
                        {GlobalDefine::FORWARD_WIND_END, 0.5f, false, false}};
    std::vector<eng::Ref<eng::GameObject>> all;
    collectTree(windMarker, all);
    WindSnowTrigger *lastStart = nullptr, *lastEnd = nullptr;
    for (const auto& g : all) {
        for (const End& e : ends) {
            if (!contains(g->name(), e.name)) continue;
            onlySaveObjPosition(*g);
            if (!baseCubeTrigger) continue;
            eng::GameObject& copy = eng::activeScene().instantiate(*baseCubeTrigger, &g->transform());
            copy.setName(g->name() + "_trigger");
            auto& t = copy.addComponent<WindSnowTrigger>();
            t.createTrigger(g->transform().position());
            t.ct_game = ct_game;
            t.force = e.force;
            t.isTriggerStart = e.isStart;
            t.isNegativeDirectionSnowWind = e.headWind;
            t.particle = e.headWind ? negativeDirectionSnowWind : forwardDirectionSnowWind;
            (e.isStart ? lastStart : lastEnd) = &t;
        }
    }
    // A zone is one start and one end.
    if (lastStart && lastEnd) {
        lastStart->windSnowTrigger = lastEnd;
        lastEnd->windSnowTrigger = lastStart;
    }
}

// ---- placement and light maps --------------------------------------------------------------------

void BuildScenes::coordinateAdjust(eng::GameObject& sceneParent) {
    Controler* h = hub();
    eng::GameObject* start = h && h->ct_start ? h->ct_start->startTransform.get() : nullptr;
    if (start) sceneParent.transform().setPosition(sceneParent.transform().position() - start->transform().position());
    if (GamingDisplayUI* hud = h ? h->gamingDisplayUI.get() : nullptr) {
        auto positions = [](const std::vector<eng::Ref<eng::GameObject>>& list) {
            std::vector<glm::vec3> out;
            for (const auto& g : list)
                if (g) out.push_back(g->transform().position());
            return out;
        };
        eng::GameObject* end = h->ct_end ? h->ct_end->endTransform.get() : nullptr;
        hud->displayRoadMessage(start ? start->transform().position() : glm::vec3(0.f),
                                h->ct_checkPoint ? positions(h->ct_checkPoint->checkPointList) : std::vector<glm::vec3>{},
                                h->ct_coin ? positions(h->ct_coin->coinList) : std::vector<glm::vec3>{},
                                end ? end->transform().position() : glm::vec3(0.f));
    }
    getVertices();
}

void BuildScenes::getVertices() {
    if (buildMode() == GlobalDefine::OWN_SCENE || !ground) return;
    const std::string file = GROUND_LIGHT_MAP_FOLDER + std::to_string(GameData::bigMapIndex) + "_" +
                             std::to_string(GameData::smallMapIndex) + "_txt";
    std::string text;
    if (!eng::Resources::readText(file, text)) return;
    std::vector<LevelProblem> found;
    auto pieces = GroundLightMap::parse(text, file, &found);
    for (LevelProblem& p : found) note(p.file, p.record, p.field, p.message);
    auto apply = [](eng::GameObject& go, const std::optional<GroundLightMapPiece>& piece) {
        auto* r = go.getComponent<eng::MeshRenderer>();
        if (!r || !piece) return;
        r->lightmapIndex = piece->lightmapIndex;
        r->lightmapScaleOffset = piece->scaleOffset;
        setLayerOnly(go, Layer::BAKED_OBJ);
    };
    if (ground->getComponent<eng::MeshRenderer>()) {
        if (auto piece = GroundLightMap::wholeGroundPiece(pieces)) apply(*ground, piece);
        else note(file, "", "", "fewer than two pieces for a ground with one renderer");
        return;
    }
    size_t i = 0;
    for (eng::GameObject* child : directChildren(*ground)) {
        if (contains(child->name(), GlobalDefine::GROUND_UP)) continue;
        if (i >= pieces.size()) {
            note(file, "", "", "fewer pieces than ground pieces");
            break;
        }
        apply(*child, pieces[i++]);
    }
}

void BuildScenes::addExtraToStatic() {
    Controler* h = hub();
    if (h && h->ct_end && h->ct_end->endTransform && sceneStaticRootCombine)
        h->ct_end->endTransform->transform().setParent(&sceneStaticRootCombine->transform());
}

// ---- goal, crash, reset ---------------------------------------------------------------------------

void BuildScenes::result() {
    // After the goal the snow follows the camera.
    if (GameData::bigMapIndex != GlobalDefine::SNOW) return;
    auto* snowfall = dynamic_cast<SnowParticle*>(snowParticle.get());
    Controler* h = hub();
    if (!snowfall || !h || !h->followMotor) return;
    snowfall->startTransform = &h->followMotor->transform();
    snowfall->position = {-5.f, 1.f, -2.f};
}

void BuildScenes::hideSth() {
    if (!sceneStaticRootCombine) return;
    for (eng::GameObject* group : directChildren(*sceneStaticRootCombine)) {
        if (group->name() == GlobalDefine::TERRAIN) continue;
        for (eng::GameObject* instance : directChildren(*group)) overHideObjList.emplace_back(instance);
    }
    Controler* h = hub();
    Motor* motor = h && h->ct_motor ? h->ct_motor->myMotor.get() : nullptr;
    eng::Rigidbody* body = motor ? motor->motorRigidbody.get() : nullptr;
    if (!body) return;
    const float z = body->transform().position().z;
    for (auto& obj : overHideObjList)
        if (obj && z - obj->transform().position().z > HIDE_BEHIND) obj->setActive(false);
}

void BuildScenes::over() {
    if (boundsFlare) boundsFlare->setActive(true);
    if (!parent) return;
    for (eng::Rigidbody* rb : parent->getComponentsInChildren<eng::Rigidbody>(true)) {
        rb->setMass(rb->mass() * CRASH_MASS_FACTOR);
        rb->setConstraints(eng::RigidbodyConstraints::None);
    }
}

void BuildScenes::reset() {
    if (boundsFlare) boundsFlare->setActive(false);
    if (parent) parent->transform().setPosition(glm::vec3(0.f));
    if (buildMode() == GlobalDefine::OWN_SCENE)
        for (auto& obj : overHideObjList)
            if (obj) obj->setActive(true);
    if (buildMode() == GlobalDefine::RESET_SCENE && sceneStaticRootCombine && sceneRootUnCombine) {
        for (eng::GameObject* child : directChildren(*sceneStaticRootCombine))
            child->transform().setParent(&sceneRootUnCombine->transform());
        // The new level's scenery is batched afresh.
        if (auto* batch = sceneStaticRootCombine->getComponent<eng::StaticBatch>())
            sceneStaticRootCombine->scene().destroyImmediate(*batch);
        terrain = nullptr;
        ground = nullptr;
        concretePipeList.clear();
    }
    overHideObjList.clear();
    for (eng::Ref<eng::GameObject>* wind : {&forwardDirectionSnowWind, &negativeDirectionSnowWind})
        if (*wind) (*wind)->scene().destroyImmediate(**wind);
    for (auto& pipe : concretePipeList)
        if (pipe) pipe->reset();
    fanList.clear();
    if (sceneRootUnCombine) sceneRootUnCombine->scene().destroyImmediate(*sceneRootUnCombine);
    sceneRootUnCombine = nullptr;
}

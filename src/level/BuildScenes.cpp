/*
 * Builds the level selected by GameData's map indices under two roots, one for scenery that is
 * statically batched and one for the rest, and later takes it down again. sceneBuildInit loads
 * materials and effects, places the objects and terrain, shifts everything so the start lies at
 * the origin, and batches last. result, hideSth and over then change the standing level for the
 * goal or a crash, and reset prepares the next build according to the build mode. Load failures
 * are collected through note, and other game parts are reached through hub, which may be null.
 */
#include "level/BuildScenes.h"
#include "engine/core/Log.h"

#include "camera/CT_Particle.h"
#include "camera/FollowMotor.h"
#include "camera/SnowParticle.h"
#include "camera/YuParticle.h"
#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_Game.h"
#include "core/CT_Start.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/StaticBatching.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "level/CT_Material.h"
#include "level/GlobalDefine.h"
#include "level/GroundLightMap.h"
#include "level/ObjectTree.h"
#include "level/TextSplit.h"
#include "objects/Concretepipe.h"
#include "screens/race/GamingDisplayUI.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace {

void setLayerOnly(eng::GameObject& go, const char* name) {
    int layer = eng::Layers::nameToLayer(name);
    // A negative index means the name has no layer; the object then keeps the one it has.
    if (layer >= 0) go.setLayer(layer);
}

}  // namespace

// levelName(2, 7) is SIGN followed by "2_7". The result names the level's text resource as well as
// the two roots, so a change here must match the resource names.
std::string BuildScenes::levelName(int big, int small) {
    return std::string(GlobalDefine::SIGN) + std::to_string(big) + "_" + std::to_string(small);
}

Controler* BuildScenes::hub() const { return ct_game ? ct_game->controler.get() : nullptr; }

int BuildScenes::buildMode() const { return GameData::isRestartScene; }

void BuildScenes::note(std::string file, std::string record, std::string field, std::string message) {
    LevelProblem p{std::move(file), std::move(record), std::move(field), std::move(message)};
    // The text is logged before the record is moved into the list, since p's strings can no longer
    // be relied on after the move.
    if (echoProblems) eng::logProblem("level: " + p.text());
    problems.push_back(std::move(p));
}

// ---- build ----------------------------------------------------------------------------------

bool BuildScenes::loadTemplates() {
    std::string error;
    // All three loads are attempted even if one fails, so a single call reports everything
    // missing. baseCubeTrigger and basePipeTrigger point into trees owned by the templates, so
    // cubeTrigger_ and pipeTrigger_ must be kept as long as those are used.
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
    // The list describes one build; anything noted earlier is dropped here.
    problems.clear();
    loadMaterial();
    loadParticle();
    buildSceneName = levelName(GameData::bigMapIndex, GameData::smallMapIndex);
    // The static root survives reset and is used again under its old name, while reset destroys
    // the other root, which is then created anew with the current level's name.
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
    // Without terrain the build stops before the roots are parented, placed or batched.
    if (!buildTerrain(staticRoot, dynamicRoot, buildSceneName)) return false;

    if (!parent) parent = &eng::GameObject::create("sceneParent");
    // Both roots must hang under the parent before coordinateAdjust, which moves the level by
    // moving the parent alone.
    dynamicRoot.transform().setParent(&parent->transform());
    staticRoot.transform().setParent(&parent->transform());
    coordinateAdjust(*parent);
    // This runs before combine so that the end object is already below the static root when
    // batching starts, and after coordinateAdjust so that it has its final place.
    addExtraToStatic();
    eng::StaticBatching::combine(staticRoot);
    return true;
}

void BuildScenes::loadMaterial() {
    std::string error;
    sceneNormalPhysicsMaterial = eng::PhysicMaterial::load(SCENE_NORMAL_MATERIAL, &error);
    if (!sceneNormalPhysicsMaterial) note(SCENE_NORMAL_MATERIAL, "", "", error);
    // Dropped first so that a level outside the snow map does not keep the ice of an earlier one.
    icePhysicsMaterial.reset();
    if (GameData::bigMapIndex == GlobalDefine::SNOW) {
        icePhysicsMaterial = eng::PhysicMaterial::load(ICE_MATERIAL, &error);
        if (!icePhysicsMaterial) note(ICE_MATERIAL, "", "", error);
    }
    if (Controler* h = hub(); h && h->ct_material) h->ct_material->setMaterial(GameData::bigMapIndex, GameData::smallMapIndex);
}

void BuildScenes::loadParticle() {
    std::string error;
    // Coins are loaded ahead of the small-screen exit below because they are needed on every
    // screen; the wind, snow and rain effects are skipped there.
    coin = eng::TemplateLoader::load(COIN_TEMPLATE, &error);
    if (!coin) note(COIN_TEMPLATE, "", "", error);
    // Cleared before the early return, so smoke from an earlier snow level never lingers.
    houseSmoke.reset();
    if (GameData::isSmallScreen) return;
    // The gorge's wind zones blow dust and leaves, the desert's sand; a zone stays off without
    // its effect.
    const bool snowMap = GameData::bigMapIndex == GlobalDefine::SNOW;
    // A pair of null paths means the map has no wind, and the loop below is then skipped.
    std::pair<const char*, const char*> winds{nullptr, nullptr};
    if (snowMap) winds = {FORWARD_SNOW_WIND, NEGATIVE_SNOW_WIND};
    else if (GameData::bigMapIndex == GlobalDefine::FOREST) winds = {FORWARD_GORGE_WIND, NEGATIVE_GORGE_WIND};
    else if (GameData::bigMapIndex == GlobalDefine::DESERT) winds = {FORWARD_DESERT_WIND, NEGATIVE_DESERT_WIND};
    const auto [forwardWind, negativeWind] = winds;
    if (forwardWind) {
        for (auto [path, field] : {std::pair{forwardWind, &forwardDirectionSnowWind},
                                   std::pair{negativeWind, &negativeDirectionSnowWind}}) {
            auto tpl = eng::TemplateLoader::load(path, &error);
            if (!tpl) {
                note(path, "", "", error);
                continue;
            }
            eng::GameObject& wind = eng::activeScene().instantiate(tpl->root());
            // The copy starts switched off. It is made in the active scene outside both level
            // roots, which is why reset destroys the winds separately.
            wind.setActive(false);
            *field = &wind;
        }
    }
    if (snowMap) {
        snow = weather<SnowParticle>(SNOW_FLAKE, "snowFlake", snowParticle);
        houseSmoke = eng::TemplateLoader::load(SMOKE_TEMPLATE, &error);
        if (!houseSmoke) note(SMOKE_TEMPLATE, "", "", error);
    }
    const int small = GameData::smallMapIndex;
    if (GameData::bigMapIndex == GlobalDefine::CITY && (small == 2 || small == 7 || small == 13))
        yu = weather<YuParticle>(RAIN, "yuFlake", yuParticle);
}

// Copies an effect template into the active scene, adds the Effect component to it and starts it.
// The component goes out through `effect` and the copied object is returned; if the template is
// missing, the result is nullptr and `effect` keeps its old value.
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
    // Started last, once its object, its transform to follow and its registration are in place.
    // Without a biker startTransform is left as the component set it.
    e.startParticle();
    effect = &e;
    return &copy;
}

// ---- placement and light maps --------------------------------------------------------------------

void BuildScenes::coordinateAdjust(eng::GameObject& sceneParent) {
    Controler* h = hub();
    eng::GameObject* start = h && h->ct_start ? h->ct_start->startTransform.get() : nullptr;
    // Subtracting the start's world position brings it to the origin: with the parent at 0 and the
    // start at (0, 2, 10), the parent moves to (0, -2, -10). This relies on the start being
    // somewhere below the parent. A second call would move nothing.
    if (start) sceneParent.transform().setPosition(sceneParent.transform().position() - start->transform().position());
    if (GamingDisplayUI* hud = h ? h->gamingDisplayUI.get() : nullptr) {
        auto positions = [](const std::vector<eng::Ref<eng::GameObject>>& list) {
            std::vector<glm::vec3> out;
            for (const auto& g : list)
                if (g) out.push_back(g->transform().position());
            return out;
        };
        eng::GameObject* end = h->ct_end ? h->ct_end->endTransform.get() : nullptr;
        // These positions are read after the shift, so they are relative to the start. Missing
        // parts are passed as empty lists or the zero vector.
        hud->displayRoadMessage(start ? start->transform().position() : glm::vec3(0.f),
                                h->ct_checkPoint ? positions(h->ct_checkPoint->checkPointList) : std::vector<glm::vec3>{},
                                h->ct_coin ? positions(h->ct_coin->coinList) : std::vector<glm::vec3>{},
                                end ? end->transform().position() : glm::vec3(0.f));
    }
    getVertices();
}

void BuildScenes::getVertices() {
    // In OWN_SCENE mode reset does not clear the ground, so no values are applied again.
    if (buildMode() == GlobalDefine::OWN_SCENE || !ground) return;
    const std::string file = GROUND_LIGHT_MAP_FOLDER + std::to_string(GameData::bigMapIndex) + "_" +
                             std::to_string(GameData::smallMapIndex) + "_txt";
    std::string text;
    // A level without this file is accepted silently; no problem is noted.
    if (!eng::Resources::readText(file, text)) return;
    std::vector<LevelProblem> found;
    auto pieces = GroundLightMap::parse(text, file, &found);
    // Parse problems are passed through note so that they are echoed like the others.
    for (LevelProblem& p : found) note(p.file, p.record, p.field, p.message);
    auto apply = [](eng::GameObject& go, const std::optional<GroundLightMapPiece>& piece) {
        auto* r = go.getComponent<eng::MeshRenderer>();
        if (!r || !piece) return;
        r->lightmapIndex = piece->lightmapIndex;
        r->lightmapScaleOffset = piece->scaleOffset;
        setLayerOnly(go, Layer::BAKED_OBJ);
    };
    // A ground with its own renderer takes one piece chosen from the whole list; otherwise the
    // pieces are dealt out to its children in order.
    if (ground->getComponent<eng::MeshRenderer>()) {
        if (auto piece = GroundLightMap::wholeGroundPiece(pieces)) apply(*ground, piece);
        else note(file, "", "", "fewer than two pieces for a ground with one renderer");
        return;
    }
    size_t i = 0;
    for (eng::GameObject* child : directChildren(*ground)) {
        // Skipped children use up no piece. With children A, one whose name contains GROUND_UP,
        // and B, pieces 0 and 1 go to A and B.
        if (contains(child->name(), GlobalDefine::GROUND_UP)) continue;
        if (i >= pieces.size()) {
            note(file, "", "", "fewer pieces than ground pieces");
            break;
        }
        // The index advances even if the child has no renderer, so the file's order must count
        // such children too.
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
    // The cast gives null when no snow effect is running, as on small screens, and nothing changes
    // then.
    if (!snowfall || !h || !h->followMotor) return;
    snowfall->startTransform = &h->followMotor->transform();
    snowfall->position = {-5.f, 1.f, -2.f};
}

// Collects the instances two levels below the static root, leaving out the terrain group, and
// switches off those far enough behind the motor. The list is kept so that reset can show them
// again.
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
    // With the body at z 100, an object at z 40 gives 60 and is hidden if that exceeds
    // HIDE_BEHIND. Objects further along z than the body give a negative difference.
    const float z = body->transform().position().z;
    for (auto& obj : overHideObjList)
        if (obj && z - obj->transform().position().z > HIDE_BEHIND) obj->setActive(false);
}

void BuildScenes::over() {
    if (boundsFlare) boundsFlare->setActive(true);
    if (!parent) return;
    for (eng::Rigidbody* rb : parent->getComponentsInChildren<eng::Rigidbody>(true)) {
        // The factor applies to the present mass, so calling over twice would multiply it twice.
        rb->setMass(rb->mass() * CRASH_MASS_FACTOR);
        // Lifting the constraints lets bodies that were held on some axis move and turn freely.
        rb->setConstraints(eng::RigidbodyConstraints::None);
    }
}

// Takes the level down to suit the build mode: OWN_SCENE keeps the static scenery and shows what
// was hidden, while RESET_SCENE gets rid of it as well. In either case the uncombined root is
// destroyed at the end.
void BuildScenes::reset() {
    if (boundsFlare) boundsFlare->setActive(false);
    if (parent) parent->transform().setPosition(glm::vec3(0.f));
    if (buildMode() == GlobalDefine::OWN_SCENE)
        for (auto& obj : overHideObjList)
            if (obj) obj->setActive(true);
    // The old scenery is moved under the uncombined root so that it goes when that root is
    // destroyed below, leaving the static root empty for the next build.
    if (buildMode() == GlobalDefine::RESET_SCENE && sceneStaticRootCombine && sceneRootUnCombine) {
        for (eng::GameObject* child : directChildren(*sceneStaticRootCombine))
            child->transform().setParent(&sceneRootUnCombine->transform());
        // The new level's scenery is batched afresh.
        if (auto* batch = sceneStaticRootCombine->getComponent<eng::StaticBatch>())
            sceneStaticRootCombine->scene().destroyImmediate(*batch);
        // These would otherwise still refer to the old level. Emptying the pipe list also keeps
        // the loop below from resetting pipes of scenery that is being discarded.
        terrain = nullptr;
        ground = nullptr;
        concretePipeList.clear();
    }
    // Must follow the OWN_SCENE loop above, which needs the list to show the hidden objects.
    overHideObjList.clear();
    for (eng::Ref<eng::GameObject>* wind : {&forwardDirectionSnowWind, &negativeDirectionSnowWind})
        if (*wind) (*wind)->scene().destroyImmediate(**wind);
    for (auto& pipe : concretePipeList)
        if (pipe) pipe->reset();
    fanList.clear();
    if (sceneRootUnCombine) sceneRootUnCombine->scene().destroyImmediate(*sceneRootUnCombine);
    // Null makes sceneBuildInit create a fresh root.
    sceneRootUnCombine = nullptr;
}

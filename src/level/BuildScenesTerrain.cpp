// The level builder's terrain: the terrain and its base copied in, and the terrain's markers
// turned into the sea, the sky, the start and goal, coins, checkpoints, teaching triggers,
// wind zones, chimney smoke and the ground.
#include "level/BuildScenes.h"

#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_Start.h"
#include "core/Coin.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "core/ShowRandom.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/template/Template.h"
#include "level/GlobalDefine.h"
#include "level/ObjectTree.h"
#include "level/TextSplit.h"
#include "objects/SeaTrigger.h"
#include "objects/WindSnowTrigger.h"

namespace {

// The object and its whole subtree, parents before children.
void collectTree(eng::GameObject& go, std::vector<eng::Ref<eng::GameObject>>& out) {
    // An object is stored before its children are visited. The list is a snapshot, so callers can
    // move, add or destroy objects while going through it without upsetting the walk.
    out.emplace_back(&go);
    for (eng::Transform* c : go.transform().children()) collectTree(c->gameObject(), out);
}

}  // namespace

// Only a missing terrain makes this fail; a missing base or flare is noted and the build goes on.
// On a restart of the same level neither the base nor the `terrain` and `boundsFlare` references
// are touched, since they belong to the terrain that is still standing.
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
            // The search doesn't stop at the first match, so with several holders of this name the
            // last one in tree order is used.
            for (auto& g : all)
                if (g->name() == GlobalDefine::BOUNDS) holder = g.get();
            // Cleared first, so that a base without a flare doesn't leave the reference of an
            // earlier build in place.
            boundsFlare = nullptr;
            if (holder)
                for (eng::GameObject* c : directChildren(*holder))
                    if (c->name() == GlobalDefine::FLARE) boundsFlare = c;
            if (boundsFlare) boundsFlare->setActive(false);
            else note(basePath, "bounds", "flare", "no \"bounds\" holder with a \"flare\" child");
            // The base has to hang under the terrain before extraAddRootMessage runs: that walk
            // starts at the terrain copy and would otherwise miss the base's sea, sky and ground.
            baseCopy.transform().setParent(&copy.transform());
        } else {
            note(basePath, "", "", error);
        }
        copy.transform().setParent(&staticRoot.transform());
    }
    // On a restart this moves the markers the level needs under the dynamic root, which is what
    // saves them when the copy is destroyed next. Whatever stays under the copy, such as new
    // chimney smoke, goes with it.
    extraAddRootMessage(copy, dynamicRoot);
    // A restart only borrows the copy's markers; the previous terrain still stands.
    if (keepsStatic) copy.scene().destroyImmediate(copy);
    return true;
}

// Removes the marker's visible mesh at once but keeps the object, whose transform and children are
// still needed for placing triggers, lights and walls.
void BuildScenes::onlySaveObjPosition(eng::GameObject& go) {
    if (auto* r = go.getComponent<eng::MeshRenderer>()) go.scene().destroyImmediate(*r);
}

// Reuses the trigger box as an invisible barrier by switching its collider from trigger to solid.
// Callers check baseCubeTrigger first, because it is dereferenced here without a test.
eng::GameObject& BuildScenes::solidWall(eng::GameObject& under, const glm::vec3& position) {
    eng::GameObject& wall = eng::activeScene().instantiate(*baseCubeTrigger, position, glm::quat(1, 0, 0, 0));
    if (auto* c = wall.getComponent<eng::Collider>()) c->setIsTrigger(false);
    wall.transform().setParent(&under.transform());
    return wall;
}

// The end markers are handled here too, which is why the whole object list is passed in. A terrain
// without a start marker therefore gets no goal either, and only the missing start is noted.
void BuildScenes::handleStart(eng::GameObject& start, const std::vector<eng::Ref<eng::GameObject>>& all,
                              eng::GameObject& dynamicRoot) {
    Controler* h = hub();
    onlySaveObjPosition(start);
    const bool hasLight = start.transform().childCount() > 0;
    if (!hasLight) note(buildSceneName, "start", "start light", "the start marker has no child for its light");
    // Without a start controller, as in content validation, the marker is still moved to the
    // dynamic root and walled off; only the controller's part is left out.
    if (h && h->ct_start) {
        h->ct_start->startTransform = &start;
        if (hasLight) h->ct_start->load(*h, start);
    }
    start.transform().setParent(&dynamicRoot.transform());
    // The track runs towards positive z, so the wall goes to the lower side: a start at z = 30
    // gets its wall at z = 18. The goal's wall goes the other way, from z = 500 to z = 517.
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

// One pass over a snapshot of the tree, in which the marker names decide what each object becomes.
// Some names are compared whole and others only have to contain the marker text, so numbered
// markers match too. Sea, sky and ground belong to the static terrain and are skipped on a
// restart; the markers of the dynamic part are handled in both modes.
void BuildScenes::extraAddRootMessage(eng::GameObject& terrainCopy, eng::GameObject& dynamicRoot) {
    m_CheckPointIndex = 0;
    Controler* h = hub();
    const bool restart = buildMode() == GlobalDefine::OWN_SCENE;
    std::vector<eng::Ref<eng::GameObject>> all;
    collectTree(terrainCopy, all);
    bool anyStart = false;
    for (const auto& ref : all) {
        // Handling an earlier object may have destroyed this one; its reference then reads as
        // null.
        if (!ref) continue;
        eng::GameObject& go = *ref;
        const std::string& name = go.name();
        if (name == GlobalDefine::SEA && !restart) {
            const eng::Bounds b = meshBounds(go);
            auto& box = go.addComponent<eng::BoxCollider>();
            glm::vec3 centre = b.empty() ? glm::vec3(0.f) : b.center();
            glm::vec3 size = b.empty() ? glm::vec3(1.f) : b.size();
            // The box keeps the mesh's x and y size but becomes 20 deep along z, shifted down by
            // half of that. For a flat mesh centred at z = 0 it spans -20 to 0, so an object
            // falling fast is still caught below the surface.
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
        // The coin list gets the marker, not the coin copy that hangs under it. A marker is listed
        // even when the coin template is missing, so the list's length follows the terrain and not
        // the loaded resources.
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
            // Counted after the call, so checkPoint sees 0 for the first marker. The number
            // follows the tree order, as the sorting happens only after the loop.
            ++m_CheckPointIndex;
        }
        using Make = void (CT_CheckPoint::*)(const eng::GameObject&, eng::GameObject&);
        // Pairs each teaching marker with the member function that makes its trigger, so a new
        // kind of lesson needs just one more row.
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
    // Sorting waits until the walk is over, because the markers are collected in tree order, which
    // needn't be their order along the track.
    if (h && h->ct_checkPoint) h->ct_checkPoint->sortCheckPoint();
    if (h && h->ct_coin) h->ct_coin->sortCoin();
}

// `ground` is set only for the exact name, while pieces whose names merely contain it get
// colliders too. A nested piece can come up twice, once through its parent and once by itself;
// addMeshCollider reuses the collider, so no second one appears.
void BuildScenes::handleGround(eng::GameObject& go) {
    if (go.name() == GlobalDefine::GROUND) ground = &go;
    // The snow mountain's ice: ground pieces named with "bingmian" take the ice's physics
    // material, which the wheels' grip follows (Wheel::onCollisionEnter).
    auto collide = [this](eng::GameObject& piece) {
        eng::MeshCollider& mc = addMeshCollider(piece);
        // Has to follow addMeshCollider, which sets the normal material. If the ice material
        // didn't load, the piece keeps the normal one and stays solid.
        if (icePhysicsMaterial && contains(piece.name(), GlobalDefine::ICE)) mc.setSharedMaterial(icePhysicsMaterial);
    };
    if (go.getComponent<eng::MeshRenderer>()) {
        collide(go);
        return;
    }
    for (eng::GameObject* child : directChildren(go))
        if (child->getComponent<eng::MeshRenderer>()) collide(*child);
}

void BuildScenes::addSmoke(eng::GameObject& marker) {
    if (GameData::isSmallScreen || !houseSmoke) return;
    // Just one outcome of the draw gives smoke, so the chimneys that smoke differ from one build
    // to the next.
    if (ShowRandom::between(0, 2) != 1) return;
    eng::GameObject& smoke = eng::activeScene().instantiate(houseSmoke->root(), marker.transform().position(), glm::quat(1, 0, 0, 0));
    smoke.transform().setParent(&marker.transform());
    if (auto* ps = smoke.getComponentInChildren<eng::ParticleSystem>(true)) {
        const float size = ShowRandom::uniform(0.8f, 1.4f), speed = ShowRandom::uniform(1.f, 4.f),
                    life = ShowRandom::uniform(2.f, 5.f);
        // The drawn values are set before play(), so that the first puffs already use them.
        ps->settings.startSize = size;
        ps->settings.startSpeed = speed;
        ps->settings.startLifetime = life;
        ps->play();
    }
}

// The marker's last child serves as its light and is handed to the trigger. Without a child no
// trigger is made, yet the marker is still listed and moved to the dynamic root.
void BuildScenes::checkPoint(eng::GameObject& marker, eng::GameObject& dynamicRoot) {
    Controler* h = hub();
    if (h && h->ct_checkPoint) h->ct_checkPoint->checkPointList.emplace_back(&marker);
    directive = marker.transform().childCount() > 0 ? &marker.transform().child(marker.transform().childCount() - 1)->gameObject() : nullptr;
    float min = -100.f, max = 100.f;
    // Index 1 is the second checkpoint in tree order. In this one level its limits shrink from
    // -100..100 to -15..15.
    if (GameData::bigMapIndex == 3 && GameData::smallMapIndex == 14 && m_CheckPointIndex == 1) {
        min = -15.f;
        max = 15.f;
    }
    if (!directive) note(buildSceneName, marker.name(), "checkpoint light", "the checkpoint marker has no child for its light");
    else if (h && h->ct_checkPoint && baseCubeTrigger)
        h->ct_checkPoint->createTrigger(*directive, *baseCubeTrigger, marker, glm::vec3(0.f), min, max);
    marker.transform().setParent(&dynamicRoot.transform());
}

// Builds a trigger for each named end found in the marker's tree, taking force, role and direction
// from the table below. Head wind has a negative force and tail wind a positive one, and that same
// flag picks the effect to show.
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
            // The effect reference is copied at this moment, so the wind effects must be loaded
            // before the terrain's markers are handled.
            t.particle = e.headWind ? negativeDirectionSnowWind : forwardDirectionSnowWind;
            (e.isStart ? lastStart : lastEnd) = &t;
        }
    }
    // A zone is one start and one end.
    if (lastStart && lastEnd) {
        // Each end gets a reference to its partner. Only the last start and the last end found are
        // linked, so a marker should hold one zone; a lone end stays without a partner.
        lastStart->windSnowTrigger = lastEnd;
        lastEnd->windSnowTrigger = lastStart;
    }
}

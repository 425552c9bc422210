// Builds the playable level inside the race scene from its description file, its terrain and
// the shared terrain base: places every record's instances with their colliders and behaviour,
// turns the terrain's markers into the start, goal, coins, checkpoints, teaching triggers,
// wind zones and smoke, splits everything into a static part (batched, light-mapped, kept over
// a restart of the same level) and a dynamic part (rebuilt every time), and moves the level so
// that the start lies at the world origin.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "level/LevelDescription.h"
#include "level/LevelProblem.h"

namespace eng {
class Material;
class MeshCollider;
class PhysicMaterial;
class Template;
}  // namespace eng
class BaseParticle;
class CT_Game;
class Controler;
class Concretepipe;
class Fan;

class BuildScenes : public eng::Component {
    RF_COMPONENT(BuildScenes)
public:
    static constexpr const char* DAOJU_FOLDER = "Scene/DecomposeScene/prefabs/daoju/daoju/";
    static constexpr const char* SCENE_NORMAL_MATERIAL = "Scene/Physics/sceneNormal";
    static constexpr const char* ICE_MATERIAL = "Scene/Physics/ice";   ///< ground pieces named "bingmian"
    static constexpr const char* COIN_TEMPLATE = "Scene/Model/gold";
    static constexpr const char* SMOKE_TEMPLATE = "Scene/Model/smoke";
    static constexpr const char* GROUND_LIGHT_MAP_FOLDER = "Scene/LightMap/Ground/";
    static constexpr const char* CUBE_TRIGGER_TEMPLATE = "Scene/Model/baseCubeTrigger";
    static constexpr const char* PIPE_TRIGGER_TEMPLATE = "Scene/Model/basePipeTrigger";
    static constexpr const char* FLAME_MATERIAL = "Scene/Materials/huoyan";
    static constexpr const char* SNOW_FLAKE = "Scene/Particle/snowFlake";
    static constexpr const char* FORWARD_SNOW_WIND = "Scene/Particle/forwardSnowWind";
    static constexpr const char* NEGATIVE_SNOW_WIND = "Scene/Particle/negativeSnowWind";
    static constexpr const char* FORWARD_GORGE_WIND = "Scene/Particle/forwardGorgeWind";    ///< dust and leaves
    static constexpr const char* NEGATIVE_GORGE_WIND = "Scene/Particle/negativeGorgeWind";
    static constexpr const char* FORWARD_DESERT_WIND = "Scene/Particle/forwardDesertWind";  ///< drifting sand
    static constexpr const char* NEGATIVE_DESERT_WIND = "Scene/Particle/negativeDesertWind";
    static constexpr const char* RAIN = "Scene/Particle/yu";
    static constexpr float START_WALL_BACK = 12.f;   ///< the wall behind the start
    static constexpr float END_WALL_AHEAD = 17.f;    ///< the wall after the goal
    static constexpr float HIDE_BEHIND = 200.f;      ///< static objects this far behind go dark at the goal
    static constexpr float CRASH_MASS_FACTOR = 10.f;

    eng::Ref<CT_Game> ct_game;
    eng::Ref<eng::GameObject> baseCubeTrigger;   ///< box trigger template (unit box, scaled across and up)
    eng::Ref<eng::GameObject> basePipeTrigger;
    std::shared_ptr<eng::Material> huoyanMaterial;
    eng::Ref<eng::GameObject> parent, sceneStaticRootCombine, sceneRootUnCombine;
    std::string buildSceneName;
    std::shared_ptr<eng::Template> coin, houseSmoke;
    std::shared_ptr<eng::PhysicMaterial> sceneNormalPhysicsMaterial, icePhysicsMaterial;
    eng::Ref<eng::GameObject> terrain, ground, boundsFlare, directive;
    // Weather: the snowfall of the snow big map with the two wind effects its wind zones show,
    // and the rain of three port levels.
    eng::Ref<eng::GameObject> snow, yu;
    eng::Ref<BaseParticle> snowParticle, yuParticle;
    eng::Ref<eng::GameObject> forwardDirectionSnowWind, negativeDirectionSnowWind;
    std::vector<eng::Ref<Fan>> fanList;   ///< the level's fans (the air-time check reads them)
    std::vector<eng::Ref<Concretepipe>> concretePipeList;   ///< static: they survive a restart and are reset
    std::vector<eng::Ref<eng::GameObject>> overHideObjList;
    int m_CheckPointIndex = 0;

    // What the last build found wrong (file, record, field); a build with problems leaves out
    // what it could not make and never crashes.
    std::vector<LevelProblem> problems;
    bool echoProblems = true;   ///< also write each problem to stderr as it is found

    // Loads the trigger templates and the flame material; false after noting each missing one.
    bool loadTemplates();
    // Builds the selected level in the current build mode. False when the level could not be
    // built at all (no description file, terrain or start); `problems` says why.
    bool sceneBuildInit();
    void reset();
    void result();
    void hideSth();
    void over();

    // The level name: "motor" + big map + "_" + small map.
    static std::string levelName(int big, int small);
    // A mesh collider made from the object's own mesh, with the normal scene material; the
    // object's existing one is reused.
    eng::MeshCollider& addMeshCollider(eng::GameObject& go);

    // Internal steps, public for the tools that build levels outside a race (validation,
    // light-map baking).
    void loadMaterial();
    void loadParticle();
    void buildDetailInfo(eng::GameObject& staticRoot, eng::GameObject& dynamicRoot, std::string_view text,
                         const std::string& file);
    void bulidDetailInfo(eng::GameObject& staticRoot, eng::GameObject& dynamicRoot, const LevelRecord& record,
                         const std::string& file);
    static bool checkIsCombine(std::string_view name) { return LevelDescription::checkIsCombine(name); }
    void extraAddPrefabMessage(eng::GameObject& instance);
    bool buildTerrain(eng::GameObject& staticRoot, eng::GameObject& dynamicRoot, const std::string& terrainName);
    void extraAddRootMessage(eng::GameObject& terrainCopy, eng::GameObject& dynamicRoot);
    void checkPoint(eng::GameObject& marker, eng::GameObject& dynamicRoot);
    void addWind(eng::GameObject& windMarker);
    static void onlySaveObjPosition(eng::GameObject& go);
    void coordinateAdjust(eng::GameObject& sceneParent);
    void addExtraToStatic();
    void getVertices();

private:
    Controler* hub() const;
    void note(std::string file, std::string record, std::string field, std::string message);
    void addSuffixColliders(eng::GameObject& instance);
    // A weather effect: a copy of the template run by its effect component, filed with the
    // particle controller under `name` and started at the rider.
    template <class Effect>
    eng::GameObject* weather(const char* path, const char* name, eng::Ref<BaseParticle>& effect);
    void handleStart(eng::GameObject& start, const std::vector<eng::Ref<eng::GameObject>>& all,
                     eng::GameObject& dynamicRoot);
    void handleGround(eng::GameObject& go);
    void addSmoke(eng::GameObject& marker);
    eng::GameObject& solidWall(eng::GameObject& under, const glm::vec3& position);
    int buildMode() const;
    std::shared_ptr<eng::Template> cubeTrigger_, pipeTrigger_;
};

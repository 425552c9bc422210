/*
 * Checks the game's content by really building each level and collecting what the builder reports,
 * then loads the light maps and light rigs of the terrain bases and adds the game file checks. The
 * level to build is chosen through GameData's global selection, which is put back at the end. One
 * set of helper objects serves all the builds, while each level gets its own builder and is torn
 * down before the next. Since it works in the active scene and changes global state, it must not
 * run alongside a race.
 */
#include "level/ContentValidator.h"

#include <algorithm>

#include "core/AdjustData.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "level/BuildScenes.h"
#include "level/CT_LightMapping.h"
#include "level/CT_Material.h"
#include "level/ConvertColider.h"
#include "level/GameFiles.h"
#include "level/GlobalDefine.h"
#include "level/SceneLight.h"

namespace {

// The members copy the current selection when the object is made and the destructor writes it
// back, so the caller's level choice survives however the function is left.
struct SavedSelection {
    int big = GameData::bigMapIndex, small = GameData::smallMapIndex, mode = GameData::isRestartScene;
    ~SavedSelection() {
        GameData::bigMapIndex = big;
        GameData::smallMapIndex = small;
        GameData::isRestartScene = mode;
    }
};

}  // namespace

std::vector<LevelProblem> validateContent() {
    std::vector<LevelProblem> problems;
    SavedSelection saved;
    eng::Scene& scene = eng::activeScene();

    // A hub with the level's own collaborators, so that the build converts colliders and
    // tints materials as in a race; the race controllers are left out.
    eng::GameObject& tools = scene.createObject("contentValidation");
    auto& hub = tools.addComponent<Controler>();
    hub.converCollider = &tools.addComponent<ConvertColider>();
    hub.converCollider->loadTemplates(&problems);
    hub.ct_material = &tools.addComponent<CT_Material>();
    hub.ct_material->loadMaterials(&problems);
    auto& game = tools.addComponent<CT_Game>();
    // The game component is here only to link the builder to the hub, so it is disabled to keep
    // the scene from running it.
    game.setEnabled(false);
    game.controler = &hub;

    // Collects each terrain base once, as several levels can share one; its light maps and light
    // rig are then checked a single time.
    std::vector<int> bases;
    std::vector<std::pair<int, int>> levels;
    for (int big = 0; big < AdjustData::BIG_MAP_COUNT; ++big)
        for (int small = 0; small < AdjustData::SMALL_MAP_COUNT; ++small) levels.emplace_back(big, small);
    levels.emplace_back(0, AdjustData::SMALL_MAP_COUNT);   // the teaching level

    for (auto [big, small] : levels) {
        GameData::bigMapIndex = big;
        GameData::smallMapIndex = small;
        // Asks for a full build. In the restart mode for the same level the builder would skip the
        // static records and the terrain base, and their faults would go unnoticed.
        GameData::isRestartScene = GlobalDefine::NO_SCENE;
        const int base = Func::getMapIndex(big, small);
        if (std::find(bases.begin(), bases.end(), base) == bases.end()) bases.push_back(base);

        eng::GameObject& holder = scene.createObject("levelValidation");
        auto& builder = holder.addComponent<BuildScenes>();
        builder.ct_game = &game;
        builder.echoProblems = false;
        builder.loadTemplates();
        // The result isn't needed: a level that can't be built says why in `problems`, and the
        // check goes on with the next one.
        builder.sceneBuildInit();
        // A shared resource's fault is found by every level that uses it: listed once.
        for (const LevelProblem& p : builder.problems)
            if (std::none_of(problems.begin(), problems.end(), [&](const LevelProblem& q) { return q.text() == p.text(); }))
                problems.push_back(p);
        // The built level goes again; only what it found stays.
        for (eng::Ref<eng::GameObject>* root : {&builder.parent, &builder.sceneStaticRootCombine, &builder.sceneRootUnCombine})
            if (*root && !(*root)->transform().parent()) scene.destroyImmediate(**root);
        // Comes after the roots, because the loop above reads them from the builder that lives on
        // this object.
        scene.destroyImmediate(holder);
    }
    for (int base : bases) {
        std::string error;
        // Loading reads only a picture's header: decode it, so that damaged image data is found too.
        for (const std::string& map : {CT_LightMapping::firstLightMap(base), CT_LightMapping::secondLightMap(base)})
            if (auto t = eng::Texture::load(map, &error); !t || !t->readable(&error)) problems.push_back({map, "", "", error});
        const std::string rig = SceneLight::FOLDER + std::to_string(base);
        // The rig is only loaded, not placed in the scene, so there is nothing to remove
        // afterwards.
        if (!eng::TemplateLoader::load(rig, &error)) problems.push_back({rig, "", "", error});
    }
    // The helpers must outlive the last level build, since each builder works through the game
    // component and hub on this object.
    scene.destroyImmediate(tools);
    for (const LevelProblem& p : checkGameFiles())
        if (std::none_of(problems.begin(), problems.end(), [&](const LevelProblem& q) { return q.text() == p.text(); }))
            problems.push_back(p);
    return problems;
}

/*
 * Replaces the level's light rig, but only while the race scene is active and isRestartScene is
 * NO_SCENE or RESET_SCENE. The rig's number is read from MapCastLightMap::castArray, so that table
 * must be filled first.
 */
#include "level/SceneLight.h"

#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/template/Template.h"
#include "level/GlobalDefine.h"
#include "level/MapCastLightMap.h"

void SceneLight::init() {
    auto& sm = eng::SceneManager::instance();
    if (sm.activeIndex() != RACE_SCENE) return;
    if (GameData::isRestartScene != GlobalDefine::NO_SCENE && GameData::isRestartScene != GlobalDefine::RESET_SCENE) return;
    if (auto* old = lightObj.get()) old->scene().destroyImmediate(*old);
    const int big = GameData::bigMapIndex, small = GameData::smallMapIndex;
    // Indices outside the table fall back to the rig of level 0-0.
    const bool onTable = big >= 0 && big < AdjustData::BIG_MAP_COUNT && small >= 0 && small < AdjustData::SMALL_MAP_COUNT;
    const int k = onTable ? MapCastLightMap::castArray[big][small] : MapCastLightMap::castArray[0][0];
    std::string error;
    eng::GameObject* rig = eng::instantiateTemplate(FOLDER + std::to_string(k), &error);
    // Stored even when null, so after a failed load lightObj does not refer to the destroyed rig.
    lightObj = rig;
    if (!rig) {
        eng::logProblem("light rig: " + error);
        return;
    }
    if (!GameData::isSmallScreen) return;
    // Refs: a doomed object may lie under another one and go with it.
    std::vector<eng::Ref<eng::GameObject>> doomed;
    // Small screens lose each non-directional light together with its object and children.
    for (eng::Light* l : rig->getComponentsInChildren<eng::Light>(true))
        if (l->type != eng::LightType::Directional) doomed.emplace_back(&l->gameObject());
    for (auto& go : doomed)
        if (go) go->scene().destroyImmediate(*go);
}

#include "level/CT_LightMapping.h"

#include "core/Func.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "level/GlobalDefine.h"

void CT_LightMapping::lightMappingStart() {
    if (GameData::isRestartScene != GlobalDefine::NO_SCENE && GameData::isRestartScene != GlobalDefine::RESET_SCENE) return;
    const int base = Func::getMapIndex(GameData::bigMapIndex, GameData::smallMapIndex);
    std::string error;
    tmp1 = eng::Texture::load(firstLightMap(base), &error);
    if (!tmp1) eng::logProblem("light map: " + error);
    tmp2 = eng::Texture::load(secondLightMap(base), &error);
    if (!tmp2) eng::logProblem("light map: " + error);
    // A missing map leaves its index unlit by the map rather than shifting the other one.
    eng::RenderSettings::current().lightmaps = {tmp1, tmp2};
}

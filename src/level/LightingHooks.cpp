/*
 * Stores two callbacks, so the lighting code runs when the load code calls them, not at
 * installation.
 */
#include "level/LightingHooks.h"

#include "core/GameData.h"
#include "level/Fog.h"
#include "level/MapCastLightMap.h"
#include "level/SceneLight.h"
#include "progress/FileData.h"

void installLightingHooks() {
    GameData::lightingTableInit = MapCastLightMap::init;
    FileData::lightingInit = [] {
        Fog::init();
        SceneLight::init();
    };
}

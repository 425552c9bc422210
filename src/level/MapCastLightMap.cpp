/*
 * Fills the whole table from Func::getMapIndex; until init runs, every entry is 0.
 */
#include "level/MapCastLightMap.h"

#include "core/Func.h"

void MapCastLightMap::init() {
    for (int big = 0; big < AdjustData::BIG_MAP_COUNT; ++big)
        for (int small = 0; small < AdjustData::SMALL_MAP_COUNT; ++small) castArray[big][small] = Func::getMapIndex(big, small);
}

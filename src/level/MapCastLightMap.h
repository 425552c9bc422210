// The terrain base number of every level (big map × small map), which picks its light maps
// and light rig.
#pragma once
#include <array>

#include "core/AdjustData.h"

class MapCastLightMap {
public:
    inline static std::array<std::array<int, AdjustData::SMALL_MAP_COUNT>, AdjustData::BIG_MAP_COUNT> castArray{};
    static void init();
};

// Installs the two light-map textures of the level's terrain base ("Scene/LightMap/Ground/" +
// 2n and 2n + 1) before the level is built; a restart of the same level keeps them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Texture;
}

class CT_LightMapping : public eng::Component {
    RF_COMPONENT(CT_LightMapping)
public:
    static constexpr const char* FOLDER = "Scene/LightMap/Ground/";
    static constexpr int count = 0;

    std::shared_ptr<eng::Texture> tmp1, tmp2;
    std::vector<std::shared_ptr<eng::Texture>> lightMapFar, lightMapNear;

    // The resource names of a terrain base's two light maps.
    static std::string firstLightMap(int terrainBase) { return FOLDER + std::to_string(2 * terrainBase); }
    static std::string secondLightMap(int terrainBase) { return FOLDER + std::to_string(2 * terrainBase + 1); }

    void lightMappingStart();
};

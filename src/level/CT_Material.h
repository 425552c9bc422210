// Tints the sky and ground materials shared by the levels of a theme, by big map and terrain
// base, and sets the ambient light.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "level/LevelProblem.h"

namespace eng {
class Material;
}

class CT_Material : public eng::Component {
    RF_COMPONENT(CT_Material)
public:
    std::shared_ptr<eng::Material> chengshiSkyBox, snowSkyBox, shamoSkyBox, shamolu, shamolu1, shamoShitou,
        chengshiShuimian;

    // Loads the tinted materials from their resources; false after noting each missing one.
    bool loadMaterials(std::vector<LevelProblem>* problems = nullptr);
    void setMaterial(int big, int small);
    void setAmbientLight();
};

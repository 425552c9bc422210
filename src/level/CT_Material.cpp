/*
 * Loads a fixed set of shared materials and recolours them for the level about to be shown.
 * loadMaterials fills the material fields once, and setMaterial then picks colours by big map and
 * by the terrain base that Func::getMapIndex gives. Because the materials are shared and changed
 * in place, a tint lasts until another call replaces it. Loading has to come first: a field that
 * is still null is skipped without a message.
 */
#include "level/CT_Material.h"

#include "core/Func.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "level/Fog.h"
#include "level/GlobalDefine.h"

namespace {

// Takes channels from 0 to 255 and stores them as 0 to 1 with full opacity: 255, 236, 215 becomes
// about 1.0, 0.925, 0.843.
void tint(const std::shared_ptr<eng::Material>& m, float r, float g, float b) {
    if (m) m->color = glm::vec4(r / 255.f, g / 255.f, b / 255.f, 1.f);
}

}  // namespace

// Goes through the whole table even after a failure, so one call reports each missing material.
// `problems` may be null; the result still tells whether all were loaded.
bool CT_Material::loadMaterials(std::vector<LevelProblem>* problems) {
    const std::pair<std::shared_ptr<eng::Material>*, const char*> kPaths[] = {
        {&chengshiSkyBox, "Scene/Materials/port/sky"},       {&chengshiShuimian, "Scene/Materials/port/sea"},
        {&snowSkyBox, "Scene/Materials/snow/sky"},           {&shamoSkyBox, "Scene/Materials/desert/sky"},
        {&shamolu, "Scene/Materials/desert/road"},           {&shamolu1, "Scene/Materials/desert/road1"},
        {&shamoShitou, "Scene/Materials/desert/rock"},
    };
    bool ok = true;
    for (auto& [field, path] : kPaths) {
        std::string error;
        *field = eng::Material::load(path, &error);
        if (!*field) {
            ok = false;
            if (problems) problems->push_back({path, "", "", error});
        }
    }
    return ok;
}

void CT_Material::setAmbientLight() {
    eng::RenderSettings::current().ambientLight = glm::vec4(Fog::AMBIENT / 255.f, 1.f);
}

void CT_Material::setMaterial(int big, int small) {
    setAmbientLight();
    const int base = Func::getMapIndex(big, small);
    switch (big) {
    case GlobalDefine::CITY:
        // A city base other than 0, 1 or 2 leaves the sky with the colour it had before.
        if (base == 0) tint(chengshiSkyBox, 173, 126, 75);
        else if (base == 1) tint(chengshiSkyBox, 135, 135, 135);
        else if (base == 2) tint(chengshiSkyBox, 5, 9, 17);
        break;
    case GlobalDefine::DESERT:
        if (base == 7) {
            tint(shamolu, 255, 236, 215);
            tint(shamolu1, 255, 236, 215);
            tint(shamoShitou, 253, 253, 253);
            tint(shamoSkyBox, 128, 95, 69);
        } else {
            // The other desert bases need explicit colours too, or they would keep the tint of
            // base 7 after that level was played.
            tint(shamolu, 190, 180, 170);
            tint(shamolu1, 190, 180, 170);
            tint(shamoShitou, 185, 185, 185);
            tint(shamoSkyBox, 135, 132, 130);
        }
        break;
    case GlobalDefine::SNOW:
        if (base == 10) tint(snowSkyBox, 19, 22, 27);
        else tint(snowSkyBox, 150, 150, 150);
        break;
    case GlobalDefine::FOREST:
        // The forest levels share the snow sky material, so they must set it back after base 10
        // has darkened it.
        tint(snowSkyBox, 150, 150, 150);
        break;
    default:
        break;
    }
}

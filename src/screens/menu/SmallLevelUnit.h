// One tile of the level list: the small map's number, its three stars, its best time and fewest
// crashes, over a background that tells open, fully starred and closed tiles apart. The fields
// are set in the tile template "GUI/ChooseLevel/SmallMap"; ChooseLevelDisplay places the tile
// and refresh() draws it from the save data.
#pragma once
#include <array>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"

namespace eng {
class Texture;
}

class SmallLevelUnit : public eng::Component {
    RF_COMPONENT(SmallLevelUnit)
public:
    eng::Ref<eng::GameObject> allObj;              ///< everything drawn; hidden while off screen
    eng::Ref<eng::GUITexture> backgroundMesh;      ///< the tile's picture, with its press clips
    eng::Ref<eng::GUITexture> backgroundUi;        ///< the hit area that carries the tile's button
    std::array<eng::Ref<eng::GUITexture>, 3> star;
    eng::Ref<eng::GUIText> number, time, dieCount;
    // What the tile's parts are drawn in (the template's "materials").
    glm::vec4 time_die_yellowMaterial{1.f}, number_blueMaterial{1.f};
    std::shared_ptr<eng::Texture> getStarMaterial, unGetStarMaterial;
    std::shared_ptr<eng::Texture> unLockBackgroundMaterial, lockBackgroundMaterial, reachBackgroundMaterial;

    // Draws the tile of small map `small` of big map `big` from the save data; `playable` is
    // false for a small map whose level is not part of the game yet, which shows closed.
    void refresh(int big, int small, bool playable);

    // "--:--" for no record, otherwise whole minutes and seconds, each two digits at least.
    static std::string timeText(float seconds);
    // "01".."09" for the first nine levels of big map 0, otherwise the level number.
    static std::string numberText(int big, int small);
};

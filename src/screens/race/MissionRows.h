// The level's three missions as the pause, death and results screens list them: each mark the
// done or not-done picture, each text the mission's description; in the tutorial the two
// gameplay tips take their place.
#pragma once
#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"

class CT_Mission;
namespace eng {
class Texture;
}

struct MissionRows {
    std::array<eng::Ref<eng::GUIText>, 3> missionText;
    std::array<eng::Ref<eng::GUITexture>, 3> missionIsDone;
    std::array<std::shared_ptr<eng::Texture>, 2> missionPic;   ///< [0] not done, [1] done
    std::array<eng::Ref<eng::GUIText>, 2> tipsText;

    // Mission i is marked done when done[i] is non-zero.
    void show(const std::array<int, 3>& done, const CT_Mission* missions) const;
    void showTips() const;
    void hide() const;
};

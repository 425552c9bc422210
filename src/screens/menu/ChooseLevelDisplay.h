// The level selection's display half: one page per big map, each with its fifteen small-map
// tiles in five columns and three rows, the bottom line (the big map's name with the stars
// earned in it, or the stars that open it), the page dots and the arrows. It opens and closes
// the screen; ChooseLevelList (beside it) handles the buttons, the swipe and the snap.
//
// A small map whose level is not part of the game yet shows closed, and a big map with none of
// its levels made says so on its bottom line, whatever the stars.
#pragma once
#include <array>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "progress/FileData.h"

class ChooseLevelList;
class CommonClickUI;
class LoadingUI;
class MainUI;
class SmallLevelUnit;
namespace eng {
class Template;
class Texture;
}

class ChooseLevelDisplay : public eng::Component {
    RF_COMPONENT(ChooseLevelDisplay)
    RF_OPERATIONS(ChooseLevelDisplay, RF_OP(barsAppear), RF_OP(listInUse), RF_OP(setDisplayTrue), RF_OP(hideRight))
public:
    static constexpr const char* SMALL_MAP = "GUI/ChooseLevel/SmallMap";
    static constexpr int MAIN = 0;
    static constexpr int TASK = 1;
    static constexpr int B = FileData::B;
    static constexpr int S = FileData::S;
    static constexpr int COLUMNS = 5;
    static constexpr int MAX_STARS = 3 * S;
    template <class T> using Tiles = std::array<std::array<T, S>, B>;

    eng::Ref<ChooseLevelList> chooseLevelList;
    eng::Ref<LoadingUI> loadingUi;
    eng::Ref<MainUI> mainUI;
    eng::Ref<eng::GameObject> right, up, down, listBackground;
    std::array<eng::Ref<eng::GameObject>, B> parent;   ///< the pages
    Tiles<eng::Ref<eng::GameObject>> smallLevel;
    Tiles<eng::Ref<SmallLevelUnit>> smallLevelUnit;
    std::shared_ptr<eng::Template> smallMapTemplate;
    glm::vec3 startPosition{0.1275f, 0.74f, 10.f};
    float diffX = 0.1875f;
    float diffY = 0.225f;
    glm::vec3 textDiffPosition{0.49825f, 0.4999166f, 0.f};
    int index = 0;   ///< the page the bottom line names
    std::array<eng::Ref<eng::GUITexture>, B> downListIndex;   ///< page dots
    eng::Ref<eng::GameObject> leftPic, rightPic;              ///< next and previous arrows
    std::array<std::shared_ptr<eng::Texture>, 2> downListIndexPic;   ///< dot off, on
    eng::Ref<eng::GUIText> smallMapText;
    glm::vec4 notLockMaterial{1.f}, lockMaterial{1.f};        ///< bottom line: closed, open map
    eng::Ref<eng::GameObject> commonClickObj;
    eng::Ref<CommonClickUI> commonClickUI;
    int desert = MAIN;
    bool isDisplay = false;

    void baseLevelDisplay();
    void displayLevel();
    void unDisplayLevel();
    void toTask();
    void downListTextDisplay();
    void downListIndexDisplay();
    void lockMapSend();

    // Whether the level of the small map is part of the game (its description and terrain
    // exist); a level that is not is shown closed.
    static bool levelMade(int big, int small);
    bool isMade(int big, int small) const { return made_[static_cast<size_t>(big)][static_cast<size_t>(small)]; }
    bool bigMapMade(int big) const;
    // Stars earned in a big map: the missions done in its fifteen small maps.
    static int starsIn(int big);
    // The bottom line of a page.
    std::string bottomLine(int big) const;

    void awake() override;

    // Operations reached by delayed calls.
    void barsAppear();
    void listInUse();
    void setDisplayTrue();
    void hideRight();

private:
    void makeTile(int big, int small, const std::shared_ptr<eng::Template>& tile);
    void showPagesOnly(int page);
    Tiles<bool> made_{};
};

// The loading screen, in every scene: the panel shown while a race or a scene is loaded, with
// the level's map picture, name, missions or tips. In the menu scene it is also the level's
// start page: the three missions with their ticks, "next" on towards the race, back to the
// level list, "show me how" (the level's stored solution ridden again) and, once the player
// has finished the level, "watch your best run"; leaving either ride comes back to this page. displyLoading(index) shows one of its modes; the modes that load go on through
// invokeLoad, which changes scene or restarts the race inside the race scene.
#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class Controler;
class CT_Mission;
class CommonClickUI;
class FocusNavigator;
class MainUI;
namespace eng {
class Scene;
class Texture;
}

class LoadingUI : public BaseUILogic {
    RF_COMPONENT(LoadingUI)
    RF_OPERATIONS(LoadingUI, RF_OP(invokeLoad), RF_OP(setDisplayTrue))
public:
    static constexpr const char* PATH = "GUI/Common/LoadingUI";
    static constexpr int LEVEL = 0;
    static constexpr int GARAGE = 1;
    // Modes of displyLoading.
    static constexpr int START_PAGE = 0;
    static constexpr int LOAD_RACE = 1;
    static constexpr int RESTART = 2;
    static constexpr int LEAVE_RACE = 3;
    static constexpr int LOAD_TEACH = 4;
    static constexpr int TRANSITION = 100;
    static constexpr float SHOW_DELAY = 0.2f;   ///< seconds before the page takes input or the load starts
    static constexpr int MAP_PICTURES = 9;

    eng::Ref<Controler> controler;             ///< race scene
    eng::Ref<MainUI> mainUi;                   ///< menu scene
    eng::Ref<CT_Mission> ct_mission;
    std::array<int, 3> completeSituation{};
    int situation = 0;
    std::array<eng::Ref<eng::GUIText>, 3> missionText;
    std::array<eng::Ref<eng::GUITexture>, 3> missionIsDone;
    std::array<std::shared_ptr<eng::Texture>, 2> missionPic;   ///< tick not done, done
    eng::Ref<eng::GameObject> up, down, right, rightTipsBackground, rightBackground, rightMission;
    eng::Ref<eng::GUITexture> exitPic, nextPic, howPic, bestPic;
    eng::Ref<ClickButton> exitButton, nextButton, howButton, bestButton;
    eng::Ref<eng::GameObject> loading, background, sign;
    eng::Ref<eng::GUIText> nextText;
    eng::Ref<eng::GUITexture> isAllScreenBackground;
    std::array<eng::Ref<eng::GUIText>, 2> tipsText;
    std::array<std::shared_ptr<eng::Texture>, MAP_PICTURES> levelMapPic;
    eng::Ref<eng::GUITexture> levelMap;
    eng::Ref<eng::GUIText> levelName;
    eng::Ref<eng::GameObject> commonClickObj;
    eng::Ref<CommonClickUI> commonClickUI;
    eng::Ref<FocusNavigator> navigator;
    int desert = LEVEL;   ///< the page is left towards the garage (1) or the level list (0)
    bool isDisplay = false;

    // Makes the loading screen from its template in `scene`; nullptr with `error` naming the
    // file and fault.
    static LoadingUI* make(eng::Scene& scene, std::string* error);

    void displyLoading(int index);
    void invokeLoad();
    void unDisplayLoading();
    void displayMissionUI();
    void displayTipsUI();
    void resultMissionDisplay();
    void checkMission();   ///< the level's saved mission bits into situation and completeSituation
    std::shared_ptr<eng::Texture> getMapPic(int big, int small) const;
    void setDisplayTrue() { isDisplay = true; }

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void awake() override;
    void start() override;
    void update() override;

private:
    bool inMenu() const;
    bool storeOpen() const;
    // The level's picture in the frame (and on `fullScreen` too when given) and its big map's name.
    void showMapAndName(eng::GUITexture* fullScreen);
    void showStartButtons(bool shown);
    // Where the page's two buttons lead.
    void toLevelList();
    void toRace();
    void watch(const std::filesystem::path& file, eng::GUITexture* button);
};

// The settings screen: lean by tilting or by buttons, music on or off, sound effects on or off,
// the best run's ghost on or off, the frame-rate limit, each saved the moment it is switched, the controls page
// (ControlsPage: keys and controller rebound) and (in the menu) the credits page. The same screen
// serves the menu, beside the main page (level 0), and the race, over the pause screen
// (level 1): the pause screen makes it from "GUI/Common/SettingUI" with make(), giving it the
// race's hub, and opens it with displayUI(1).
#pragma once
#include <array>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class Audio;
class Controler;
class ControlsPage;
class FocusNavigator;
class MainUI;
namespace eng {
class Scene;
class Texture;
}

class SettingClickUI : public BaseUILogic {
    RF_COMPONENT(SettingClickUI)
    RF_OPERATIONS(SettingClickUI, RF_OP(setDisplayTrue))
public:
    static constexpr const char* PATH = "GUI/Common/SettingUI";
    static constexpr int MENU = 0;
    static constexpr int RACE = 1;
    static constexpr float SHOW_DELAY = 0.2f;

    eng::Ref<Controler> controler;   ///< race scene
    eng::Ref<MainUI> mainUi;         ///< menu scene
    int seeCreditCount = 1;          ///< what the next credits opening reports
    eng::Ref<eng::GameObject> right, signObj;
    int level = MENU;
    eng::Ref<eng::GUITexture> backButtonPic, gravityButtonPic, handleButtonPic, soundButtonPic, musicButtonPic, peoplePic,
        creditBackPic, ghostButtonPic, keysButtonPic, frameRatePic;
    eng::Ref<ClickButton> backButton, gravityButton, handleButton, soundButton, musicButton, peopleButton, creditBackButton,
        ghostButton, keysButton, frameRateButton;
    eng::Ref<ControlsPage> controlsPage;
    eng::Ref<eng::GameObject> gravityPic, buttonClickPic;   ///< the two control modes, pictured
    eng::Ref<eng::GameObject> bounds;
    std::array<std::shared_ptr<eng::Texture>, 2> handlePic;   ///< the chosen mode's button, the other's
    std::array<std::shared_ptr<eng::Texture>, 2> soundPic;    ///< on, off
    eng::Ref<eng::GUIText> gravityText, handleText;
    eng::Ref<eng::GUIText> frameRateText;   ///< the limit chosen
    glm::vec4 blackMaterial{1.f}, blueMaterial{1.f};          ///< label colours: the other mode, the chosen one
    bool isDisplay = false;
    eng::Ref<Audio> myAudio;
    eng::Ref<eng::GameObject> peopleObj;   ///< the credits page
    bool isShowPeople = false;
    eng::Ref<FocusNavigator> navigator;

    // Makes the screen from its template in `scene`, its buttons made: for the race when `hub`
    // is given, otherwise for the menu. nullptr with `error` naming the file and the fault.
    static SettingClickUI* make(eng::Scene& scene, Controler* hub, std::string* error);

    void displayUI(int level);
    void unDisplayUI();
    void displayBaseUI();
    void setSettingUI(bool isButton);
    void peopleShow();
    void peopleHide();
    void setDisplayTrue() { isDisplay = true; }
    // The controls page went back to the settings.
    void controlsClosed();
    bool storeOpen() const;   ///< the store is open over the menu
    Audio* sound() const;     ///< the scene's sound player

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void awake() override;
    void update() override;

private:
    bool inRace() const { return controler.get() != nullptr; }
    bool controlsShowing() const;
    void chooseGravity(int isUseGravity);
    void nextFrameRate();
};

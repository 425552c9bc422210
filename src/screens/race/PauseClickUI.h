// The pause screen: shown while the race is paused (game time stopped), with Resume, Restart,
// Menu and Settings, and the level's three missions (the two tips in the tutorial); it also holds the
// tutorial's skip question. Its panels and buttons animate by real time (PauseButtonAnimation),
// since game time stands still. CT_Pause decides when to pause and resume; this screen is what
// is shown and what its buttons do. Keys and the controller move a focus frame over its buttons.
#pragma once
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "screens/race/MissionRows.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class Controler;
class FocusNavigator;

class PauseClickUI : public BaseUILogic {
    RF_COMPONENT(PauseClickUI)
    RF_OPERATIONS(PauseClickUI, RF_OP(setAllStateFalse))
public:
    static constexpr const char* LEFT_APPEAR = "LeftAppear";
    static constexpr const char* RIGHT_APPEAR = "RightAppear";
    static constexpr const char* LEFT_DIS_APPEAR = "LeftDisappear";
    static constexpr const char* RIGHT_DIS_APPEAR = "RightDisappear";
    static constexpr const char* GRAY_APPEAR = "pauseGrayAppear";
    static constexpr const char* GRAY_DISAPPEAR = "pauseGrayDisappear";
    static constexpr float CLOSE_DELAY = 0.33333334f;   ///< s of game time until the closed panels hide
    static constexpr int FEATURE_VIEW = 2;

    eng::Ref<Controler> controler;
    eng::Ref<eng::GameObject> allObj;
    MissionRows missions;
    eng::Ref<eng::GUIText> tipSign, pauseSign;
    eng::Ref<eng::GUIText> resumeSign, restartSign, menuSign, settingSign;
    eng::Ref<eng::GUITexture> gray, whiteDown, whiteUp;
    eng::Ref<eng::GUITexture> restartButtonPic, resumeButtonPic, menuButtonPic, settingButtonPic, skipNoButtonPic,
        skipYesButtonPic;
    eng::Ref<ClickButton> restartButton, resumeButton, menuButton, settingButton, skipNoButton, skipYesButton;
    eng::Ref<eng::GameObject> left, right;
    eng::Ref<eng::GameObject> skipObj;   ///< the tutorial's skip question
    eng::Ref<FocusNavigator> navigator;

    void displayUI(bool isToSetting);
    void unDisplayUI(bool isToSetting);
    void reset() {}
    void displayBaseUI(bool isToSetting);
    void displayMissionUI();
    void displayTipsUI();
    void setAllState(bool state);
    void setAllStateFalse();
    // The pause panel (not the skip question) is up and takes its buttons.
    bool isShowing() const;

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void awake() override;
    void start() override { init(); }

private:
    void leaveRace(int loadingMode);
    // The race's settings screen, made the first time it is asked for.
    void loadSetting();
    bool showing_ = false;
};

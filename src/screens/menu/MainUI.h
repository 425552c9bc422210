// The main menu: the menu scene's entry. When the scene starts it loads the save data, attaches
// to the host once per process and waits out the host's launch screen; then it opens the screen
// the race asked for or the main page with its buttons (teaching level, levels, garage, more
// games, settings, limited offer) and routes to the other menu screens.
#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class Audio;
class ChooseLevelDisplay;
class CommonClickUI;
class ExitUI;
class FocusNavigator;
class BoundsUI;
class GarageDisplayUI;
class LimitUI;
class LoadingUI;
class SettingClickUI;

class MainUI : public BaseUILogic {
    RF_COMPONENT(MainUI)
    RF_OPERATIONS(MainUI, RF_OP(hideFakeLoading))
public:
    enum class STATE { main = 0, setting = 1, bounds = 2, limit = 3, exit = 4, other = 5, tips = 6 };
    static constexpr int COUNT_MAX = 30;
    static constexpr int COUNT_TO_TOUCH = 26;   ///< frames after the launch screen before the buttons respond

    eng::Ref<ChooseLevelDisplay> chooseLevelDisplay;
    eng::Ref<SettingClickUI> settingClickUI;
    eng::Ref<ExitUI> exitUi;
    eng::Ref<LoadingUI> loadingUi;
    eng::Ref<GarageDisplayUI> garageDisplayUi;
    eng::Ref<LimitUI> limitUi;
    eng::Ref<BoundsUI> boundsUi;
    eng::Ref<Audio> myAudio;
    STATE state = STATE::other;
    eng::Ref<eng::GameObject> tipsObj, up, down, right, background, sign;
    eng::Ref<eng::GUITexture> quickStart, career, garage, moreGame, setting, lift;
    eng::Ref<ClickButton> quickStartButton, careerButton, garageButton, moreGameButton, settingButton, liftButton;
    eng::Ref<eng::GameObject> garageNew, liftBoundsPic;
    eng::Ref<eng::GUIText> liftTime;
    bool canGetLift = false;
    eng::Ref<eng::GUIText> quickPlayText, careerText, garageText, moregameText;
    eng::Ref<eng::GameObject> commonClickObj;
    eng::Ref<CommonClickUI> commonClickUI;
    eng::Ref<eng::GameObject> combineObj;
    eng::Ref<FocusNavigator> navigator;
    int count = 0;
    bool isCanCount = false;

    void displayMain();
    void unDisplayMain();
    void unDisplayButton();
    void getCommonUI();
    void checkBounds();
    void getLimitTime();
    void hideFakeLoading();
    void mainiInit();
    void openLevelSelection();
    void openLimit();

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void start() override;
    void update() override;

private:
    bool storeOpen() const;
    bool buttonsLive() const { return count >= COUNT_TO_TOUCH; }
    std::array<eng::Ref<eng::GUITexture>*, 6> buttonElements() { return {&quickStart, &career, &garage, &moreGame, &setting, &lift}; }
    void hideUnavailable();
    void countFrames();
};

// The death screen. A crash (Motor_Biker::breakUp) starts it: a short wait with a tap picture,
// then either the free continue from the last checkpoint while the motorcycle's free continues
// last, or the death panel: a paid continue (one more getDieCoin step for each paid continue of
// the race), a restart from the beginning and the way back to the menu, with the coin bar and
// the level's missions. Without coins enough the continue opens the store, or, in a scene with
// no store, says how many coins it needs. Keys and the controller move a focus frame over the
// panel's buttons.
#pragma once
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "screens/race/MissionRows.h"
#include "ui/ActiveSet.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class CommonClickUI;
class Controler;
class FocusNavigator;

class DieClickUI : public BaseUILogic {
    RF_COMPONENT(DieClickUI)
    RF_OPERATIONS(DieClickUI, RF_OP(invokeListenStart), RF_OP(displayUI))
public:
    static constexpr float LISTEN_DELAY = 0.4f;   ///< s from the crash to the tap picture
    static constexpr float PANEL_DELAY = 3.f;     ///< s from the crash to the continue or the panel
    static constexpr float BACK_DELAY = 0.1f;     ///< s from Back during the wait to the same
    static constexpr int FEATURE_VIEW = 2;

    eng::Ref<Controler> controler;
    eng::Ref<eng::GameObject> allObj;
    std::array<int, 3> completeSituation{};   ///< per mission: 1 done in an earlier race
    int situation = 0;
    MissionRows missions;
    eng::Ref<eng::GUIText> continueSign_haveNoRetry, continueCost, continueSign_haveRetry;
    eng::Ref<eng::GUITexture> continueGui;
    eng::Ref<eng::GUIText> restartSign, menuSign;
    eng::Ref<eng::GUITexture> gray, whiteDown, whiteUp;
    eng::Ref<eng::GUIText> failedText, tipsSignText;
    eng::Ref<eng::GUIText> noCoinText;          ///< shown when a paid continue finds too few coins and no store
    eng::Ref<eng::GUITexture> restartButtonPic, continueButtonPic, menuButtonPic, listenButtonPic;
    eng::Ref<ClickButton> listenButton, restartButton, continueButton, menuButton;
    eng::Ref<eng::GameObject> commonParent;    ///< where the coin bar goes: the top of the right panel half
    eng::Ref<eng::GameObject> commonClickObj;
    eng::Ref<CommonClickUI> commonClickUI;
    bool isListen = false;                      ///< the crash wait is running
    eng::Ref<eng::GameObject> left, right;
    eng::Ref<FocusNavigator> navigator;

    void dieStartUI();
    void invokeListenStart();
    void displayUI();
    void reset();
    void displayBaseUI();
    void displayMissionUI();
    void displayTipsUI();
    void checkMission();
    void setAllState(bool state);
    void setAllStateFalse() { setAllState(false); }
    void unDisplayUI();
    void makeCommon();
    // Retries used beyond the motorcycle's free ones, and what the next continue costs.
    static int continuePrice(int retriesUsed, int freeRetries);
    int freeRetries() const;
    bool isPanelShown() const { return panelShown_; }

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void awake() override;
    void start() override;
    void update() override;

private:
    bool storeOpen() const;
    void restartFromSnapshot();
    void leaveToMenu();
    ActiveSet authored_;
    bool panelShown_ = false;
};

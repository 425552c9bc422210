// The dialog that asks whether to quit, opened by the Back key on the main page. It has two
// layouts: one beside the host's exit advert, one without it.
#pragma once
#include "engine/core/Ref.h"
#include "engine/gui/GUITexture.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class FocusNavigator;
class MainUI;

class ExitUI : public BaseUILogic {
    RF_COMPONENT(ExitUI)
    RF_OPERATIONS(ExitUI, RF_OP(setShowing))
public:
    static constexpr float SHOW_DELAY = 0.1f;

    eng::Ref<MainUI> mainUi;
    eng::Ref<eng::GameObject> showScreenViewObj, noShowScreenViewObj;
    eng::Ref<eng::GUITexture> yesPic, noPic, moreGamePic;
    eng::Ref<eng::GUITexture> yesPicNoScreen, noPicNoScreen, moreGamePicNoScreen;
    eng::Ref<FocusNavigator> navigator;
    bool isShowing = false;

    void displayExitUi();
    void unDisplayExitUi();
    void closeScreenView();
    void setShowing() { isShowing = true; }

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void start() override { init(); }
    void update() override;
};

// The garage's buttons: previous and next motorcycle, buy, upgrade (or cancel), confirm ("ok",
// or "next" on the way to a race), back, the plus and minus of each property on the upgrade page
// and the swipe surface that turns the model. Nothing responds while the store is open.
#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"
#include "ui/ListButtonAcross.h"

class CommonClickUI;
class FocusNavigator;
class GarageDisplayUI;

class GarageClickUI : public BaseUILogic {
    RF_COMPONENT(GarageClickUI)
public:
    static constexpr int GARAGE_PAGE = 0;
    static constexpr int UPGRADE_PAGE = 1;
    static constexpr float SWIPE_GAIN = 400.f;   ///< degrees per drag step share

    eng::Ref<GarageDisplayUI> garageDisplayUi;
    eng::Ref<ClickButton> nextButton, beforeButton, upgradeButton, exitButton, okNextButton, buyMotorButton;
    eng::Ref<ListButtonAcross> motorBackgroundButton;
    std::array<eng::Ref<ClickButton>, 8> levelUpButton;
    eng::Ref<FocusNavigator> navigator;
    int state = GARAGE_PAGE;

    // The coin bar's buttons join the keyboard order after the garage's own.
    void addBarToNavigation(CommonClickUI& bar);

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton& button) override;

    void start() override { init(); }
    void update() override;

private:
    bool storeOpen() const;
    void back();
    void confirm();
    void showNeighbour(int step);
};

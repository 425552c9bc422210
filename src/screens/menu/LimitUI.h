// The limited offer: motorcycle 2 for 30000 coins during three days from the first time the
// menu is shown, with its countdown (blinking in the last hour). Its screen opens from the main
// page's offer button or on an arrival for it; buying it ends the offer and opens the garage.
#pragma once
#include <ctime>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class CommonClickUI;
class FocusNavigator;
class MainUI;
namespace eng {
class Scene;
}

class LimitUI : public BaseUILogic {
    RF_COMPONENT(LimitUI)
    RF_OPERATIONS(LimitUI, RF_OP(setDisplayTrue))
public:
    static constexpr const char* PATH = "GUI/Main/LimitUI";
    static constexpr float SHOW_DELAY = 0.2f;
    // isOverSoon
    static constexpr int MORE_THAN_AN_HOUR = 0;
    static constexpr int LAST_HOUR_BEGUN = 1;
    static constexpr int IN_LAST_HOUR = 2;
    static constexpr int EXPIRED = -1;

    eng::Ref<MainUI> mainUi;
    eng::Ref<eng::GameObject> right, starLight;
    eng::Ref<eng::GUITexture> exitPic, okPic;
    eng::Ref<ClickButton> exitButton, okButton;
    eng::Ref<eng::GUIText> timeLeftTime, priceText;
    eng::Ref<FocusNavigator> navigator;
    int payCost = 30000;
    bool isDisplay = false;
    std::time_t loadTime = 0;
    std::string leftTime;
    int isOverSoon = MORE_THAN_AN_HOUR;
    bool isLimitUi = false;
    bool canGetLift = true;

    // Makes the offer screen from its template in `scene`; nullptr with `error` naming the file
    // and the fault.
    static LimitUI* make(eng::Scene& scene, std::string* error);

    bool checkLimit();
    void getLeftLimitTime();
    void getLimitTime();
    void displayUI();
    void unDisplayUI();
    // Buys the offer; false (and the store opens) with too few coins.
    bool getLimit();
    void setDisplayTrue();

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void start() override { init(); }
    void update() override;

private:
    CommonClickUI* bar() const;
    bool storeOpen() const;
};

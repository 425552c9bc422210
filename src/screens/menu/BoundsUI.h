// The daily bonus: once per login day that the host reports, the main page shows the week of
// login days with today's extra share of race coins (4 % on the first day up to 28 % from the
// seventh on). Without a host there is none.
#pragma once
#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class FocusNavigator;
class MainUI;
namespace eng {
class Scene;
class Texture;
}

class BoundsUI : public BaseUILogic {
    RF_COMPONENT(BoundsUI)
public:
    static constexpr const char* PATH = "GUI/Main/BoundsUI";
    static constexpr int DAYS = 7;
    static constexpr int SLOTS = 4;
    static constexpr std::array<int, DAYS> boundsPay = {4, 8, 12, 16, 20, 24, 28};   ///< percent by day index

    eng::Ref<MainUI> mainUi;
    eng::Ref<eng::GameObject> background;
    eng::Ref<eng::GUIText> loginTips1, loginTips2;
    std::array<std::shared_ptr<eng::Texture>, 2> loginDayTexture;   ///< not yet reached, passed
    std::array<eng::Ref<eng::GUIText>, SLOTS> addBoundText;
    std::array<eng::Ref<eng::GUITexture>, SLOTS> addBoundPic;
    std::array<eng::Ref<eng::GUITexture>, DAYS> loginDayPic;
    eng::Ref<eng::GUITexture> loginThisDay;
    eng::Ref<eng::GUITexture> exitPic, okPic;
    eng::Ref<ClickButton> exitButton, okButton;
    eng::Ref<FocusNavigator> navigator;
    // Once per process: a second allowance by the host in the same run shows nothing.
    inline static bool isGetReward = false;
    bool isAppear = false;
    int bonusIndex = 0;
    int day = 0;

    static BoundsUI* make(eng::Scene& scene, std::string* error);

    // The day index 0..6 to show, or -1 for no bonus now.
    int getBounds();
    using eng::Component::start;
    void start(int index);
    void boundsInit(int index);
    void displayBounds();
    void unDisplayBounds();
    void getReward();

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}
};

// The coin and star bar at the top of the menu screens and of the race's death and results
// screens. It shows the saved coins and stars, hands out the reward of a watched reward video
// (on the first touch or Back once a bar is shown) and offers the store and the reward video.
// Its owner makes it from the template "GUI/Common/Common" under its top panel and says, by
// ownerAllowsTouch, when the bar's buttons may respond.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class Audio;
class StoreUI;
namespace eng {
class Texture;
class Transform;
}

class CommonClickUI : public BaseUILogic {
    RF_COMPONENT(CommonClickUI)
public:
    static constexpr const char* PATH = "GUI/Common/Common";
    static constexpr int AD_REWARD_COINS = 280;
    static constexpr float PLACE_Y = 0.08f;   ///< under the owner's top panel

    eng::Ref<eng::GUIText> coinText;
    eng::Ref<eng::GUIText> starText;
    eng::Ref<eng::GUITexture> addCoinPic;
    eng::Ref<ClickButton> addCoinButton;
    eng::Ref<eng::GUITexture> adPic;
    eng::Ref<ClickButton> adButton;
    eng::Ref<eng::GameObject> adCoin;
    eng::Ref<eng::GameObject> adText1;
    eng::Ref<eng::GameObject> adText2;
    std::shared_ptr<eng::Texture> adAvailable;
    std::shared_ptr<eng::Texture> adUnAvailable;
    eng::Ref<eng::GameObject> ADRewardObj;
    eng::Ref<Audio> myAduio;                 ///< the owner's sound player
    int sign = 0;                            ///< which screen owns the bar (UiSign::COMMON_UI_…)
    bool isPurchase = false;                 ///< the store is open over the owner
    eng::Ref<StoreUI> storeUi;               ///< the store this bar opened, once it has
    std::function<bool()> ownerAllowsTouch;  ///< the owner's rule for the bar's buttons (empty: always)

    // Makes a bar from the template under `topPanel`, initialised, with the owner's sign and
    // sound player; nullptr with `error` naming the file and fault.
    static CommonClickUI* make(eng::Transform& topPanel, int ownerSign, Audio* sound, std::string* error);

    // Opens the scene's store over the owner (the add-coins button, and every place where the
    // player lacks coins: garage, death screen, limited offer), which then ignores its own input
    // until it closes; `analytics` is the text of the place. False when the store cannot be made
    // (reported).
    bool openStore(const std::string& analytics);

    void display();
    void display(int coinCount, int starCount);
    void setSign(int s) { sign = s; }
    bool checkCanTouch() const;

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void update() override;

private:
    bool responds() const { return checkCanTouch() && !isPurchase; }
    void collectReward();
};

// The store: six coin packs bought with real money through the host, over whatever screen
// opened it. Each scene has one store, made the first time a coin bar opens it
// (CommonClickUI::openStore); while it is open the bar's isPurchase keeps its owner still.
// Without a host a tapped pack says that purchases are not available and credits nothing.
// It draws above every screen (the death screen's coin bar included), under the focus frame.
#pragma once
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class CommonClickUI;
class FocusNavigator;
namespace eng {
class Scene;
}

class StoreUI : public BaseUILogic {
    RF_COMPONENT(StoreUI)
public:
    static constexpr const char* PATH = "GUI/Common/StoreUI";
    static constexpr const char* NOT_AVAILABLE = "Purchases are not available in this version.";
    static constexpr int PACKS = 6;

    eng::Ref<CommonClickUI> commonClickUi;   ///< the bar that opened it
    eng::Ref<eng::GameObject> background, right;
    std::array<eng::Ref<eng::GUITexture>, PACKS> purchasePic;
    std::array<eng::Ref<ClickButton>, PACKS> purchaseButton;
    eng::Ref<eng::GUITexture> exitPic;
    eng::Ref<ClickButton> exitButton;
    eng::Ref<eng::GUIText> notice;
    eng::Ref<FocusNavigator> navigator;
    bool isDisplay = false;

    // The store of `scene`, made from its template on first use; nullptr with `error` naming the
    // file and the fault.
    static StoreUI* forScene(eng::Scene& scene, std::string* error);

    void displayStoreUi(CommonClickUI& bar);
    void unDisplayStoreUi();

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void update() override;

private:
    void close();
    void playButtonSound() const;
};

/*
 * Builds the coin and star bar from its template and keeps its numbers, advert parts and reward
 * notice in step with the saved data and the platform's state. make creates the bar, findTransform
 * adds its two buttons, and update refreshes the advert side and collects a pending reward. The
 * buttons act only through responds, so the owner's rule or an open store silences both.
 */
#include "screens/menu/CommonClickUI.h"

#include "audio/Audio.h"
#include "core/ApplicationLevel.h"
#include "core/UiSign.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "host/Platform.h"
#include "host/AnalyticsText.h"
#include "progress/FileData.h"
#include "screens/menu/StoreUI.h"
#include "engine/core/Log.h"
#include "ui/FocusNavigator.h"
#include "ui/Shown.h"


CommonClickUI* CommonClickUI::make(eng::Transform& topPanel, int ownerSign, Audio* sound, std::string* error) {
    const std::shared_ptr<eng::Template> bar = eng::TemplateLoader::load(PATH, error);
    if (!bar) return nullptr;
    eng::GameObject& go = topPanel.gameObject().scene().instantiate(bar->root(), &topPanel);
    go.transform().setLocalPosition({0.f, PLACE_Y, 0.f});
    CommonClickUI* ui = go.getComponent<CommonClickUI>();
    if (!ui) {
        if (error) *error = eng::Resources::resolve(PATH, eng::ResourceKind::Template).string() + ": holds no CommonClickUI";
        // Removes the copy just made, so that a failed attempt leaves nothing under the panel.
        topPanel.gameObject().scene().destroyImmediate(go);
        return nullptr;
    }
    ui->init();
    ui->setSign(ownerSign);
    ui->myAduio = sound;
    return ui;
}

void CommonClickUI::findTransform() {
    auto makeButton = [this](const eng::Ref<eng::GUITexture>& pic, eng::Ref<ClickButton>& field, int buttonSign) {
        eng::GUITexture* element = pic.get();
        // A missing picture gets no button, and a filled field is kept, so a repeated call adds no
        // second one.
        if (!element || field) return;
        auto& b = element->gameObject().addComponent<ClickButton>();
        b.sign = buttonSign;
        commonCubeButtonAnimationSet(b);
        commonClickButtonDelegateSet(b);
        field = &b;
    };
    makeButton(addCoinPic, addCoinButton, UiSign::COMMON_UI_ADD_COIN);
    makeButton(adPic, adButton, UiSign::COMMON_UI_AD);
    display();
}

void CommonClickUI::display(int coinCount, int starCount) {
    if (eng::GUIText* t = coinText.get()) t->setText(std::to_string(coinCount));
    if (eng::GUIText* t = starText.get()) t->setText(std::to_string(starCount));
    ui::setShown(ADRewardObj, Platform::isShowADReward);
}

bool CommonClickUI::openStore(const std::string& analytics) {
    std::string error;
    // The store is looked up once and then remembered. On failure isPurchase stays false, so the
    // owner keeps its input.
    StoreUI* store = storeUi ? storeUi.get() : StoreUI::forScene(gameObject().scene(), &error);
    if (!store) {
        eng::logProblem(error);
        return false;
    }
    storeUi = store;
    isPurchase = true;
    store->displayStoreUi(*this);
    Platform::clickStoreFlurrySend(analytics);
    return true;
}

void CommonClickUI::display() { display(FileData::coinCount, FileData::starCount); }

bool CommonClickUI::checkCanTouch() const { return !ownerAllowsTouch || ownerAllowsTouch(); }

void CommonClickUI::update() {
    const bool noAds = gameObject().scene().index() == ApplicationLevel::PLAY_GAME || Platform::IsLowSDK();
    for (const eng::Ref<eng::GameObject>& part : {adCoin, adText1, adText2}) ui::setShown(part, !noAds);
    ui::setShown(adPic, !noAds);
    // Chosen anew on each update, because a video can become ready or run out while the bar is up.
    if (!noAds)
        if (eng::GUITexture* pic = adPic.get()) pic->setTexture(Platform::IsZandelAdsReady() ? adAvailable : adUnAvailable);

    if (!Platform::isShowADReward) {
        ui::setShown(ADRewardObj, false);
        return;
    }
    ui::setShown(ADRewardObj, true);
    if (eng::Input::touchCount() > 0 || FocusNavigator::takeBack()) collectReward();
}

void CommonClickUI::collectReward() {
    // Cleared first, so one reward is paid once, and so that display hides the notice. A balance
    // of 120 becomes 400 and is saved at once.
    Platform::isShowADReward = false;
    FileData::coinCount += AD_REWARD_COINS;
    FileData::saveCoin();
    display();
}

// Takes the press even when the bar does not respond, so it is not offered further.
bool CommonClickUI::commonTouchButton(BaseButton& button) {
    if (responds()) {
        playPressAnimation(button);
        if (Audio* a = myAduio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    }
    return true;
}

void CommonClickUI::commonLeaveButton(BaseButton& button) {
    if (responds()) playUnPressAnimation(button);
}

void CommonClickUI::commonTapButton(BaseButton& button) {
    if (!responds()) return;
    switch (button.sign) {
        case UiSign::COMMON_UI_ADD_COIN: openStore(AnalyticsText::CLICK_STORE_FROM_UP_ADD); break;
        case UiSign::COMMON_UI_AD:
            // Asked again at the tap; with no video ready the tap does nothing.
            if (Platform::IsZandelAdsReady()) Platform::ShowRewardVideoZandelAds();
            break;
        default: break;
    }
}

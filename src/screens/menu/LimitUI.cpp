/*
 * Runs the limited offer's page, from its countdown to the purchase. While the page is up and
 * canGetLift holds, update() refreshes the time left from OfferClock, and an expired offer closes
 * the page. isLimitUi says the panel is up, while isDisplay says it accepts input and follows a
 * moment later. Taps and the back key end in unDisplayUI, which returns to the main page, or in
 * getLimit, which goes on to the garage.
 */
#include "screens/menu/LimitUI.h"

#include "audio/Audio.h"
#include "core/GameData.h"
#include "core/UiSign.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "host/AnalyticsText.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "progress/OfferClock.h"
#include "progress/Purchases.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/GarageDisplayUI.h"
#include "screens/menu/LimitSoonOver.h"
#include "screens/menu/MainUI.h"
#include "screens/menu/StoreUI.h"
#include "ui/FocusNavigator.h"
#include "ui/Shown.h"

namespace {
// Extra hit margin of the offer's close button, design pixels.
constexpr eng::Rect kLimitExitMargin{0.f, 0.f, 60.f, 0.f};
}  // namespace

// The panel and the star light start hidden, so nothing shows until displayUI. An instance without
// a LimitUI is destroyed again before returning nullptr.
LimitUI* LimitUI::make(eng::Scene& scene, std::string* error) {
    const std::shared_ptr<eng::Template> screen = eng::TemplateLoader::load(PATH, error);
    if (!screen) return nullptr;
    eng::GameObject& go = scene.instantiate(screen->root());
    if (LimitUI* ui = go.getComponent<LimitUI>()) {
        ui::setShown(ui->right, false);
        ui::setShown(ui->starLight, false);
        return ui;
    }
    if (error) *error = eng::Resources::resolve(PATH, eng::ResourceKind::Template).string() + ": holds no LimitUI";
    scene.destroyImmediate(go);
    return nullptr;
}

CommonClickUI* LimitUI::bar() const {
    const MainUI* menu = mainUi.get();
    return menu ? menu->commonClickUI.get() : nullptr;
}

bool LimitUI::storeOpen() const {
    const CommonClickUI* b = bar();
    return b && b->isPurchase;
}

void LimitUI::findTransform() {
    auto& nav = gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    // Focus stops moving here while the store lies over the page.
    nav.canNavigate = [self = eng::Ref<LimitUI>(this)] { return self && self->isDisplay && !self->storeOpen(); };
    if (ClickButton* b = makeClickButton(okPic.get(), UiSign::LIMIT_OK, okButton, false)) nav.add(*b);
    if (ClickButton* b = makeClickButton(exitPic.get(), UiSign::LIMIT_EXIT, exitButton, true, &kLimitExitMargin)) nav.add(*b);
    // getLimit hands no price to buyOffer, so in this class payCost only feeds the label.
    if (eng::GUIText* t = priceText.get()) t->setText(std::to_string(payCost));
}

// loadTime becomes 0 when the clock has no end moment.
bool LimitUI::checkLimit() {
    const bool running = OfferClock::checkLimit();
    loadTime = OfferClock::endMoment().value_or(0);
    return running;
}

void LimitUI::getLeftLimitTime() {
    const std::time_t now = OfferClock::current();
    if (!checkLimit()) {
        isOverSoon = EXPIRED;
        return;
    }
    const long long left = static_cast<long long>(loadTime - now);
    // With 3600 s left the state is still MORE_THAN_AN_HOUR; at 3599 it turns to LAST_HOUR_BEGUN
    // for one call, then IN_LAST_HOUR. As the field starts at MORE_THAN_AN_HOUR, a page first
    // opened within the last hour passes through LAST_HOUR_BEGUN too.
    if (left >= 3600) isOverSoon = MORE_THAN_AN_HOUR;
    else isOverSoon = isOverSoon == MORE_THAN_AN_HOUR ? LAST_HOUR_BEGUN : IN_LAST_HOUR;
    leftTime = OfferClock::leftText(left);
}

void LimitUI::getLimitTime() {
    getLeftLimitTime();
    // The component check keeps a second blinker off the text if this state comes round again.
    if (isOverSoon == LAST_HOUR_BEGUN)
        if (eng::GUIText* t = timeLeftTime.get(); t && !t->gameObject().getComponent<LimitSoonOver>())
            t->gameObject().addComponent<LimitSoonOver>();
    if (isOverSoon == EXPIRED) {
        if (isLimitUi) {
            // The store may lie over the page, so it is closed first and its add-coin button put
            // back to rest.
            if (CommonClickUI* b = bar(); b && b->isPurchase) {
                if (StoreUI* store = b->storeUi.get()) store->unDisplayStoreUi();
                b->isPurchase = false;
                if (ClickButton* add = b->addCoinButton.get()) playUnPressAnimation(*add);
            }
            unDisplayUI();
        }
        // Stops update() from asking the clock again.
        canGetLift = false;
        return;
    }
    if (eng::GUIText* t = timeLeftTime.get()) t->setText(leftTime);
}

void LimitUI::displayUI() {
    for (const auto& pic : {exitPic, okPic})
        if (eng::GUITexture* e = pic.get()) e->transform().setLocalScale({0.f, 0.f, 1.f});
    ui::setShown(right, true);
    ui::playClip(right, "RightAppear");
    isLimitUi = true;
    ui::setShown(starLight, false);
    if (canGetLift) getLimitTime();
    // Taps and the back key are ignored until this fires, 0.2 s after the page opens.
    invoke("setDisplayTrue", SHOW_DELAY);
}

void LimitUI::setDisplayTrue() {
    isDisplay = true;
    ui::setShown(starLight, true);
}

void LimitUI::unDisplayUI() {
    isDisplay = false;
    // Without this, a close within the opening delay would be followed by setDisplayTrue, lighting
    // the stars and accepting input on a hidden page.
    cancelInvoke("setDisplayTrue");
    if (MainUI* menu = mainUi.get()) menu->displayMain();
    ui::playClip(right, "RightDisappear");
    ui::setShown(right, false);
    isLimitUi = false;
    ui::setShown(starLight, false);
}

// A failed purchase leaves the page open beneath the store. A successful one does not go through
// unDisplayUI, since that would bring back the main page where the garage is to open.
bool LimitUI::getLimit() {
    MainUI* menu = mainUi.get();
    if (!Purchases::buyOffer()) {
        if (CommonClickUI* b = bar()) b->openStore(AnalyticsText::CLICK_STORE_FROM_LIMIT_UI);
        return false;
    }
    loadTime = OfferClock::endMoment().value_or(0);
    canGetLift = false;
    isDisplay = false;
    if (menu) {
        // The menu keeps its own flag, so both must be cleared.
        menu->canGetLift = false;
        ui::setShown(menu->down, false);
        ui::setShown(menu->up, false);
        if (GarageDisplayUI* garage = menu->garageDisplayUi.get()) garage->displayGarage(0);
    }
    ui::playClip(right, "RightDisappear");
    ui::setShown(right, false);
    isLimitUi = false;
    ui::setShown(starLight, false);
    return true;
}

void LimitUI::update() {
    if (canGetLift && isLimitUi) getLimitTime();
    // takeBack() comes last so that a back press is not taken here while the store is open.
    if (isDisplay && !storeOpen() && FocusNavigator::takeBack()) unDisplayUI();
}

// Returns true even under the open store; only the animation and the sound are held back.
bool LimitUI::commonTouchButton(BaseButton& button) {
    if (!storeOpen()) {
        playPressAnimation(button);
        if (const MainUI* menu = mainUi.get())
            if (Audio* a = menu->myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    }
    return true;
}

void LimitUI::commonLeaveButton(BaseButton& button) {
    if (!storeOpen()) playUnPressAnimation(button);
}

void LimitUI::commonTapButton(BaseButton& button) {
    if (!isDisplay || storeOpen()) return;
    if (button.sign == UiSign::LIMIT_EXIT) {
        unDisplayUI();
    } else if (button.sign == UiSign::LIMIT_OK) {
        getLimit();
    }
}

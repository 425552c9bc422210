/*
 * Finds or builds the scene's store, shows it for the coin bar that asked, and turns taps on its
 * buttons into billing calls or a close. findTransform() codes each pack's index into its button's
 * sign, and commonTapButton() reads it back. isDisplay is the shared switch: taps, Back and focus
 * movement count only while it is set. displayStoreUi() must come first, since it stores the bar
 * that billing, sounds and closing use.
 */
#include "screens/menu/StoreUI.h"

#include "audio/Audio.h"
#include "core/UiSign.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "host/Platform.h"
#include "screens/menu/BillManager.h"
#include "screens/menu/CommonClickUI.h"
#include "ui/FocusNavigator.h"
#include "ui/Shown.h"

namespace {
// Extra hit margin of the close button, design pixels.
constexpr eng::Rect kStoreExitMargin{-40.f, -30.f, 80.f, 90.f};
}  // namespace

StoreUI* StoreUI::forScene(eng::Scene& scene, std::string* error) {
    for (eng::GameObject* go : scene.objects())
        if (StoreUI* store = go ? go->getComponent<StoreUI>() : nullptr) return store;
    const std::shared_ptr<eng::Template> screen = eng::TemplateLoader::load(PATH, error);
    if (!screen) return nullptr;
    eng::GameObject& go = scene.instantiate(screen->root());
    StoreUI* store = go.getComponent<StoreUI>();
    if (!store) {
        if (error) *error = eng::Resources::resolve(PATH, eng::ResourceKind::Template).string() + ": holds no StoreUI";
        // Removes the copy just made, so a failed call leaves no stray object in the scene.
        scene.destroyImmediate(go);
        return nullptr;
    }
    store->init();
    go.setActive(false);
    return store;
}

void StoreUI::findTransform() {
    auto& nav = gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    // The callback holds a Ref and tests it first, so it answers false instead of reaching through
    // an empty reference.
    nav.canNavigate = [self = eng::Ref<StoreUI>(this)] { return self && self->isDisplay; };
    for (size_t i = 0; i < PACKS; ++i) {
        eng::GUITexture* pic = purchasePic[i].get();
        // A pack without a picture gets no button, and one that already has a button gets no
        // second.
        if (!pic || purchaseButton[i]) continue;
        auto& b = pic->gameObject().addComponent<ClickButton>();
        b.sign = UiSign::STORE_BASE + static_cast<int>(i);
        commonCubeButtonAnimationSet(b);
        commonClickButtonDelegateSet(b);
        purchaseButton[i] = &b;
        nav.add(b);
    }
    if (ClickButton* b = makeClickButton(exitPic.get(), UiSign::STORE_EXIT, exitButton, true, &kStoreExitMargin)) nav.add(*b);
}

void StoreUI::displayStoreUi(CommonClickUI& bar) {
    commonClickUi = &bar;
    gameObject().setActive(true);
    isDisplay = true;
    ui::setShown(notice, false);
    ui::setShown(background, true);
    ui::playClip(background, "pauseGrayAppear");
    ui::setShown(right, true);
    ui::playClip(right, "RightAppear");
}

void StoreUI::unDisplayStoreUi() {
    isDisplay = false;
    ui::playClip(background, "pauseGrayDisappear");
    ui::playClip(right, "RightDisappear");
    gameObject().setActive(false);
}

// Clearing isPurchase is what unDisplayStoreUi() alone does not do. DieClickUI ignores touches
// while that flag is set, so its panel would stay blocked after the store had gone.
void StoreUI::close() {
    unDisplayStoreUi();
    if (CommonClickUI* bar = commonClickUi.get()) {
        bar->isPurchase = false;
        if (ClickButton* add = bar->addCoinButton.get()) playUnPressAnimation(*add);
    }
}

void StoreUI::playButtonSound() const {
    if (const CommonClickUI* bar = commonClickUi.get())
        if (Audio* a = bar->myAduio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
}

void StoreUI::update() {
    // isDisplay is tested first, so a closed store never calls takeBack() and leaves Back to other
    // screens.
    if (isDisplay && FocusNavigator::takeBack()) close();
}

bool StoreUI::commonTouchButton(BaseButton& button) {
    playPressAnimation(button);
    playButtonSound();
    return true;
}

void StoreUI::commonLeaveButton(BaseButton& button) { playUnPressAnimation(button); }

void StoreUI::commonTapButton(BaseButton& button) {
    if (!isDisplay) return;
    if (button.sign == UiSign::STORE_EXIT) {
        close();
        return;
    }
    const int pack = button.sign - UiSign::STORE_BASE;
    // With six packs only 0 to 5 pass: sign STORE_BASE + 2 gives pack 2, STORE_BASE + 6 is
    // dropped.
    if (pack < 0 || pack >= PACKS) return;
    if (!Platform::currentActivity) {
        // No host takes payments on the desktop: say so instead of doing nothing.
        if (eng::GUIText* t = notice.get()) t->setText(NOT_AVAILABLE);
        ui::setShown(notice, true);
        return;
    }
    if (BillManager* bill = BillManager::instance.get()) bill->callBilling(pack, commonClickUi.get());
}

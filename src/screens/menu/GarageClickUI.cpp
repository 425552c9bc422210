/*
 * Turns the garage's taps, swipes and Back presses into calls on GarageDisplayUI, which holds the
 * page's data and draws it. findTransform() gives each wired picture a sign, and commonTapButton()
 * picks the action by that sign. The display sets state, which decides whether confirm and Back
 * act on the upgrade page or on the garage as a whole. Taps, drags and Back count only while the
 * display is showing and the store is closed.
 */
#include "screens/menu/GarageClickUI.h"

#include "audio/Audio.h"
#include "core/AdjustData.h"
#include "core/GameData.h"
#include "core/UiSign.h"
#include "host/AnalyticsText.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "progress/GarageMotorLevelUp.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/GarageDisplayUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/menu/MainUI.h"
#include "ui/FocusNavigator.h"

namespace {
// Extra hit margins, design pixels.
constexpr eng::Rect kGarageExitMargin{0.f, -20.f, 60.f, 20.f};
constexpr eng::Rect kGarageNextMargin{0.f, -20.f, 40.f, 60.f};
constexpr eng::Rect kGarageBeforeMargin{-25.f, -20.f, 45.f, 60.f};
constexpr eng::Rect kGarageLevelUpMargin{-35.f, 0.f, 50.f, 0.f};
}  // namespace

bool GarageClickUI::storeOpen() const {
    const GarageDisplayUI* d = garageDisplayUi.get();
    return d && d->storeOpen();
}

void GarageClickUI::findTransform() {
    GarageDisplayUI* d = garageDisplayUi.get();
    // The pictures belong to the display, so garageDisplayUi has to be set before this runs;
    // without it nothing is wired.
    if (!d) return;
    auto& nav = gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    auto make = [&](const eng::Ref<eng::GUITexture>& pic, eng::Ref<ClickButton>& field, int buttonSign, bool cube,
                    const eng::Rect* margin) {
        if (ClickButton* b = makeClickButton(pic.get(), buttonSign, field, cube, margin)) nav.add(*b);
    };
    // The focus starts on the confirm button; keys move from it to the nearest button.
    make(d->ok_nextPic, okNextButton, UiSign::GARAGE_OK_NEXT, false, nullptr);
    make(d->leftMotorPic, beforeButton, UiSign::GARAGE_BEFORE, true, &kGarageBeforeMargin);
    make(d->rightMotorPic, nextButton, UiSign::GARAGE_NEXT, true, &kGarageNextMargin);
    make(d->buyMotorPic, buyMotorButton, UiSign::GARAGE_BUY_MOTOR, false, nullptr);
    // Even k is the plus and odd k the minus of property k / 2, so k = 5 is the minus of property
    // 2. commonTapButton() unpacks the sign the same way.
    for (size_t k = 0; k < levelUpButton.size(); ++k)
        make(d->levelUp[k], levelUpButton[k], UiSign::GARAGE_LEVEL_UP_BASE + static_cast<int>(k), true, &kGarageLevelUpMargin);
    make(d->upgradePic, upgradeButton, UiSign::GARAGE_UPGRADE, false, nullptr);
    make(d->exitPic, exitButton, UiSign::GARAGE_EXIT, true, &kGarageExitMargin);
    // The swipe surface stays out of the key navigation, as it is dragged and not pressed. Testing
    // the field keeps a second run from adding another one.
    if (eng::GUITexture* surface = d->motorBackgroundPic.get(); surface && !motorBackgroundButton) {
        auto& b = surface->gameObject().addComponent<ListButtonAcross>();
        b.sign = UiSign::GARAGE_MOTOR_BACK;
        commonClickButtonDelegateSet(b);
        motorBackgroundButton = &b;
    }
    nav.canNavigate = [self = eng::Ref<GarageClickUI>(this)] {
        const GarageDisplayUI* g = self ? self->garageDisplayUi.get() : nullptr;
        return g && g->isDisplay && !g->storeOpen();
    };
}

void GarageClickUI::addBarToNavigation(CommonClickUI& bar) {
    // The navigator exists only once findTransform() has run; before that the bar's buttons are
    // not added.
    if (FocusNavigator* nav = navigator.get()) {
        if (bar.addCoinButton) nav->add(*bar.addCoinButton);
        if (bar.adButton) nav->add(*bar.adButton);
    }
}

bool GarageClickUI::commonTouchButton(BaseButton& button) {
    GarageDisplayUI* d = garageDisplayUi.get();
    if (d && !storeOpen() && checkIsClickButton(button)) {
        playPressAnimation(button);
        if (Audio* a = d->myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    }
    // The touch is accepted even when no feedback was given; commonTapButton() makes its own
    // checks.
    return true;
}

void GarageClickUI::commonLeaveButton(BaseButton& button) {
    GarageDisplayUI* d = garageDisplayUi.get();
    if (!d) return;
    // The end of a swipe is passed on even with the store open, so the model still learns that the
    // finger has left.
    if (button.sign == UiSign::GARAGE_MOTOR_BACK) d->stopRotateMotor();
    else if (!storeOpen()) playUnPressAnimation(button);
}

void GarageClickUI::commonDragButton(BaseButton& button) {
    GarageDisplayUI* d = garageDisplayUi.get();
    // A diff of 0.01 asks for 4 degrees; rotateMotor() eases towards that angle.
    if (d && d->isDisplay && !storeOpen() && button.sign == UiSign::GARAGE_MOTOR_BACK) d->rotateMotor(button.diff * SWIPE_GAIN);
}

void GarageClickUI::showNeighbour(int step) {
    GarageDisplayUI* d = garageDisplayUi.get();
    const int m = d->displayMotorIndex + step;
    // The list does not wrap: a step of -1 from motorcycle 0 gives -1 and changes nothing.
    if (m < 0 || m >= AdjustData::MOTOR_ALL_NUMBER) return;
    d->displayMotorIndex = m;
    d->displayThisMotor();
    if (Audio* a = d->myAudio.get()) a->motorBoomChoice(m);
}

void GarageClickUI::back() {
    GarageDisplayUI* d = garageDisplayUi.get();
    // Back leaves one level at a time: on the upgrade page it closes only that page. From the
    // garage it returns to where the player came from, the loading screen's start page for index 1
    // and the main page otherwise.
    if (state == UPGRADE_PAGE) {
        d->unDisplayUpgrade();
        return;
    }
    d->unDisplayGarage();
    if (d->index == 1) {
        if (LoadingUI* page = d->loadingUi.get()) page->displyLoading(LoadingUI::START_PAGE);
    } else if (MainUI* menu = d->mainUI.get()) {
        menu->displayMain();
    }
}

void GarageClickUI::confirm() {
    GarageDisplayUI* d = garageDisplayUi.get();
    const GarageMotorLevelUp* c = d->garageMotorLevelUp.get();
    if (state == UPGRADE_PAGE) {
        // With nothing chosen, or no level left to raise, confirm just closes the upgrade page.
        // Otherwise it pays, and only a payment that went through is heard; the page stays open
        // after it.
        if (d->levelUpAllCost <= 0 || (c && c->isThisMotorAllLevel())) {
            d->unDisplayUpgrade();
        } else if (d->accountCost()) {
            if (Audio* a = d->myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_UPGRADE);
        }
        return;
    }
    // A motorcycle not yet bought can't be confirmed, neither for the menu nor for a race.
    if (!FileData::isMotorBuy(d->displayMotorIndex)) return;
    if (d->index == 0) {
        d->unDisplayGarage();
        if (MainUI* menu = d->mainUI.get()) menu->displayMain();
        return;
    }
    GameData::isRestartScene = 0;
    d->unDisplayGarage();
    GameData::isTeach = false;
    GameData::isAllScreen = false;
    if (LoadingUI* page = d->loadingUi.get()) page->displyLoading(LoadingUI::LOAD_RACE);
    Platform::useGravityFlurrySend(AnalyticsText::useGravity(GameData::isGravity));
}

void GarageClickUI::commonTapButton(BaseButton& button) {
    GarageDisplayUI* d = garageDisplayUi.get();
    if (!d || !d->isDisplay || storeOpen()) return;
    const int s = button.sign;
    // The eight plus and minus signs form one unbroken range, so they are unpacked ahead of the
    // switch: offset 6 is the plus of property 3 and offset 7 its minus.
    if (s >= UiSign::GARAGE_LEVEL_UP_BASE && s < UiSign::GARAGE_LEVEL_UP_BASE + 8) {
        const int k = s - UiSign::GARAGE_LEVEL_UP_BASE;
        if (k % 2 == 0) d->addLevelUpThisLevel(k / 2);
        else d->glusThisLevel(k / 2);
        return;
    }
    switch (s) {
        case UiSign::GARAGE_NEXT: showNeighbour(1); break;
        case UiSign::GARAGE_BEFORE: showNeighbour(-1); break;
        case UiSign::GARAGE_UPGRADE:
            // One button opens the upgrade page and cancels it; for a motorcycle not owned it does
            // nothing.
            if (state == UPGRADE_PAGE) d->unDisplayUpgrade();
            else if (FileData::isMotorBuy(d->displayMotorIndex)) d->displayUpgrage();
            break;
        case UiSign::GARAGE_OK_NEXT: confirm(); break;
        case UiSign::GARAGE_BUY_MOTOR: d->buyMotor(); break;
        case UiSign::GARAGE_EXIT: back(); break;
        default: break;
    }
}

void GarageClickUI::update() {
    const GarageDisplayUI* d = garageDisplayUi.get();
    // takeBack() stands last, so the press is asked for only when the garage would act on it, not
    // while the store is open.
    if (d && d->isDisplay && !storeOpen() && FocusNavigator::takeBack()) back();
}

/*
 * Runs the time from a crash to the next race or the menu. dieStartUI() starts two timers, and
 * displayUI() ends the wait, whether reached by timer, tap or Back, and then either restarts at
 * once or builds the panel. Taps on the panel end in restartFromSnapshot() or leaveToMenu(), which
 * set the restart flag and hand over to the loading screen. GamingStorageData::retryCount,
 * compared with the motorcycle's free count, decides between free and paid, and panelShown_ and
 * the coin bar's isPurchase decide whether input counts.
 */
#include "screens/race/DieClickUI.h"

#include <string>

#include "audio/Audio.h"
#include "core/CT_Mission.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/UiSign.h"
#include "engine/core/Log.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "ui/FocusNavigator.h"
#include "ui/PauseButtonAnimation.h"
#include "ui/Shown.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

// With 2 free retries, the continue after 2 used costs 1 step and the one after 3 used costs 2
// steps. Below the free count the result can be zero or negative, so it may be charged only once
// retriesUsed has reached freeRetries.
int DieClickUI::continuePrice(int retriesUsed, int freeRetries) {
    return (retriesUsed - freeRetries + 1) * Func::getDieCoin();
}

// A missing hub, control or motorcycle counts as no free retries, so the continue is then a paid
// one.
int DieClickUI::freeRetries() const {
    const Controler* hub = controler.get();
    const CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
    const Motor* motor = controls ? controls->myMotor.get() : nullptr;
    return motor ? motor->retryCount : 0;
}

void DieClickUI::awake() {
    PauseButtonAnimation::attachTo(left.get());
    PauseButtonAnimation::attachTo(right.get());
    PauseButtonAnimation::attachTo(ui::objectOf(gray.get()));
}

void DieClickUI::start() {
    // Recorded before init(), because reset() restores from authored_ and needs the states as they
    // were laid out.
    if (eng::GameObject* all = allObj.get()) authored_.remember(*all);
    init();
}

void DieClickUI::makeCommon() {
    eng::GameObject* panel = commonParent.get();
    // Without a parent no bar is made, and a second call keeps the bar there is. The touch and tap
    // handlers ignore input while there is no bar.
    if (!panel || commonClickUI) return;
    const Controler* hub = controler.get();
    std::string error;
    CommonClickUI* bar = CommonClickUI::make(panel->transform(), UiSign::COMMON_UI_DIE, hub ? hub->myAudio.get() : nullptr, &error);
    if (!bar) {
        eng::logProblem(error);
        return;
    }
    // Ties the bar's touches to this panel, so it answers only while the panel is up.
    bar->ownerAllowsTouch = [self = eng::Ref<DieClickUI>(this)] { return self && self->panelShown_; };
    commonClickUI = bar;
    commonClickObj = &bar->gameObject();
    bar->gameObject().setActive(false);
}

void DieClickUI::findTransform() {
    auto& nav = gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    nav.canNavigate = [self = eng::Ref<DieClickUI>(this)] { return self && self->panelShown_ && !self->storeOpen(); };
    const std::pair<eng::Ref<eng::GUITexture>*, std::pair<eng::Ref<ClickButton>*, int>> entries[] = {
        {&continueButtonPic, {&continueButton, UiSign::DIE_CONTINUE}},
        {&restartButtonPic, {&restartButton, UiSign::DIE_RETRY}},
        {&menuButtonPic, {&menuButton, UiSign::DIE_MAIN}},
        {&listenButtonPic, {&listenButton, UiSign::DIE_LISTEN}},
    };
    // The listen picture belongs to the wait before the panel, so it gets a button but no place in
    // the focus order.
    for (const auto& [pic, button] : entries)
        if (ClickButton* b = makePauseButton(pic->get(), button.second, *button.first))
            if (button.second != UiSign::DIE_LISTEN) nav.add(*b);
    // The bar is made before reset(), which hides it together with the rest of the panel.
    makeCommon();
    reset();
}

bool DieClickUI::storeOpen() const {
    const CommonClickUI* bar = commonClickUI.get();
    return bar && bar->isPurchase;
}

void DieClickUI::dieStartUI() {
    isListen = true;
    ui::setShown(allObj, true);
    // Both times count from the crash: the tap picture comes at 0.4 s, the continue or panel at 3
    // s unless a tap or Back brings it sooner.
    invoke("invokeListenStart", LISTEN_DELAY);
    invoke("displayUI", PANEL_DELAY);
}

void DieClickUI::invokeListenStart() {
    if (isListen) ui::setShown(listenButtonPic, true);
}

void DieClickUI::displayUI() {
    // Timer, tap and Back can all lead here. The first one clears isListen and cancels the timers,
    // so the continue or panel comes once per crash.
    if (!isListen) return;
    isListen = false;
    cancelInvoke();
    ui::setShown(listenButtonPic, false);
    // With 3 free retries, counts 0, 1 and 2 restart straight away without a panel, and a count of
    // 3 brings it up.
    if (GamingStorageData::retryCount < freeRetries()) {
        restartFromSnapshot();
        return;
    }
    Controler* hub = controler.get();
    if (GamingClickUI* click = hub ? hub->gamingClickUI.get() : nullptr) click->unDisplayButton();
    if (GamingDisplayUI* hud = hub ? hub->gamingDisplayUI.get() : nullptr) hud->unDisplayUI();
    displayBaseUI();
    if (GameData::isTeach)
        displayTipsUI();
    else
        displayMissionUI();
    Platform::showFreatureView(FEATURE_VIEW);
    if (!GameData::isTeach) Platform::overScreenShowView();
}

void DieClickUI::displayBaseUI() {
    ui::setShown(allObj, true);
    if (CommonClickUI* bar = commonClickUI.get()) {
        bar->gameObject().setActive(true);
        bar->display();
        bar->setSign(UiSign::COMMON_UI_DIE);
    }
    ui::setShown(gray, true);
    PauseButtonAnimation::drive(ui::objectOf(gray.get()), "pauseGrayAppear");
    ui::setShown(whiteUp, true);
    ui::setShown(whiteDown, true);
    // Switches left and right on before their clips are driven below.
    setAllState(true);
    PauseButtonAnimation::drive(left.get(), "LeftAppear");
    PauseButtonAnimation::drive(right.get(), "RightAppear");
}

void DieClickUI::checkMission() {
    const int big = GameData::bigMapIndex, small = GameData::smallMapIndex;
    // An index outside the table is never used for a lookup; situation falls back to 0, which
    // reads as no mission done.
    const bool level = big >= 0 && big < FileData::B && small >= 0 && small < FileData::S;
    situation = level ? FileData::smallMapSituation[static_cast<size_t>(big)][static_cast<size_t>(small)] : 0;
    // Bit i stands for mission i: a situation of 5 (binary 101) marks the first and third as done
    // and the second as open.
    for (size_t i = 0; i < 3; ++i) completeSituation[i] = (situation >> i) & 1;
}

void DieClickUI::displayMissionUI() {
    checkMission();
    const Controler* hub = controler.get();
    missions.show(completeSituation, hub ? hub->ct_mission.get() : nullptr);
}

void DieClickUI::displayTipsUI() { missions.showTips(); }

void DieClickUI::setAllState(bool state) {
    // Taps, Back, focus movement and the coin bar all test this flag, so hiding the panel here
    // also stops its input.
    panelShown_ = state;
    for (const auto& pic : {restartButtonPic, continueButtonPic, menuButtonPic}) ui::setShown(pic, state);
    for (const auto& caption : {restartSign, menuSign}) ui::setShown(caption, state);
    ui::setShown(left, state);
    ui::setShown(right, state);
    ui::setShown(GameData::isTeach ? tipsSignText : failedText, state);
    // Comes after the line that may show one of the two texts and hides the other, so the two
    // never appear together.
    ui::setShown(GameData::isTeach ? failedText : tipsSignText, false);
    ui::setShown(noCoinText, false);
    if (eng::GUITexture* pic = continueButtonPic.get()) pic->transform().setLocalScale(glm::vec3(0.f));
    const int used = GamingStorageData::retryCount, free = freeRetries();
    // With 2 free retries, 1 used shows the free caption, while 2 used shows the price and the
    // paid caption. With state false both sets are hidden.
    const bool paid = state && used >= free;
    ui::setShown(continueSign_haveNoRetry, paid);
    ui::setShown(continueGui, paid);
    ui::setShown(continueCost, paid);
    ui::setShown(continueSign_haveRetry, state && !paid);
    if (eng::GUIText* cost = continueCost.get()) cost->setText(std::to_string(continuePrice(used, free)));
}

void DieClickUI::unDisplayUI() {
    setAllState(false);
    missions.hide();
    for (const auto& part : {gray, whiteUp, whiteDown}) ui::setShown(part, false);
    ui::setShown(commonClickObj, false);
}

void DieClickUI::reset() {
    cancelInvoke();
    isListen = false;
    unDisplayUI();
    ui::setShown(listenButtonPic, false);
    ui::setShown(allObj, false);
    // Restoring can switch on parts that were just hidden, which is why the hiding is done once
    // more below.
    authored_.restore();
    // The restored parts wait hidden under the screen's root until the next crash.
    setAllState(false);
    missions.hide();
    for (const auto& part : {gray, whiteUp, whiteDown, listenButtonPic}) ui::setShown(part, false);
    ui::setShown(commonClickObj, false);
}

void DieClickUI::update() {
    if (isListen) {
        if (ui::isShown(listenButtonPic) && FocusNavigator::takeBack()) {
            // Hiding the picture makes the test above fail for a second Back, which would
            // otherwise start the short delay again. The pending 3 s call is then replaced by one
            // 0.1 s away.
            ui::setShown(listenButtonPic, false);
            cancelInvoke("displayUI");
            invoke("displayUI", BACK_DELAY);
        }
        return;
    }
    // While the store is open Back is left to StoreUI::update().
    if (panelShown_ && !storeOpen() && FocusNavigator::takeBack())
        if (Platform::checkScreenViewIsShowing()) Platform::closeScreenView();
}

bool DieClickUI::commonTouchButton(BaseButton& button) {
    // Reports true even for a touch it ignores; only the animation and the sound are left out.
    if (!commonClickUI || storeOpen()) return true;
    if (button.sign == UiSign::DIE_LISTEN) return true;
    playPressAnimation(button);
    const Controler* hub = controler.get();
    if (Audio* a = hub ? hub->myAudio.get() : nullptr) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    return true;
}

void DieClickUI::commonLeaveButton(BaseButton& button) {
    if (!commonClickUI || storeOpen() || button.sign == UiSign::DIE_LISTEN) return;
    playUnPressAnimation(button);
}

void DieClickUI::restartFromSnapshot() {
    Controler* hub = controler.get();
    // GamingStorageData is left as it stands, so the race goes on from what it holds. A caller
    // that wants the level from its beginning must reset it first, as DIE_RETRY does.
    GameData::isRestartScene = 1;
    if (LoadingUI* loading = hub ? hub->loadingUI.get() : nullptr) loading->displyLoading(LoadingUI::RESTART);
    if (Audio* a = hub ? hub->myAudio.get() : nullptr) a->stopAllSound();
}

void DieClickUI::leaveToMenu() {
    GamingStorageData::reset();
    GameData::isRestartScene = 0;
    Controler* hub = controler.get();
    if (LoadingUI* loading = hub ? hub->loadingUI.get() : nullptr) loading->displyLoading(LoadingUI::LEAVE_RACE);
    Platform::hideFreatureView();
}

void DieClickUI::commonTapButton(BaseButton& button) {
    if (!commonClickUI || storeOpen()) return;
    if (button.sign == UiSign::DIE_LISTEN) {
        if (isListen) displayUI();
        return;
    }
    // unDisplayUI() clears panelShown_, so a second tap after a paid continue stops here and is
    // not charged again.
    if (!panelShown_) return;
    switch (button.sign) {
        case UiSign::DIE_CONTINUE: {
            const int used = GamingStorageData::retryCount, free = freeRetries();
            if (used < free) {
                unDisplayUI();
                restartFromSnapshot();
            } else if (const int price = continuePrice(used, free); FileData::coinCount < price) {
                // The store is tried first; the notice with the price appears only when
                // openStore() returns false. No coins are taken either way, and the panel stays
                // up.
                if (!commonClickUI->openStore("click store from level die continue!"))
                    if (eng::GUIText* notice = noCoinText.get()) {
                        notice->setText("Not enough coins: " + std::to_string(price) + " needed");
                        notice->gameObject().setActive(true);
                    }
            } else {
                // The new balance is saved before the restart is asked for, so the payment is
                // stored by the time the scene changes.
                FileData::coinCount -= price;
                FileData::saveCoin();
                unDisplayUI();
                restartFromSnapshot();
                Platform::continueLevelFlurrySend("level " + std::to_string(GameData::levelNumber()) + "  die continue");
            }
            Platform::hideFreatureView();
            break;
        }
        case UiSign::DIE_RETRY:
            // Clears the race's stored progress first, so the same restart path begins the level
            // anew.
            GamingStorageData::reset();
            unDisplayUI();
            restartFromSnapshot();
            Platform::hideFreatureView();
            break;
        case UiSign::DIE_MAIN:
            // One destination flag is set and the other two are cleared, so an earlier choice
            // cannot compete with the level screen.
            GameData::isToLevel = true;
            GameData::isToGarage = GameData::isToLimit = false;
            leaveToMenu();
            break;
        default: break;
    }
}

/*
 * Shows and hides the pause panel and acts on its buttons. displayUI brings up the panel with the
 * missions or the tips; unDisplayUI removes it at once when the settings take over, and otherwise
 * lets it slide out and leaves the hiding to a delayed setAllStateFalse. showing_ gates the taps
 * on Resume, Restart, Menu and Settings, while the two skip buttons go by whether skipObj is
 * shown. Taps that leave the race set the GameData flags and then call leaveRace.
 */
#include "screens/race/PauseClickUI.h"

#include "audio/Audio.h"
#include "core/CT_Mission.h"
#include "core/CT_Pause.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/UiSign.h"
#include "host/Platform.h"
#include "screens/menu/LoadingUI.h"
#include "screens/menu/SettingClickUI.h"
#include "engine/core/Log.h"
#include "ui/FocusNavigator.h"
#include "ui/PauseButtonAnimation.h"
#include "ui/Shown.h"

void PauseClickUI::awake() {
    // The panels are driven by real time from the first pause on.
    PauseButtonAnimation::attachTo(left.get());
    PauseButtonAnimation::attachTo(right.get());
    PauseButtonAnimation::attachTo(ui::objectOf(gray.get()));
}

void PauseClickUI::findTransform() {
    auto& nav = gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    // The lambda tests its own Ref first, so it answers false once the screen no longer exists.
    // Either the pause panel or the skip question lets the focus move.
    nav.canNavigate = [self = eng::Ref<PauseClickUI>(this)] {
        return self && (self->isShowing() || ui::isShown(self->skipObj));
    };
    // Ties each picture to the member that receives its button and to the sign commonTapButton
    // switches on. The buttons join the navigator in this order; a picture that yields no button
    // is left out.
    const std::pair<eng::Ref<eng::GUITexture>*, std::pair<eng::Ref<ClickButton>*, int>> entries[] = {
        {&resumeButtonPic, {&resumeButton, UiSign::PAUSE_UI_RESUME}},
        {&restartButtonPic, {&restartButton, UiSign::PAUSE_UI_RESTART}},
        {&menuButtonPic, {&menuButton, UiSign::PAUSE_UI_GIVEUP}},
        {&settingButtonPic, {&settingButton, UiSign::PAUSE_UI_SETTING}},
        {&skipYesButtonPic, {&skipYesButton, UiSign::PAUSE_UI_SKIPYES}},
        {&skipNoButtonPic, {&skipNoButton, UiSign::PAUSE_UI_SKIPNO}},
    };
    for (const auto& [pic, button] : entries)
        if (ClickButton* b = makePauseButton(pic->get(), button.second, *button.first)) nav.add(*b);
    setAllState(false);
    missions.hide();
    for (const auto& part : {whiteUp, whiteDown, gray}) ui::setShown(part, false);
    ui::setShown(skipObj, false);
}

bool PauseClickUI::isShowing() const { return showing_; }

void PauseClickUI::displayUI(bool isToSetting) {
    Platform::showFreatureView(FEATURE_VIEW);
    displayBaseUI(isToSetting);
    if (GameData::isTeach)
        displayTipsUI();
    else
        displayMissionUI();
}

void PauseClickUI::displayBaseUI(bool isToSetting) {
    ui::setShown(whiteUp, true);
    ui::setShown(whiteDown, true);
    // A pause soon after a resume can find the hide from the last close still pending; left alone,
    // it would take away the panel just shown.
    cancelInvoke("setAllStateFalse");
    setAllState(true);
    Controler* hub = controler.get();
    if (CT_Pause* pauser = hub ? hub->ct_pause.get() : nullptr) pauser->isInSetting = false;
    // unDisplayUI(true) leaves gray and both white pictures up, so a return from the settings
    // needs no slide-in.
    if (isToSetting) return;
    ui::setShown(gray, true);
    PauseButtonAnimation::drive(ui::objectOf(gray.get()), GRAY_APPEAR);
    PauseButtonAnimation::drive(left.get(), LEFT_APPEAR);
    PauseButtonAnimation::drive(right.get(), RIGHT_APPEAR);
}

void PauseClickUI::displayMissionUI() {
    const Controler* hub = controler.get();
    const CT_Pause* pauser = hub ? hub->ct_pause.get() : nullptr;
    // Without a CT_Pause the zeroed array marks all three missions as not done.
    missions.show(pauser ? pauser->completeSituation : std::array<int, 3>{}, hub ? hub->ct_mission.get() : nullptr);
}

void PauseClickUI::displayTipsUI() { missions.showTips(); }

void PauseClickUI::setAllState(bool state) {
    showing_ = state;
    for (const auto& pic : {resumeButtonPic, restartButtonPic, menuButtonPic, settingButtonPic}) ui::setShown(pic, state);
    for (const auto& caption : {resumeSign, restartSign, menuSign, settingSign}) ui::setShown(caption, state);
    ui::setShown(left, state);
    ui::setShown(right, state);
    // In the tutorial tipSign follows state, otherwise pauseSign does. The other title is hidden
    // even when state is true, so the two never show together.
    ui::setShown(GameData::isTeach ? tipSign : pauseSign, state);
    ui::setShown(GameData::isTeach ? pauseSign : tipSign, false);
}

// Called by name, so a rename has to reach RF_OP in the header, the invoke and the cancelInvoke as
// well.
void PauseClickUI::setAllStateFalse() {
    setAllState(false);
    ui::setShown(gray, false);
    if (eng::GUITexture* pic = restartButtonPic.get()) pic->transform().setLocalScale(glm::vec3(0.f));
}

void PauseClickUI::unDisplayUI(bool isToSetting) {
    if (isToSetting) {
        setAllState(false);
    } else {
        // Nothing takes input while the panels slide out.
        showing_ = false;
        PauseButtonAnimation::drive(ui::objectOf(gray.get()), GRAY_DISAPPEAR);
        ui::setShown(whiteUp, false);
        ui::setShown(whiteDown, false);
        PauseButtonAnimation::drive(left.get(), LEFT_DIS_APPEAR);
        PauseButtonAnimation::drive(right.get(), RIGHT_DIS_APPEAR);
        // The panels have to stay active for their clips to be seen, so the hiding waits a third
        // of a second.
        invoke("setAllStateFalse", CLOSE_DELAY);
    }
    missions.hide();
}

bool PauseClickUI::commonTouchButton(BaseButton& button) {
    playPressAnimation(button);
    const Controler* hub = controler.get();
    if (Audio* a = hub ? hub->myAudio.get() : nullptr) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    return true;
}

void PauseClickUI::commonLeaveButton(BaseButton& button) { playUnPressAnimation(button); }

// Does nothing without a hub. Callers set the GameData flags first, so these are in place when the
// loading screen comes up.
void PauseClickUI::leaveRace(int loadingMode) {
    Controler* hub = controler.get();
    if (!hub) return;
    if (CT_Pause* pauser = hub->ct_pause.get()) pauser->resumeState();
    GamingStorageData::reset();
    if (LoadingUI* loading = hub->loadingUI.get()) loading->displyLoading(loadingMode);
    if (Audio* a = hub->myAudio.get()) a->stopAllSound();
}

void PauseClickUI::loadSetting() {
    Controler* hub = controler.get();
    // A settings screen that exists is reused. After a failed make the hub's reference stays
    // empty, so the next tap tries again.
    if (!hub || hub->settingClickUI) return;
    std::string error;
    if (SettingClickUI* settings = SettingClickUI::make(gameObject().scene(), hub, &error))
        hub->settingClickUI = settings;
    else
        eng::logProblem("race settings: " + error);
}

void PauseClickUI::commonTapButton(BaseButton& button) {
    Platform::hideFreatureView();
    Controler* hub = controler.get();
    CT_Pause* pauser = hub ? hub->ct_pause.get() : nullptr;
    const bool skipAsked = ui::isShown(skipObj);
    switch (button.sign) {
        case UiSign::PAUSE_UI_RESUME:
            if (pauser && showing_) pauser->resume();
            break;
        case UiSign::PAUSE_UI_RESTART:
            if (!showing_) break;
            // This clears showing_, so a second tap on Restart is dropped.
            unDisplayUI(false);
            GameData::isRestartScene = 1;
            leaveRace(LoadingUI::RESTART);
            break;
        case UiSign::PAUSE_UI_GIVEUP:
            if (!showing_) break;
            GameData::isToLevel = true;
            GameData::isToGarage = GameData::isToLimit = false;
            GameData::isRestartScene = 0;
            leaveRace(LoadingUI::LEAVE_RACE);
            break;
        case UiSign::PAUSE_UI_SETTING:
            // A non-null pauser implies a non-null hub, which the uses of hub below rely on.
            if (!pauser || !showing_) break;
            pauser->isInSetting = true;
            unDisplayUI(true);
            loadSetting();
            // If the screen could not be made, displayUI(true) undoes the steps above: it clears
            // isInSetting and shows the panel again without its clips.
            if (SettingClickUI* settings = hub->settingClickUI.get())
                settings->displayUI(SettingClickUI::RACE);
            else
                displayUI(true);   // no settings screen to show: the pause panel stays
            break;
        case UiSign::PAUSE_UI_SKIPNO:
            if (pauser && skipAsked) pauser->skipResume();
            break;
        case UiSign::PAUSE_UI_SKIPYES:
            if (!skipAsked) break;
            GameData::isRestartScene = 0;
            leaveRace(LoadingUI::LEAVE_RACE);
            ui::setShown(skipObj, false);
            break;
        default: break;
    }
}

/*
 * Runs the settings panel in the menu and in the race, with inRace(), that is whether controler is
 * set, choosing between them. findTransform() turns the pictures into buttons that carry a sign,
 * and commonTapButton() switches on that sign to change a FileData value, save it and redraw
 * through setSettingUI(). The credits and controls pages take the panel's place while open and
 * give it back through peopleHide() and controlsClosed(). isDisplay gates the Back key and focus
 * navigation between displayUI() and unDisplayUI().
 */
#include "screens/menu/SettingClickUI.h"

#include <algorithm>

#include "audio/Audio.h"
#include "core/CT_Pause.h"
#include "core/Controler.h"
#include "core/UiSign.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "host/AnalyticsText.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/ControlsPage.h"
#include "screens/menu/MainUI.h"
#include "screens/race/PauseClickUI.h"
#include "ui/FocusNavigator.h"
#include "ui/PauseButtonAnimation.h"
#include "ui/Shown.h"
#include "vehicle/CT_Motor.h"

SettingClickUI* SettingClickUI::make(eng::Scene& scene, Controler* hub, std::string* error) {
    const std::shared_ptr<eng::Template> screen = eng::TemplateLoader::load(PATH, error);
    if (!screen) return nullptr;
    eng::GameObject& go = scene.instantiate(screen->root());
    SettingClickUI* ui = go.getComponent<SettingClickUI>();
    if (!ui) {
        if (error) *error = eng::Resources::resolve(PATH, eng::ResourceKind::Template).string() + ": holds no SettingClickUI";
        scene.destroyImmediate(go);
        return nullptr;
    }
    // Must come before init(), because the buttons are made according to inRace(), which reads
    // controler. For the menu hub is null, and mainUi is not set here.
    ui->controler = hub;
    ui->init();
    return ui;
}

void SettingClickUI::awake() {
    ui::setShown(right, false);
    ui::setShown(peopleObj, false);
    ui::setShown(controlsPage, false);
}

// A missing menu or bar counts as a closed store, so input stays live without them.
bool SettingClickUI::storeOpen() const {
    if (inRace()) return false;
    const MainUI* menu = mainUi.get();
    const CommonClickUI* bar = menu ? menu->commonClickUI.get() : nullptr;
    return bar && bar->isPurchase;
}

// Takes the first owner present, not the first player: a hub without myAudio yields null instead
// of falling back to the menu's, so callers check the result.
Audio* SettingClickUI::sound() const {
    if (const Controler* hub = controler.get()) return hub->myAudio.get();
    if (const MainUI* menu = mainUi.get()) return menu->myAudio.get();
    return myAudio.get();
}

void SettingClickUI::findTransform() {
    // Each row points at the picture and button members themselves, so the loop can store the
    // button it makes in the right field. cube picks the other press animation, used by the music,
    // sound and ghost switches.
    struct Entry {
        eng::Ref<eng::GUITexture>* pic;
        eng::Ref<ClickButton>* button;
        int sign;
        bool cube;
        bool menuOnly;
    };
    const Entry entries[] = {
        {&gravityButtonPic, &gravityButton, UiSign::SETTING_GRAVITY, false, false},
        {&handleButtonPic, &handleButton, UiSign::SETTING_HANDLE, false, false},
        {&musicButtonPic, &musicButton, UiSign::SETTING_MUSIC, true, false},
        {&soundButtonPic, &soundButton, UiSign::SETTING_SOUND, true, false},
        {&ghostButtonPic, &ghostButton, UiSign::SETTING_GHOST, true, false},
        {&keysButtonPic, &keysButton, UiSign::SETTING_KEYS, false, false},
        {&frameRatePic, &frameRateButton, UiSign::SETTING_FRAME_RATE, false, false},
        {&peoplePic, &peopleButton, UiSign::SETTING_PEOPLE, false, true},
        {&backButtonPic, &backButton, UiSign::SETTING_BACK, false, false},
        {&creditBackPic, &creditBackButton, UiSign::SETTING_CREDIT_BACK, false, true},
    };
    auto& nav = navigator ? *navigator : gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    for (const Entry& e : entries) {
        eng::GUITexture* pic = e.pic->get();
        // Skips pictures that are not set and buttons already made, so a repeated call does not
        // add a second ClickButton or register one twice.
        if (!pic || *e.button) continue;
        if (e.menuOnly && inRace()) {
            // The race has no credits page.
            pic->gameObject().setActive(false);
            continue;
        }
        eng::GameObject& go = pic->gameObject();
        auto& b = go.addComponent<ClickButton>();
        b.sign = e.sign;
        if (e.cube)
            commonCubeButtonAnimationSet(b);
        else
            commonPauseButtonAnimationSet(b);
        // Animates while the race is paused.
        if (!go.getComponent<PauseButtonAnimation>()) go.addComponent<PauseButtonAnimation>();
        commonClickButtonDelegateSet(b);
        *e.button = &b;
        nav.add(b);
    }
    // Holds a Ref instead of a bare this and tests it first, so that the check does not depend on
    // this component still being there.
    nav.canNavigate = [self = eng::Ref<SettingClickUI>(this)] {
        return self && self->isDisplay && !self->storeOpen() && !self->controlsShowing();
    };
    if (ControlsPage* page = controlsPage.get()) {
        page->owner = this;
        page->init();
    }
}

bool SettingClickUI::controlsShowing() const {
    const ControlsPage* page = controlsPage.get();
    return page && page->isShowing();
}

void SettingClickUI::controlsClosed() { ui::setShown(right, true); }

// From the race isDisplay is set at once. From the menu it waits for the invoke 0.2 s later, and
// until then Back and focus navigation do nothing.
void SettingClickUI::displayUI(int openedFrom) {
    invoke("setDisplayTrue", SHOW_DELAY);
    if (openedFrom == RACE) isDisplay = true;
    level = openedFrom;
    displayBaseUI();
}

void SettingClickUI::displayBaseUI() {
    ui::showTree(right);
    for (const auto& pic : {backButtonPic, gravityButtonPic, handleButtonPic, musicButtonPic, soundButtonPic,
                            ghostButtonPic, keysButtonPic, frameRatePic})
        ui::setShown(pic, true);
    ui::setShown(signObj, true);
    ui::setShown(peoplePic, !inRace());
    // Comes after the panel is shown, because it also decides which of gravityPic and
    // buttonClickPic stays visible.
    setSettingUI(false);
    if (!inRace()) ui::playClip(right, "RightAppear");
}

// Redraws the settings from FileData, so it has to follow every change; the argument is ignored.
// handlePic[0] goes to the chosen mode: with isUseGravity 1 the gravity button gets picture 0 and
// the handle button picture 1, and with 0 they swap. Any nonzero isUseGravity means tilt, while
// music, sounds and showGhost count as on only at exactly 1.
void SettingClickUI::setSettingUI(bool /*isButton*/) {
    const bool tilt = FileData::isUseGravity != 0;
    if (eng::GUITexture* b = gravityButtonPic.get()) b->setTexture(handlePic[tilt ? 0 : 1]);
    if (eng::GUITexture* b = handleButtonPic.get()) b->setTexture(handlePic[tilt ? 1 : 0]);
    if (eng::GUIText* t = gravityText.get()) t->setColor(tilt ? blueMaterial : blackMaterial);
    if (eng::GUIText* t = handleText.get()) t->setColor(tilt ? blackMaterial : blueMaterial);
    ui::setShown(gravityPic, tilt);
    ui::setShown(buttonClickPic, !tilt);
    if (eng::GUITexture* b = musicButtonPic.get()) b->setTexture(soundPic[FileData::music == 1 ? 0 : 1]);
    if (eng::GUITexture* b = soundButtonPic.get()) b->setTexture(soundPic[FileData::sounds == 1 ? 0 : 1]);
    if (eng::GUITexture* b = ghostButtonPic.get()) b->setTexture(soundPic[FileData::showGhost == 1 ? 0 : 1]);
    // A limit of zero or below reads DISPLAY, while 60 reads 60 FPS.
    if (eng::GUIText* t = frameRateText.get())
        t->setText(FileData::frameRateLimit > 0 ? std::to_string(FileData::frameRateLimit) + " FPS" : "DISPLAY");
}

void SettingClickUI::peopleShow() {
    isShowPeople = true;
    // The credits page takes the panel's place, so that no settings button lies under it.
    ui::setShown(right, false);
    ui::setShown(peopleObj, true);
    // Sent before the count rises, so the first opening reports 1 and the second 2.
    Platform::creditFlurrySend(AnalyticsText::credit(seeCreditCount));
    ++seeCreditCount;
}

void SettingClickUI::peopleHide() {
    isShowPeople = false;
    ui::setShown(peopleObj, false);
    ui::setShown(right, true);
}

void SettingClickUI::unDisplayUI() {
    if (inRace()) {
        for (const auto& pic : {backButtonPic, gravityButtonPic, handleButtonPic, musicButtonPic, soundButtonPic,
                                ghostButtonPic, keysButtonPic, frameRatePic})
            ui::setShown(pic, false);
        ui::setShown(signObj, false);
        ui::setShown(right, false);
        if (const Controler* hub = controler.get())
            if (PauseClickUI* pause = hub->pauseDisplayUI.get()) pause->displayUI(true);
    } else {
        // The panel is not hidden here as it is in the race, so that its closing clip can be seen.
        ui::playClip(right, "RightDisappear");
        if (MainUI* menu = mainUi.get()) menu->displayMain();
        isShowPeople = false;
        ui::setShown(peopleObj, false);
    }
    ui::setShown(gravityPic, false);
    ui::setShown(buttonClickPic, false);
    if (ControlsPage* page = controlsPage.get(); page && page->isShowing()) page->close();
    // If the screen closes within 0.2 s of opening, the pending call would otherwise set isDisplay
    // back to true on a closed screen.
    cancelInvoke("setDisplayTrue");
    isDisplay = false;
}

void SettingClickUI::update() {
    // The controls page reads the Back key itself (it may be waiting for a key).
    if (!isDisplay || controlsShowing()) return;
    bool closes = false;
    if (inRace()) {
        const CT_Pause* pause = controler->ct_pause.get();
        closes = pause && pause->isInSetting;
    } else {
        closes = !storeOpen();
    }
    // takeBack() is asked only when closing is allowed, so a Back press is not taken here while
    // the store is open.
    if (closes && FocusNavigator::takeBack()) unDisplayUI();
}

bool SettingClickUI::commonTouchButton(BaseButton& button) {
    if (storeOpen()) return true;
    playPressAnimation(button);
    if (Audio* a = sound()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    return true;
}

void SettingClickUI::commonLeaveButton(BaseButton& button) {
    if (!storeOpen()) playUnPressAnimation(button);
}

void SettingClickUI::chooseGravity(int isUseGravity) {
    FileData::isUseGravity = isUseGravity;
    FileData::saveIsUseGravity();
    // Clears both lean flags in the race, so that a lean held during the switch does not carry
    // over into the other control mode.
    if (const Controler* hub = controler.get())
        if (CT_Motor* motor = hub->ct_motor.get()) motor->isPitchUp = motor->isPitchDown = false;
    setSettingUI(false);
}

void SettingClickUI::nextFrameRate() {
    const auto& choices = FileData::FRAME_RATE_CHOICES;
    const auto at = std::find(choices.begin(), choices.end(), FileData::frameRateLimit);
    // Steps to the next choice, and returns to the first from the last or from a value not in the
    // list. If the choices were 30, 60 and 120, then 60 would give 120, while 120 and 45 would
    // both give 30. The list must not be empty.
    FileData::frameRateLimit = at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
    FileData::saveFrameRateLimit();
    setSettingUI(false);
}

void SettingClickUI::commonTapButton(BaseButton& button) {
    if (storeOpen()) return;
    switch (button.sign) {
        case UiSign::SETTING_GRAVITY: chooseGravity(1); break;
        case UiSign::SETTING_HANDLE: chooseGravity(0); break;
        case UiSign::SETTING_MUSIC:
            if (FileData::music == 1) {
                FileData::music = 0;
                if (Audio* a = sound()) a->stopSound(Audio::STATE_AUDIO_NAME::GUI_BACKGROUND);
            } else {
                FileData::music = 1;
                // Switching music on in the race only records the choice, while switching it off
                // stops GUI_BACKGROUND in either scene.
                if (!inRace())
                    if (Audio* a = sound()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BACKGROUND);
            }
            FileData::saveMusic();
            setSettingUI(false);
            break;
        case UiSign::SETTING_SOUND:
            FileData::sounds = FileData::sounds == 1 ? 0 : 1;
            FileData::saveSound();
            setSettingUI(false);
            break;
        case UiSign::SETTING_GHOST:
            FileData::showGhost = FileData::showGhost == 1 ? 0 : 1;
            FileData::saveShowGhost();
            setSettingUI(false);
            break;
        case UiSign::SETTING_KEYS:
            // Without a controls page the tap does nothing, since hiding the panel would leave no
            // page to bring it back.
            if (ControlsPage* page = controlsPage.get()) {
                // The page takes the panel's place, as the credits page does.
                ui::setShown(right, false);
                page->open();
            }
            break;
        case UiSign::SETTING_BACK: unDisplayUI(); break;
        case UiSign::SETTING_PEOPLE: peopleShow(); break;
        case UiSign::SETTING_CREDIT_BACK: peopleHide(); break;
        case UiSign::SETTING_FRAME_RATE: nextFrameRate(); break;
        default: break;
    }
}

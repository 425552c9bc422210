/*
 * Runs the quit dialog: it wires the pictures of both layouts as buttons, shows the layout that
 * fits the host's advert, and turns taps and the Back key into quitting or going back. Both
 * layouts use the same signs, so one tap handler serves them. isShowing turns true only through a
 * delayed call, and until then key focus and Back pass the dialog by.
 */
#include "screens/menu/ExitUI.h"

#include "audio/Audio.h"
#include "core/UiSign.h"
#include "engine/input/Input.h"
#include "host/Platform.h"
#include "screens/menu/MainUI.h"
#include "ui/FocusNavigator.h"
#include "ui/Shown.h"


void ExitUI::findTransform() {
    auto& nav = gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    // The lambda keeps a Ref and tests it, so it answers false once the dialog is gone.
    nav.canNavigate = [self = eng::Ref<ExitUI>(this)] { return self && self->isShowing; };
    const std::pair<const eng::Ref<eng::GUITexture>*, int> entries[] = {
        {&noPic, UiSign::EXIT_NO},           {&yesPic, UiSign::EXIT_YES},
        {&moreGamePic, UiSign::EXIT_MOREGAME}, {&noPicNoScreen, UiSign::EXIT_NO},
        {&yesPicNoScreen, UiSign::EXIT_YES}, {&moreGamePicNoScreen, UiSign::EXIT_MOREGAME},
    };
    for (const auto& [element, buttonSign] : entries) {
        eng::GUITexture* pic = element->get();
        // An unset picture is skipped, and one that already has a ClickButton is not wired or
        // listed a second time.
        if (!pic || pic->gameObject().getComponent<ClickButton>()) continue;
        auto& b = pic->gameObject().addComponent<ClickButton>();
        b.sign = buttonSign;
        commonPauseButtonAnimationSet(b);
        commonClickButtonDelegateSet(b);
        nav.add(b);
    }
    ui::setShown(showScreenViewObj, false);
    ui::setShown(noShowScreenViewObj, false);
}

void ExitUI::displayExitUi() {
    invoke("setShowing", SHOW_DELAY);
    const bool withView = Platform::gameOverScreenShowSmallView();
    ui::setShown(showScreenViewObj, withView);
    ui::setShown(noShowScreenViewObj, !withView);
    // Without the host's page there are no more games to offer.
    if (!Platform::currentActivity) {
        ui::setShown(moreGamePic, false);
        ui::setShown(moreGamePicNoScreen, false);
    }
}

void ExitUI::unDisplayExitUi() {
    isShowing = false;
    ui::setShown(showScreenViewObj, false);
    ui::setShown(noShowScreenViewObj, false);
    if (MainUI* menu = mainUi.get()) menu->state = MainUI::STATE::main;
}

void ExitUI::closeScreenView() {
    if (isShowing) unDisplayExitUi();
}

void ExitUI::update() {
    // takeBack() is asked only while the dialog shows, so a press at another time is not taken
    // here.
    if (!isShowing || !FocusNavigator::takeBack()) return;
    if (Platform::checkScreenViewIsShowing()) Platform::closeScreenView();
    unDisplayExitUi();
}

bool ExitUI::commonTouchButton(BaseButton& button) {
    playPressAnimation(button);
    if (const MainUI* menu = mainUi.get())
        if (Audio* a = menu->myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    return true;
}

void ExitUI::commonLeaveButton(BaseButton& button) { playUnPressAnimation(button); }

void ExitUI::commonTapButton(BaseButton& button) {
    switch (button.sign) {
        case UiSign::EXIT_YES:
            isShowing = false;
            Platform::closeScreenView();
            Platform::quitGame();
            // On a desktop no host ends the process: the game loop ends itself. Every save
            // is on disk already, each write having been flushed.
            eng::Input::requestQuit();
            break;
        case UiSign::EXIT_NO:
            Platform::closeScreenView();
            unDisplayExitUi();
            // No can be tapped before the delayed setShowing has run. Without the cancel it would
            // mark the hidden dialog as showing, and update() would then answer Back.
            cancelInvoke("setShowing");
            break;
        case UiSign::EXIT_MOREGAME: Platform::showMoreGame(); break;
        default: break;
    }
}

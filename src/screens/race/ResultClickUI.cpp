/*
 * Turns presses on the results page into either a step within that page or a way out of the race.
 * The handlers consult resultState, which ResultDisplayUI writes as its pages advance, and touches
 * and taps are refused while the bar's purchase window is open. The ways out clear the finished
 * race through leave() and drop to wait, so a second tap on the same button is ignored, and then
 * start a loading screen, a mission display or the menu level.
 */
#include "screens/race/ResultClickUI.h"

#include "audio/Audio.h"
#include "core/AdjustData.h"
#include "core/ApplicationLevel.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/UiSign.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/race/ResultDisplayUI.h"
#include "ui/FocusNavigator.h"
#include "ui/Shown.h"

void ResultClickUI::findTransform() {
    auto& nav = gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    // The callback holds a Ref and tests it first, so it answers false once this component is
    // gone. The focus frame also stands still in the wait state and behind the open store.
    nav.canNavigate = [self = eng::Ref<ResultClickUI>(this)] {
        return self && self->resultState != STATE::wait && !self->storeOpen();
    };
    Controler* hub = controler.get();
    ResultDisplayUI* display = hub ? hub->resultDisplayUI.get() : nullptr;
    if (!display) return;
    // Each entry ties a picture to the member that receives its button and to the sign that
    // commonTapButton switches on. The array order is the order in which buttons join the
    // navigator; a picture that yields no button is left out.
    const std::pair<eng::GUITexture*, std::pair<eng::Ref<ClickButton>*, int>> entries[] = {
        {display->accountNextButtonGui.get(), {&accountNextButton, UiSign::RESULT_UI_ACCOUNT_NEXT}},
        {display->nextButtonPic.get(), {&nextButton, UiSign::RESULT_UI_LAST_NEXT}},
        {display->retryButtonPic.get(), {&retryButton, UiSign::RESULT_UI_LAST_RETRY}},
        {display->menuButtonPic.get(), {&menuButton, UiSign::RESULT_UI_LAST_MENU}},
        {display->bestRunPic.get(), {&bestRunButton, UiSign::RESULT_UI_LAST_BEST}},
    };
    for (const auto& [pic, button] : entries)
        if (ClickButton* b = makePauseButton(pic, button.second, *button.first)) nav.add(*b);
}

// A missing link anywhere in the chain counts as a closed store, so the page still takes presses
// without a bar.
bool ResultClickUI::storeOpen() const {
    const Controler* hub = controler.get();
    const ResultDisplayUI* display = hub ? hub->resultDisplayUI.get() : nullptr;
    const CommonClickUI* bar = display ? display->commonClickUI.get() : nullptr;
    return bar && bar->isPurchase;
}

bool ResultClickUI::commonTouchButton(BaseButton& button) {
    if (storeOpen() || !button.gameObject().activeInHierarchy()) return false;
    // During a notice the press is accepted without animation or sound. commonLeaveButton skips
    // the release animation in the same state, which keeps the two paired.
    if (resultState == STATE::tips) return true;
    playPressAnimation(button);
    const Controler* hub = controler.get();
    if (Audio* a = hub ? hub->myAudio.get() : nullptr) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    return true;
}

void ResultClickUI::commonLeaveButton(BaseButton& button) {
    if (resultState != STATE::tips) playUnPressAnimation(button);
}

void ResultClickUI::leave() {
    Platform::hideFreatureView();
    GamingStorageData::reset();
    Controler* hub = controler.get();
    if (Audio* a = hub ? hub->myAudio.get() : nullptr) a->stopAllSound();
}

void ResultClickUI::commonTapButton(BaseButton& button) {
    if (storeOpen()) return;
    Controler* hub = controler.get();
    ResultDisplayUI* display = hub ? hub->resultDisplayUI.get() : nullptr;
    LoadingUI* loading = hub ? hub->loadingUI.get() : nullptr;
    if (!display) return;
    switch (button.sign) {
        case UiSign::RESULT_UI_ACCOUNT_NEXT:
            if (resultState == STATE::accountListDisplaying)
                display->skipAccountListDisplay();
            else if (resultState == STATE::accountListShow)
                display->jumpToLast();
            break;
        case UiSign::RESULT_UI_LAST_NEXT:
            // A locked Next is answered before the state check, so it only explains itself and
            // leaves the race untouched. With mustStarCount 40 and 37 stars held, the text asks
            // for 40 and says 3 left.
            if (!display->isNext && !GameData::isTeach) {
                playUnPressAnimation(button);
                display->displayTips("Collect " + std::to_string(display->mustStarCount) + " stars to unlock. (" +
                                     std::to_string(display->mustStarCount - FileData::starCount) + " left)");
                break;
            }
            if (resultState != STATE::lastUIShow) break;
            leave();
            resultState = STATE::wait;
            if (GameData::isTeach) {
                GameData::isRestartScene = 0;
                if (loading) loading->displyLoading(LoadingUI::LEAVE_RACE);
            } else if (GameData::smallMapIndex + 1 == AdjustData::SMALL_MAP_COUNT) {
                // After a big map's last level: the next big map's first level, if it is open,
                // on its start page in the menus.
                const int nextBig = GameData::bigMapIndex + 1;
                if (nextBig < AdjustData::BIG_MAP_COUNT && FileData::checkBigMapCanPlay(nextBig)) {
                    GameData::chooseBigMap(nextBig);
                    GameData::chooseSmallMap(0);
                }
                GameData::isToLevel = true;
                GameData::isToGarage = GameData::isToLimit = false;
                ApplicationLevel::LoadLevel(ApplicationLevel::CHOOSE_LEVEL);
            } else {
                // The comparison must come before chooseSmallMap moves the index. From level index
                // 3 it compares 3 with 4; one line later it would compare 4 with 5.
                GameData::isRestartScene = Func::compareMap(GameData::smallMapIndex, GameData::smallMapIndex + 1);
                GameData::chooseSmallMap(GameData::smallMapIndex + 1);
                display->missionDisplay();
            }
            break;
        case UiSign::RESULT_UI_LAST_RETRY:
            if (resultState != STATE::lastUIShow) break;
            leave();
            resultState = STATE::wait;
            GameData::isRestartScene = 1;
            if (GameData::isTeach) {
                if (loading) loading->displyLoading(LoadingUI::RESTART);
            } else {
                display->missionDisplay();
            }
            break;
        case UiSign::RESULT_UI_LAST_BEST:
            // leave() is not called here, because the page comes back after the replay and still
            // needs this race's results.
            if (resultState == STATE::lastUIShow) display->watchBestRun();
            break;
        case UiSign::RESULT_UI_LAST_MENU:
            if (resultState != STATE::lastUIShow) break;
            GameData::isToLevel = true;
            GameData::isToGarage = GameData::isToLimit = false;
            leave();
            resultState = STATE::wait;
            GameData::isRestartScene = 0;
            if (loading) loading->displyLoading(LoadingUI::LEAVE_RACE);
            break;
        default: break;
    }
}

void ResultClickUI::update() {
    // The state is tested first, so in wait a back press is not taken at all. Otherwise it is
    // taken, and it closes the screen view if one is showing; with none showing it has no further
    // effect here.
    if (resultState != STATE::wait && FocusNavigator::takeBack())
        if (Platform::checkScreenViewIsShowing()) Platform::closeScreenView();
}

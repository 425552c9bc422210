/*
 * Drives the menu's front page by `state`, which says who owns the screen and so decides on the
 * Back key, focus navigation and the top bar's touches. Control starts with a delayed
 * hideFakeLoading, which leads to mainiInit, where the GameData flags pick the first screen. After
 * that update counts frames, refreshes the offer's countdown and takes Back, while commonTapButton
 * routes to the other screens. The frame count holds input back until the page has been up for 26
 * frames. Other screens are references that may be empty, and an empty one is skipped or its
 * button hidden.
 */
#include "screens/menu/MainUI.h"

#include "audio/Audio.h"
#include "core/GameData.h"
#include "core/Tips.h"
#include "core/UiSign.h"
#include "engine/core/Log.h"
#include "host/AnalyticsText.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "screens/menu/BoundsUI.h"
#include "screens/menu/ChooseLevelDisplay.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/ExitUI.h"
#include "screens/menu/GarageDisplayUI.h"
#include "screens/menu/LimitSoonOver.h"
#include "screens/menu/LimitUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/menu/SettingClickUI.h"
#include "ui/FocusNavigator.h"
#include "ui/Shown.h"


// The bar is made late, by getCommonUI, and may fail to load; a missing bar counts as a closed
// store.
bool MainUI::storeOpen() const {
    const CommonClickUI* bar = commonClickUI.get();
    return bar && bar->isPurchase;
}

void MainUI::start() {
    for (const auto& panel : {up, down, right, background, tipsObj}) ui::setShown(panel, false);
    FileData::init();
    Platform::platFormInit();
    // Called by name after the wait, so the method has to stay in the class's RF_OPERATIONS list.
    invoke("hideFakeLoading", Platform::lanuchWaitTime);
}

// Lets countFrames begin and opens the first page; the host's launch screen is taken down later,
// when the count reaches 2.
void MainUI::hideFakeLoading() {
    isCanCount = true;
    mainiInit();
}

void MainUI::mainiInit() {
    FileData::init();
    count = 0;
    Tips::getTipsIndex();
    LimitUI* offer = limitUi.get();
    // Settled before a page is shown: hideUnavailable keeps or hides the offer's button by it, and
    // update polls the countdown only while it is set.
    canGetLift = offer && offer->checkLimit();
    if (offer) offer->canGetLift = canGetLift;
    init();
    if (ChooseLevelDisplay* levels = chooseLevelDisplay.get()) levels->baseLevelDisplay();
    // The bar must exist before the branches below, which show or hide it; commonClickObj is set
    // only in this call.
    getCommonUI();
    // Several flags can be set at once, so the order decides: start page, garage, level list,
    // offer. isTeach outranks them all and gives the main page. A start page or garage that was
    // not loaded falls back to the level list.
    if (GameData::isToStartPage && !GameData::isTeach) {
        // Back from a ride watched from the level's start page: that page again.
        GameData::isToStartPage = false;
        state = STATE::other;
        ui::setShown(commonClickObj, false);
        if (LoadingUI* page = loadingUi.get()) page->displyLoading(LoadingUI::START_PAGE);
        else openLevelSelection();
    } else if (!(GameData::isToGarage || GameData::isToLevel || GameData::isToLimit) || GameData::isTeach) {
        displayMain();
    } else if (GameData::isToGarage) {
        state = STATE::other;
        ui::setShown(commonClickObj, false);
        if (GarageDisplayUI* g = garageDisplayUi.get()) g->displayGarage(1);
        else openLevelSelection();
    } else if (GameData::isToLevel) {
        state = STATE::other;
        ui::setShown(commonClickObj, false);
        openLevelSelection();
    } else {
        // Without a running offer the plain main page, and isToLimit stays set.
        displayMain();
        // Tested after displayMain, which clears it through getLimitTime when the offer has just
        // run out.
        if (canGetLift) {
            openLimit();
            GameData::isToLimit = false;
        }
    }
    GameData::isPlay = true;
    if (Audio* a = myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BACKGROUND);
}

void MainUI::findTransform() {
    struct Entry {
        eng::Ref<eng::GUITexture>* element;
        eng::Ref<ClickButton>* button;
        int sign;
        bool cube;
    };
    const Entry entries[] = {
        {&quickStart, &quickStartButton, UiSign::MAIN_QUICK_START, false},
        {&career, &careerButton, UiSign::MAIN_CAREER, false},
        {&garage, &garageButton, UiSign::MAIN_GARAGE, false},
        {&moreGame, &moreGameButton, UiSign::MAIN_MORE_GAME, false},
        {&setting, &settingButton, UiSign::MAIN_SETTING, true},
        {&lift, &liftButton, UiSign::MAIN_LIFT, true},
    };
    auto& nav = navigator ? *navigator : gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    for (const Entry& e : entries) {
        eng::GUITexture* element = e.element->get();
        // Rows without an element, or with a button already made, are passed over, so a second run
        // adds no second button.
        if (!element || *e.button) continue;
        auto& b = element->gameObject().addComponent<ClickButton>();
        b.sign = e.sign;
        if (e.cube)
            commonCubeButtonAnimationSet(b);
        else
            commonPauseButtonAnimationSet(b);
        commonClickButtonDelegateSet(b);
        *e.button = &b;
        nav.add(b);
    }
    // Focus moves only on the main page itself, once the buttons respond and with the store
    // closed; the reference is tested first in case the menu is gone.
    nav.canNavigate = [self = eng::Ref<MainUI>(this)] {
        return self && self->state == STATE::main && self->buttonsLive() && !self->storeOpen();
    };
}

void MainUI::getCommonUI() {
    if (commonClickUI) return;
    eng::GameObject* top = up.get();
    if (!top) return;
    std::string error;
    CommonClickUI* bar = CommonClickUI::make(top->transform(), UiSign::COMMON_UI_MAIN, myAudio.get(), &error);
    if (!bar) {
        eng::logProblem(error);
        return;
    }
    // False in setting, bounds, exit and tips; true in main, limit and other, where the bar stays
    // usable.
    bar->ownerAllowsTouch = [self = eng::Ref<MainUI>(this)] {
        return self && self->state != STATE::setting && self->state != STATE::bounds && self->state != STATE::exit &&
               self->state != STATE::tips;
    };
    commonClickUI = bar;
    commonClickObj = &bar->gameObject();
    // The bar's buttons join the page's navigator, so canNavigate from findTransform governs them
    // as well.
    if (FocusNavigator* nav = navigator.get()) {
        if (bar->addCoinButton) nav->add(*bar->addCoinButton);
        if (bar->adButton) nav->add(*bar->adButton);
    }
}

// Buttons whose screens are not part of the game yet stay hidden, so that none leads nowhere:
// the offer's button shows only while it runs, and more games needs the host's page.
void MainUI::hideUnavailable() {
    if (!garageDisplayUi) ui::setShown(garage, false);
    if (!settingClickUI) ui::setShown(setting, false);
    if (!canGetLift) {
        ui::setShown(lift, false);
        ui::setShown(liftTime, false);
        ui::setShown(liftBoundsPic, false);
    }
    if (!Platform::currentActivity) ui::setShown(moreGame, false);
}

// Shows the whole page first and then takes parts away: checkBounds may clear the buttons for the
// bonus, and hideUnavailable drops those that lead nowhere. Run before the setShown lines, either
// would be undone.
void MainUI::displayMain() {
    // Must precede checkBounds, which may change it to bounds; set afterwards, Back would open the
    // exit dialog over the bonus.
    state = STATE::main;
    // Only the inset sizes a button; the depth scale stays, for the labels riding on it.
    for (auto* element : buttonElements())
        if (eng::GUITexture* e = element->get()) e->transform().setLocalScale({0.f, 0.f, 1.f});
    for (auto* element : buttonElements()) ui::setShown(*element, true);
    for (const auto& text : {quickPlayText, careerText, garageText, moregameText}) ui::setShown(text, true);
    ui::setShown(sign, true);
    ui::setShown(right, true);
    ui::setShown(garageNew, FileData::garageIsNew != 0);
    ui::setShown(down, true);
    ui::setShown(up, true);
    ui::setShown(background, false);
    ui::playClip(down, "DownAppear");
    ui::playClip(up, "UpAppear");
    ui::playClip(right, "RightAppear");
    checkBounds();
    if (CommonClickUI* bar = commonClickUI.get()) {
        bar->gameObject().setActive(true);
        bar->display();
    }
    hideUnavailable();
    if (canGetLift) getLimitTime();
}

void MainUI::checkBounds() {
    BoundsUI* bonus = boundsUi.get();
    // A missing bonus screen gives -1 and ends here like any negative day; day 0 is valid and
    // opens the bonus.
    const int day = bonus ? bonus->getBounds() : -1;
    if (day < 0) return;
    unDisplayButton();
    bonus->start(day);
    // Has to follow unDisplayButton, which sets `other`; openLimit and the settings tap keep the
    // same order.
    state = STATE::bounds;
}

void MainUI::openLimit() {
    unDisplayButton();
    state = STATE::limit;
    if (LimitUI* offer = limitUi.get()) offer->displayUI();
}

// The offer's countdown on the main page: it blinks in the last hour and the button goes when
// the offer is over.
void MainUI::getLimitTime() {
    LimitUI* offer = limitUi.get();
    if (!offer) return;
    offer->getLeftLimitTime();
    if (offer->isOverSoon == LimitUI::EXPIRED) {
        ui::setShown(lift, false);
        ui::setShown(liftTime, false);
        ui::setShown(liftBoundsPic, false);
        // Also ends the polling in update, so the expired branch is not entered again.
        canGetLift = false;
        return;
    }
    // update comes here each frame on the main page, so the component is looked for first and
    // added only once.
    if (offer->isOverSoon == LimitUI::LAST_HOUR_BEGUN)
        if (eng::GUIText* t = liftTime.get(); t && !t->gameObject().getComponent<LimitSoonOver>())
            t->gameObject().addComponent<LimitSoonOver>();
    if (eng::GUIText* t = liftTime.get()) t->setText(offer->leftTime);
}

void MainUI::unDisplayMain() {
    ui::playClip(right, "RightDisappear");
    ui::setShown(background, false);
    ui::setShown(down, false);
    ui::setShown(up, false);
    state = STATE::other;
}

// Clears the buttons and labels but leaves the panels, and with `up` the bar inside it, for a
// dialog shown over the page. unDisplayMain is the one that removes the panels.
void MainUI::unDisplayButton() {
    for (auto* element : buttonElements()) ui::setShown(*element, false);
    for (const auto& text : {quickPlayText, careerText, garageText, moregameText}) ui::setShown(text, false);
    for (const auto& part : {garageNew, liftBoundsPic, sign}) ui::setShown(part, false);
    ui::setShown(liftTime, false);
    state = STATE::other;
}

void MainUI::openLevelSelection() {
    state = STATE::other;
    if (ChooseLevelDisplay* levels = chooseLevelDisplay.get()) levels->displayLevel();
}

// Spreads the start over frames: 2 drops the launch screen, 3 reports the first view and stores
// the loading count, 4 finishes. isFirstLoading turns true at 4, so while it stays set a menu
// built again skips the two host reports. The count rests while the store is open and stops at 30,
// past the 26 that buttonsLive needs.
void MainUI::countFrames() {
    if (!isCanCount || storeOpen() || count >= COUNT_MAX) return;
    ++count;
    if (count == 2) Platform::hideFakeLoading();
    if (count == 3) {
        if (!GameData::isFirstLoading) Platform::firstScreenShowView();
        FileData::setLoadingCount();
    }
    if (count == 4) {
        if (!GameData::isFirstLoading) Platform::joySend();
        GameData::isFirstLoading = true;
    }
}

// takeBack stands last in the condition, so the key is asked for only when this page may use it.
// On the bonus, Back closes no more than the host's screen view.
void MainUI::update() {
    countFrames();
    if (canGetLift && state == STATE::main) getLimitTime();
    // Other states leave the Back key to their own screens.
    if (!isCanCount || storeOpen() || (state != STATE::main && state != STATE::bounds) || !FocusNavigator::takeBack())
        return;
    if (state == STATE::bounds) {
        if (Platform::checkScreenViewIsShowing()) Platform::closeScreenView();
    } else if (state == STATE::main) {
        // A showing view uses up this Back; the exit dialog needs another press.
        if (Platform::checkScreenViewIsShowing()) {
            Platform::closeScreenView();
        } else if (ExitUI* dialog = exitUi.get()) {
            state = STATE::exit;
            dialog->displayExitUi();
        }
    }
}

// Returns true even while the buttons are dead: only animation and sound are held back here, and
// commonTapButton decides whether the tap counts.
bool MainUI::commonTouchButton(BaseButton& button) {
    if (buttonsLive() && !storeOpen() && state != STATE::exit) {
        playPressAnimation(button);
        if (Audio* a = myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    }
    return true;
}

void MainUI::commonLeaveButton(BaseButton& button) {
    if (buttonsLive() && !storeOpen() && state != STATE::exit) playUnPressAnimation(button);
}

void MainUI::commonTapButton(BaseButton& button) {
    if (!buttonsLive() || storeOpen() || state == STATE::exit || state == STATE::tips) return;
    switch (button.sign) {
        case UiSign::MAIN_QUICK_START:
            GameData::bigMapIndex = 0;
            GameData::smallMapIndex = 15;
            GameData::isRestartScene = 0;
            if (LoadingUI* page = loadingUi.get()) page->displyLoading(LoadingUI::LOAD_TEACH);
            unDisplayMain();
            // Set after displyLoading has returned, so that call still sees the old values of both
            // flags.
            GameData::isTeach = true;
            GameData::isAllScreen = true;
            break;
        case UiSign::MAIN_CAREER:
            openLevelSelection();
            unDisplayMain();
            break;
        case UiSign::MAIN_GARAGE:
            if (GarageDisplayUI* g = garageDisplayUi.get()) {
                g->displayGarage(0);
                unDisplayMain();
                if (FileData::garageIsNew != 0) FileData::setGarageIsNew(0);
            }
            break;
        case UiSign::MAIN_MORE_GAME: Platform::showMoreGame(); break;
        case UiSign::MAIN_SETTING:
            if (SettingClickUI* settings = settingClickUI.get()) {
                unDisplayButton();
                state = STATE::setting;
                settings->displayUI(SettingClickUI::MENU);
            }
            break;
        case UiSign::MAIN_LIFT:
            // The offer can run out while the page is open, so the flag is checked again at the
            // tap.
            if (limitUi && canGetLift) {
                openLimit();
                Platform::limitFlurrySend(AnalyticsText::LIMIT_FROM_MAIN);
            }
            break;
        default: break;
    }
}

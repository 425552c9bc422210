/*
 * Turns taps, swipes and Back into page turns, level choices or tips. Pages lie one unit apart
 * along x, so page n rests at x = -n. A page button or the end of a swipe changes bigLevelIndex
 * first and then starts a snap, which update plays from a sampled curve before it gives touch
 * back. isCanTouch is the shared lock: drags and page turns clear it, and the buttons respond only
 * while it is set. findTransform has to run first, as it makes the buttons and the curve table
 * that the rest works on.
 */
#include "screens/menu/ChooseLevelList.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "camera/Curve.h"
#include "core/AdjustData.h"
#include "core/GameData.h"
#include "core/UiSign.h"
#include "engine/core/Time.h"
#include "screens/menu/ChooseLevelDisplay.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/MainUI.h"
#include "screens/menu/SmallLevelUnit.h"
#include "ui/FocusNavigator.h"
#include "ui/ScreenScale.h"
#include "ui/Shown.h"

namespace {

constexpr int kList = UiSign::CHOOSE_LEVEL_PARENT, kNext = UiSign::CHOOSE_LEVEL_NEXT, kBefore = UiSign::CHOOSE_LEVEL_BEFORE,
              kExit = UiSign::CHOOSE_LEVEL_EXIT;
constexpr const char* kTilePress = "LevelMapPress";
constexpr const char* kTileUnPress = "LevelMapUnPress";
// Extra hit margins, design pixels. The page buttons reach out towards the screen's edge only,
// so that a tap on a tile beside them never also turns the page.
constexpr eng::Rect kListBeforeMargin{-40.f, -15.f, 40.f, 40.f};
constexpr eng::Rect kListNextMargin{0.f, -15.f, 40.f, 40.f};
constexpr eng::Rect kListExitMargin{0.f, -20.f, 60.f, 20.f};
constexpr float kSettleShare = 0.2f;   ///< of a page: a swipe this far goes on to the neighbour
// Compared with the signed drag speed: a flick to the right must reach +0.3, one to the left -0.3.
constexpr float kFlickSpeed = 0.3f;

}  // namespace

// Tests from the widest reason to the narrowest: map not made, level not made, then stars. Levels
// are numbered from 1 across all maps, so big 0, small 2 reads "Level 3". Both indexes must be in
// range, since they are used unchecked.
std::string ChooseLevelList::lockTip(int big, int small, bool levelMade, bool bigMapMade) {
    const size_t b = static_cast<size_t>(big);
    if (!bigMapMade) return AdjustData::smallMapDestribe[b] + " is coming soon.";
    if (!levelMade) return "Level " + std::to_string(big * FileData::S + small + 1) + " is coming soon.";
    int need = AdjustData::mapLockStar[b];
    // The map's own star count is the base, and an open map adds to it by tile. With a base of 30
    // on an open map, small 7 needs 40, so a player with 25 stars reads "15 left".
    if (FileData::checkBigMapCanPlay(big)) need += small >= 5 && small <= 9 ? 10 : 20;
    return "Collect " + std::to_string(need) + " stars to unlock. (" + std::to_string(need - FileData::starCount) + " left)";
}

// A missing display or bar counts as a closed store.
bool ChooseLevelList::storeOpen() const {
    const ChooseLevelDisplay* display = chooseLevelDisplay.get();
    const CommonClickUI* bar = display ? display->commonClickUI.get() : nullptr;
    return bar && bar->isPurchase;
}

// While the panel slides, the store is open, the screen is not fully shown or a tip is up,
// presses are taken and nothing else happens.
bool ChooseLevelList::ignoresInput() const {
    const ChooseLevelDisplay* display = chooseLevelDisplay.get();
    // Without a display there is nothing to act on, so input is ignored then as well.
    if (!display || !display->isDisplay || storeOpen() || myState == STATE::tips) return true;
    const eng::GameObject* panel = display->right.get();
    const auto* player = panel ? panel->getComponent<eng::Animation>() : nullptr;
    return player && player->isPlaying();
}

// The range test must come before the lookup, and the page and back buttons fail it with their -1
// indexes. The button must also be the very one held in that slot. Callers rely on a true result
// to cast to ClickButton without a further check.
bool ChooseLevelList::isTile(const BaseButton& button) const {
    const auto* b = dynamic_cast<const ClickButton*>(&button);
    if (!b || b->bigMapIndex < 0 || b->bigMapIndex >= FileData::B || b->smallMapIndex < 0 || b->smallMapIndex >= FileData::S)
        return false;
    return clickButton[static_cast<size_t>(b->bigMapIndex)][static_cast<size_t>(b->smallMapIndex)].get() == b;
}

float ChooseLevelList::listX() const {
    const eng::GameObject* list = listParent.get();
    return list ? list->transform().localPosition().x : 0.f;
}

void ChooseLevelList::setListX(float x) {
    if (eng::GameObject* list = listParent.get()) {
        const glm::vec3 p = list->transform().localPosition();
        list->transform().setLocalPosition({x, p.y, p.z});
    }
}

// Can run again without doubling anything: the navigator is reused, and a button that already
// exists is skipped.
void ChooseLevelList::findTransform() {
    auto& nav = navigator ? *navigator : gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    if (eng::GUITexture* pic = listBackgroundPic.get(); pic && !listBackground) {
        auto& surface = pic->gameObject().addComponent<ListButtonAcross>();
        surface.sign = kList;
        commonClickButtonDelegateSet(surface);
        listBackground = &surface;
    }
    ChooseLevelDisplay* display = chooseLevelDisplay.get();
    if (display) {
        for (int b = 0; b < FileData::B; ++b)
            for (int s = 0; s < FileData::S; ++s) {
                SmallLevelUnit* unit = display->smallLevelUnit[static_cast<size_t>(b)][static_cast<size_t>(s)].get();
                eng::GUITexture* hit = unit ? unit->backgroundUi.get() : nullptr;
                auto& slot = clickButton[static_cast<size_t>(b)][static_cast<size_t>(s)];
                if (!hit || slot) continue;
                auto& button = hit->gameObject().addComponent<ClickButton>();
                eng::Animation* player = nullptr;
                if (eng::GUITexture* picture = unit->backgroundMesh.get()) player = picture->gameObject().getComponent<eng::Animation>();
                // The player may be null when the tile's picture has no animation. Each use of the
                // link tests for that.
                backgroundAnimation[static_cast<size_t>(b)][static_cast<size_t>(s)] = player;
                button.link = player;
                // A tile's sign is just its running number and could equal that of a page button.
                // For this reason handlers ask isTile before they look at the sign.
                button.sign = b * FileData::S + s;
                button.bigMapIndex = b;
                button.smallMapIndex = s;
                commonCubeButtonAnimationSet(button);
                commonClickButtonDelegateSet(button);
                slot = &button;
                nav.add(button);
            }
    }
    struct Entry {
        eng::Ref<eng::GUITexture>* pic;
        eng::Ref<ClickButton>* button;
        int sign;
        eng::Rect margin;
    };
    const Entry entries[] = {{&beforeIndexListPic, &beforeIndexListButton, kBefore, kListBeforeMargin},
                             {&nextIndexListPic, &nextIndexListButton, kNext, kListNextMargin},
                             {&exitPic, &exitButton, kExit, kListExitMargin}};
    for (const Entry& e : entries) {
        eng::GUITexture* pic = e.pic->get();
        if (!pic || *e.button) continue;
        auto& b = pic->gameObject().addComponent<ClickButton>();
        b.sign = e.sign;
        // Not a tile, whatever its sign.
        b.bigMapIndex = b.smallMapIndex = -1;
        commonCubeButtonAnimationSet(b);
        commonClickButtonDelegateSet(b);
        b.addExtarRect(ScreenScale::margin(e.margin));
        b.resetRect();
        *e.button = &b;
        nav.add(b);
    }
    // Sampled once at 61 even steps, so entry 30 is the curve at 0.5. With no curve the table
    // stays at zero, and a snap then holds its start position until it jumps to the page at the
    // end.
    if (const Curve* curve = myCurve.get())
        for (int i = 0; i <= CURVE_SAMPLES; ++i)
            myCurveSpeedMessage[static_cast<size_t>(i)] = curve->chooseLevelCurve.evaluate(static_cast<float>(i) / CURVE_SAMPLES);
    nav.canNavigate = [self = eng::Ref<ChooseLevelList>(this)] {
        return self && !self->ignoresInput() && self->isCanTouch;
    };
}

// Call after findTransform: without a navigator this does nothing.
void ChooseLevelList::addBarButtons(CommonClickUI& bar) {
    if (FocusNavigator* nav = navigator.get()) {
        if (bar.addCoinButton) nav->add(*bar.addCoinButton);
        if (bar.adButton) nav->add(*bar.adButton);
    }
}

// Jumps to a page without a slide and drops a snap under way. The index is not checked, so the
// caller must pass a valid page. The list is moved before the hit areas are recomputed, so that
// they match the new place.
void ChooseLevelList::reset(int index) {
    bigLevelIndex = index;
    parentStartPosition = -static_cast<float>(index);
    setListX(parentStartPosition);
    isResumeStart = false;
    isListMove = false;
    isCanTouch = true;
    resetTileRects();
}

// Reads bigLevelIndex, which must already name the page in view, or the wrong page's tiles are
// enabled.
void ChooseLevelList::resetTileRects() {
    for (const eng::Ref<BaseButton>& b : {eng::Ref<BaseButton>(listBackground.get()), eng::Ref<BaseButton>(beforeIndexListButton.get()),
                                          eng::Ref<BaseButton>(nextIndexListButton.get()), eng::Ref<BaseButton>(exitButton.get())})
        if (BaseButton* button = b.get()) button->resetRect();
    for (int b = 0; b < FileData::B; ++b)
        for (const auto& ref : clickButton[static_cast<size_t>(b)])
            if (ClickButton* tile = ref.get()) {
                tile->resetRect();
                // Only the page in view takes input (and keyboard focus).
                tile->setEnabled(b == bigLevelIndex);
            }
}

// True takes the press. While input is ignored it is taken silently, but a press on anything other
// than a click button, or during a drag or snap, is refused with false.
bool ChooseLevelList::commonTouchButton(BaseButton& button) {
    if (ignoresInput()) return true;
    if (!checkIsClickButton(button) || !isCanTouch) return false;
    Audio* sound = nullptr;
    if (const ChooseLevelDisplay* display = chooseLevelDisplay.get())
        if (const MainUI* menu = display->mainUI.get()) sound = menu->myAudio.get();
    if (isTile(button)) {
        if (eng::Animation* player = static_cast<ClickButton&>(button).link.get()) {
            player->setEnabled(true);
            // A press clip already running is left to finish, not restarted.
            if (!player->isPlaying(kTilePress)) player->play(kTilePress);
        }
    } else {
        playPressAnimation(button);
    }
    if (sound) sound->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    return true;
}

void ChooseLevelList::commonLeaveButton(BaseButton& button) {
    if (ignoresInput()) return;
    if (isTile(button)) {
        if (eng::Animation* player = static_cast<ClickButton&>(button).link.get()) player->play(kTileUnPress);
    } else if (checkIsClickButton(button)) {
        playUnPressAnimation(button);
    } else if (checkIsListButton(button) && !isCanTouch) {
        // A snap under way gives touch back itself once it has settled.
        if (!isResumeStart && isListMove)
            setRightPosition();
        else if (!isResumeStart)
            isCanTouch = true;
    }
}

void ChooseLevelList::commonTapButton(BaseButton& button) {
    if (ignoresInput() || !checkIsClickButton(button) || !isCanTouch) return;
    if (isTile(button)) {
        parseLevel(static_cast<const ClickButton&>(button));
        return;
    }
    switch (button.sign) {
        case kNext:
            if (bigLevelIndex < FileData::B - 1) {
                // Locked until the snap has settled, so that quick taps cannot start a second turn
                // on top of the first.
                isCanTouch = false;
                bigLevelIndex += 1;
                // The next page lies to the right, so the list itself travels left: from page 1, x
                // goes from -1 to -2.
                resumeRightPosition(-1.f);
            }
            break;
        case kBefore:
            if (bigLevelIndex >= 1) {
                isCanTouch = false;
                bigLevelIndex -= 1;
                resumeRightPosition(1.f);
            }
            break;
        case kExit: toMain(); break;
        default: break;
    }
}

// Any drag locks the buttons, even one that cannot move the list, so that a swipe starting on a
// tile does not also open it. commonLeaveButton undoes the lock.
void ChooseLevelList::commonDragButton(BaseButton& button) {
    if (ignoresInput() || !checkIsListButton(button)) return;
    isCanTouch = false;
    const bool left = button.dir == BaseButton::DIR_LEFT;
    const bool allowed = left ? bigLevelIndex < FileData::B - 1 : bigLevelIndex > 0;
    // Kept for setRightPosition, which uses the last direction and speed to tell a flick from a
    // slow drag.
    lastWentRight_ = !left;
    lastSpeed_ = button.speed;
    if (!allowed || isResumeStart) return;
    isListMove = true;
    setListX(listX() + button.diff);
}

// Picks the page to settle on from how far the list was pulled off its resting place, or how fast.
// From page 1 (x0 = -1), letting go at -0.7 is a pull of 0.3, over the 0.2 share, so page 0 is
// chosen and 0.7 remains to slide. Letting go slowly at -0.9 returns to -1. On the first and last
// page a pull outwards also returns.
void ChooseLevelList::setRightPosition() {
    const float x = listX(), x0 = parentStartPosition;
    float target = x0;
    if (x >= x0 && (x - x0 > kSettleShare || (lastWentRight_ && lastSpeed_ >= kFlickSpeed)) && bigLevelIndex > 0) {
        bigLevelIndex -= 1;
        target = x0 + 1.f;
    } else if (x < x0 && (x0 - x > kSettleShare || (!lastWentRight_ && lastSpeed_ <= -kFlickSpeed)) &&
               bigLevelIndex < FileData::B - 1) {
        bigLevelIndex += 1;
        target = x0 - 1.f;
    }
    resumeRightPosition(target - x);
}

// Only records the slide, which update then carries out. At the default 2 pages per second a whole
// page takes 0.5 s. A length of 0 gives a time of 0, and update then skips the sliding branch and
// its division.
void ChooseLevelList::resumeRightPosition(float length) {
    isResumeStart = true;
    resumeStartTime = eng::Time::realtimeSinceStartup;
    resumeLength = length;
    resumeStartX = listX();
    resumeEndX = resumeStartX + length;
    resumeLastTime = std::abs(length) / resumeSpeed;
}

void ChooseLevelList::parseLevel(const ClickButton& tile) {
    ChooseLevelDisplay* display = chooseLevelDisplay.get();
    if (!display) return;
    // The page comes from bigLevelIndex and not from the tile. The two agree because only tiles of
    // the page in view are enabled.
    const int b = bigLevelIndex, s = tile.smallMapIndex;
    if (display->isMade(b, s) && FileData::checkSmallMapCanPlay(b, s)) {
        // The choice is stored before toTask is called, so it is in place for whatever that
        // starts.
        GameData::bigMapIndex = b;
        GameData::smallMapIndex = s;
        GameData::isTeach = false;
        // The list closes under the finger: the tile rises again for when it reopens.
        if (eng::Animation* player = tile.link.get()) player->play(kTileUnPress);
        display->toTask();
        return;
    }
    if (eng::Animation* player = tile.link.get()) player->play(kTileUnPress);
    showTips(lockTip(b, s, display->isMade(b, s), display->bigMapMade(b)));
}

// The tips state blocks all input here until hideTips runs. That call is made by name, so the
// string must match the operation registered in the header.
void ChooseLevelList::showTips(const std::string& text) {
    myState = STATE::tips;
    if (eng::GUIText* t = tipsText.get()) t->setText(text);
    ui::setShown(tipsBackground, true);
    ui::playClip(tipsBackground, "TipsDisappear");
    invoke("hideTips", TIP_SECONDS);
}

void ChooseLevelList::hideTips() {
    myState = STATE::normal;
    ui::setShown(tipsBackground, false);
}

void ChooseLevelList::update() {
    ChooseLevelDisplay* display = chooseLevelDisplay.get();
    if (isResumeStart) {
        const float e = eng::Time::realtimeSinceStartup - resumeStartTime;
        if (e < resumeLastTime) {
            // Halfway through a 0.5 s slide, e = 0.25 gives entry 30. The clamp keeps rounding
            // from reaching outside the table.
            const int i = std::clamp(static_cast<int>(e / resumeLastTime * CURVE_SAMPLES), 0, CURVE_SAMPLES);
            setListX(resumeStartX + (resumeEndX - resumeStartX) * myCurveSpeedMessage[static_cast<size_t>(i)]);
        } else if (e < resumeLastTime + SETTLE_SECONDS) {
            // Places the list exactly on the page, clearing what the curve left over, and makes
            // this the resting place for the next drag. The index test lets the display's texts be
            // redone once per page change, not on each settling frame.
            parentStartPosition = -static_cast<float>(bigLevelIndex);
            setListX(parentStartPosition);
            if (display && display->index != bigLevelIndex) {
                display->index = bigLevelIndex;
                display->downListTextDisplay();
                display->downListIndexDisplay();
            }
        } else {
            isResumeStart = false;
            isListMove = false;
            // For a whole page this comes about 0.75 s after the start: 0.5 s of slide and 0.25 s
            // of rest.
            isCanTouch = true;
            resetTileRects();
        }
    }
    // takeBack stands last so that Back is asked for only when the list would act on it. While the
    // store or a tip is up it is left alone.
    if (display && display->isDisplay && !storeOpen() && isCanTouch && myState == STATE::normal && FocusNavigator::takeBack())
        toMain();
}

void ChooseLevelList::toMain() {
    ChooseLevelDisplay* display = chooseLevelDisplay.get();
    if (!display) return;
    display->desert = ChooseLevelDisplay::MAIN;
    display->unDisplayLevel();
    if (MainUI* menu = display->mainUI.get()) menu->displayMain();
}

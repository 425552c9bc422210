/*
 * Freezes the race and lays the help over it. startHelp stops game time, shows the groups for the
 * current mode, then rings the controls and the road markers; endHelp starts time again, hides
 * everything and unlocks the race controls. A tap or confirm closes at once, while Back only marks
 * a close that update carries out a moment later. isTeach guards both ends, so a second open or
 * close does nothing. Positions are fractions of the viewport, ring sizes are pixels.
 */
#include "screens/race/HelpUI.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Time.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "screens/race/DesktopPrompts.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/OverlayKeys.h"
#include "ui/ClickButton.h"
#include "ui/PauseButtonAnimation.h"

namespace {

void showGroup(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->setActive(shown);
}

// Moves a group so that its origin sits at a viewport point, keeping its depth.
void placeGroup(eng::GameObject* go, glm::vec2 viewport) {
    if (!go) return;
    eng::Transform& t = go->transform();
    t.setPosition(glm::vec3(viewport, t.position().z));
}

}  // namespace

// Adds the close button's logic once: a stopButton that is already set keeps a repeated call from
// adding a second ClickButton. The sign given here is the one commonTapButton matches.
void HelpUI::findTransform() {
    if (eng::GUITexture* picture = stop.get(); picture && !stopButton) {
        auto& button = picture->gameObject().addComponent<ClickButton>();
        stopButton = &button;
        button.sign = STOP;
        commonCubeButtonAnimationSet(button);
        commonClickButtonDelegateSet(button);
        if (!button.gameObject().getComponent<PauseButtonAnimation>())
            button.gameObject().addComponent<PauseButtonAnimation>();
    }
    DesktopPrompts::apply(gameObject());
    hideAll();
}

void HelpUI::hideAll() {
    for (auto* group : {&gravityObj, &buttonClickObj, &circleObj, &coinObj}) showGroup(*group, false);
    if (eng::GUITexture* picture = stop.get()) picture->gameObject().setActive(false);
}

// A null control, one without a GUITexture or one inactive in the hierarchy hides the group, so
// only buttons that are up get a ring.
void HelpUI::circle(eng::GameObject* group, const ClickButton* control) {
    if (!group) return;
    const eng::GUITexture* element = control ? control->gameObject().getComponent<eng::GUITexture>() : nullptr;
    const bool shown = element && control->gameObject().activeInHierarchy();
    group->setActive(shown);
    if (!shown) return;
    const eng::Rect r = element->getScreenRect();
    const glm::vec2 screen(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
    // From pixels to viewport: a 200 x 100 button at (100, 50) on a 1000 x 500 screen has its
    // centre at (0.2, 0.2), and its ring is 200 * 1.3 = 260 pixels wide.
    placeGroup(group, glm::vec2(r.x + r.width / 2.f, r.y + r.height / 2.f) / screen);
    ring(group, std::max(r.width, r.height) * BUTTON_RING);
}

// Starting half a side before the centre keeps the square centred: a side of 260 gives the inset
// (-130, -130, 260, 260).
void HelpUI::ring(eng::GameObject* group, float side) {
    // Round on every screen shape: a square in pixels, centred on the group.
    if (eng::GUITexture* picture = group ? group->getComponentInChildren<eng::GUITexture>(true) : nullptr)
        picture->setPixelInset({-side / 2.f, -side / 2.f, side, side});
}

void HelpUI::startHelp() {
    if (isTeach) return;
    isTeach = true;
    invokeFlag = false;
    eng::Time::timeScale = 0.f;
    if (eng::GUITexture* picture = stop.get()) picture->gameObject().setActive(true);
    const Controler* hub = controler.get();
    const GamingClickUI* click = hub ? hub->gamingClickUI.get() : nullptr;
    // One of the two mode groups is shown, but hideAll clears both, so a mode changed between two
    // openings leaves nothing behind.
    showGroup(GameData::isGravity ? gravityObj : buttonClickObj, true);
    showGroup(circleObj, true);
    showGroup(coinObj, true);
    if (click) {
        circle(accCircle.get(), click->accButton.get());
        circle(brakeCircle.get(), click->brakeButton.get());
        circle(raiseCircle.get(), click->raiseButton.get());
        circle(flamePushCircle.get(), click->flamePushButton.get());
        // Tilt mode has no lean buttons: the tilt-mode help explains the lean instead.
        circle(pitchUpCircle.get(), GameData::isGravity ? nullptr : click->pitchUpButton.get());
        circle(pitchDownCircle.get(), GameData::isGravity ? nullptr : click->pitchDownButton.get());
    }
    pointAtCoin();
    pointAtCheckPoint();
}

void HelpUI::pointAtCoin() {
    const Controler* hub = controler.get();
    const GamingDisplayUI* hud = hub ? hub->gamingDisplayUI.get() : nullptr;
    const eng::GameObject* marker = nullptr;
    if (hud) {
        // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0
        // and an empty list skips the loop. With three coins and just the last one taken, marker
        // becomes coin[1]; with all taken it stays null and pointAt hides the pointer.
        for (size_t i = hud->coin.size(); i-- > 0;) {
            if (GamingDisplayUI::checkPickupCoin(GamingStorageData::pickUpCoin, static_cast<int>(i))) continue;
            marker = hud->coin[i].get();
            break;
        }
    }
    pointAt(marker, coinCircle.get(), coinArrow.get(), coinText.get(), COIN_TEXT_OFFSET);
}

void HelpUI::pointAtCheckPoint() {
    const Controler* hub = controler.get();
    const GamingDisplayUI* hud = hub ? hub->gamingDisplayUI.get() : nullptr;
    // Marker 0 is the start; a level without checkpoints has the finish there.
    const eng::GameObject* marker = hud && hud->checkPoint.size() > 2 ? hud->checkPoint[1].get() : nullptr;
    pointAt(marker, checkpointCircle.get(), checkPointArrow.get(), checkPointText.get(), TEXT_OFFSET);
}

void HelpUI::pointAt(const eng::GameObject* marker, eng::GameObject* circleGroup, eng::GameObject* arrow,
                     eng::GUIText* text, glm::vec2 textOffset) {
    eng::GameObject* label = text ? &text->gameObject() : nullptr;
    for (eng::GameObject* part : {circleGroup, arrow, label})
        if (part) part->setActive(marker != nullptr);
    if (!marker) return;
    const glm::vec2 m(marker->transform().position());
    placeGroup(circleGroup, m);
    ring(circleGroup, MARKER_RING * static_cast<float>(eng::Screen::height()));
    // A marker at (0.5, 0.9) puts the arrow at height 0.825, the checkpoint's text at 0.76 and the
    // coin's at 0.7.
    placeGroup(arrow, m + ARROW_OFFSET);
    placeGroup(label, m + textOffset);
}

void HelpUI::endHelp() {
    // Without this test a stray call would set the time scale to 1 and start a race that something
    // else had stopped.
    if (!isTeach) return;
    isTeach = false;
    invokeFlag = false;
    eng::Time::timeScale = 1.f;
    hideAll();
    const Controler* hub = controler.get();
    if (GamingClickUI* click = hub ? hub->gamingClickUI.get() : nullptr) click->isTeach = false;
}

bool HelpUI::commonTouchButton(BaseButton& button) {
    playPressAnimation(button);
    return true;
}

void HelpUI::commonTapButton(BaseButton& button) {
    if (button.sign == STOP) endHelp();
}

void HelpUI::update() {
    if (!isTeach) return;
    eng::GUITexture* picture = stop.get();
    const bool closeShown = picture && picture->gameObject().activeSelf();
    // Enter or the controller's A act as the close button.
    if (closeShown && OverlayKeys::confirm()) {
        endHelp();
        return;
    }
    // Back (or the controller's B) while the close button is up: the button goes, the race
    // comes back a moment later.
    if (closeShown && OverlayKeys::back()) {
        // With the button hidden, closeShown is false from the next update on, so another Back
        // cannot restart the delay.
        picture->gameObject().setActive(false);
        invokeFlag = true;
        startInvokeTime = eng::Time::realtimeSinceStartup;
    }
    // Measured in real time because the game's time scale is 0 here. Back at 12.0 s closes in the
    // first update at 12.1 s or later.
    if (invokeFlag && eng::Time::realtimeSinceStartup - startInvokeTime >= CLOSE_DELAY) endHelp();
}

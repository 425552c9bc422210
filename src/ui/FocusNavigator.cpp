/*
 * Lets keys and a controller move a focus among a screen's tap buttons and press the focused one
 * through the same touch and click calls a finger uses. Each frame update() first yields to
 * fingers, then reads one direction or an enter press and notes the frame number once that input
 * is used. lateUpdate() then places the frame picture around the focused button or hides it.
 */
#include "ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "level/GlobalDefine.h"

namespace {

using eng::Input;
using eng::Key;
using eng::PadAxis;
using eng::PadButton;

bool padDown(PadButton b) {
    const eng::GamepadState& pad = Input::gamepad();
    return pad.connected && pad.down[static_cast<size_t>(b)];
}

glm::vec2 centre(const ClickButton& b) {
    const eng::Rect r = b.rect;
    return {r.x + r.width / 2.f, r.y + r.height / 2.f};
}

}  // namespace

void FocusNavigator::resetForTests() {
    keyboardMode_ = false;
    consumedFrame_ = -1;
    backFrame_ = -1;
    stickHeld_ = false;
    stickFrame_ = -1;
    stickStep_ = glm::vec2(0.f);
}

// The first call that sees the key takes it and notes the frame number, so further calls in that
// frame get false and one press goes back one step.
bool FocusNavigator::takeBack() {
    if (backFrame_ == eng::Time::frameCount) return false;
    if (!Input::getKeyDown(Key::Escape) && !padDown(PadButton::East)) return false;
    backFrame_ = eng::Time::frameCount;
    return true;
}

bool FocusNavigator::eligible(const ClickButton* b) const {
    return b && !b->isParent && b->gameObject().activeInHierarchy() && b->enabled();
}

// A focused button that is hidden, disabled or marked isParent counts as no focus, though the
// reference itself stays.
ClickButton* FocusNavigator::current() const {
    ClickButton* b = focused.get();
    return eligible(b) ? b : nullptr;
}

void FocusNavigator::focus(ClickButton& button) {
    focused = &button;
    keyboardMode_ = true;
    placeFrame();
}

bool FocusNavigator::move(glm::vec2 dir) {
    ClickButton* from = current();
    if (!from) {
        // Without a focus the direction is ignored and the first eligible button in list order
        // gets it.
        for (const auto& ref : buttons)
            if (eligible(ref.get())) {
                focus(*ref);
                return true;
            }
        return false;
    }
    // Nearest along the direction, with sideways distance weighing double, so that a step goes
    // to the button in that row or column before a nearer one diagonally.
    const glm::vec2 origin = centre(*from);
    ClickButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& ref : buttons) {
        ClickButton* b = ref.get();
        if (b == from || !eligible(b)) continue;
        const glm::vec2 d = centre(*b) - origin;
        const float along = d.x * dir.x + d.y * dir.y;
        // Buttons behind the focus, or no more than one pixel ahead of it, are no candidates.
        if (along <= 1.f) continue;
        const float side = std::abs(d.x * dir.y - d.y * dir.x);
        // With dir (1, 0), a button 100 to the right scores 100, while one 60 to the right and 30
        // up scores 60 + 2 × 30 = 120, so the first one wins.
        const float score = along + 2.f * side;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (!best) return false;
    focus(*best);
    return true;
}

bool FocusNavigator::showFocus() {
    if (ClickButton* b = current()) {
        focus(*b);
        return true;
    }
    // There is no focus at this point, so move() never reads the zero direction; it focuses the
    // first eligible button or returns false.
    return move({0.f, 0.f});
}

bool FocusNavigator::press() {
    ClickButton* b = current();
    if (!b || b->newState != ButtonState::WAIT) return false;
    // The screen's callback may destroy the button, so it is reached through a checked handle
    // after touch().
    eng::Ref<ClickButton> self(b);
    if (!b->touch()) return true;   // refused: as a refused finger, nothing follows
    if (!self) return true;
    b->newState = ButtonState::CLICK;
    // click() ends in leave(), which takes the state from CLICK back to WAIT.
    b->click();
    return true;
}

void FocusNavigator::update() {
    // A finger or the mouse takes over from the keys.
    if (Input::touchCount() > 0) {
        keyboardMode_ = false;
        hideFrame();
        return;
    }
    // Returning before wasNavigable_ is refreshed means that a screen opened while busy is still
    // noticed as newly opened afterwards.
    if (busy && busy()) return;
    // A screen that opens (again) starts from its first button.
    const bool open = navigable();
    if (open && !wasNavigable_) focused = nullptr;
    wasNavigable_ = open;
    if (!open || consumedFrame_ == eng::Time::frameCount) return;

    // The stick counts once per frame for all navigators, one step per deflection.
    if (stickFrame_ != eng::Time::frameCount) {
        stickFrame_ = eng::Time::frameCount;
        stickStep_ = glm::vec2(0.f);
        const eng::GamepadState& pad = Input::gamepad();
        // The vertical axis is negated so that a positive y means up, as for the Up key below.
        const glm::vec2 stick = pad.connected ? glm::vec2(pad.axis[static_cast<size_t>(PadAxis::LeftX)],
                                                          -pad.axis[static_cast<size_t>(PadAxis::LeftY)])
                                              : glm::vec2(0.f);
        const float reach = std::max(std::abs(stick.x), std::abs(stick.y));
        // Two thresholds keep a stick trembling near one of them from stepping repeatedly: after a
        // step it has to fall below STICK_OFF before the next one counts.
        if (!stickHeld_ && reach > STICK_ON) {
            stickHeld_ = true;
            stickStep_ = std::abs(stick.x) >= std::abs(stick.y) ? glm::vec2(stick.x > 0 ? 1.f : -1.f, 0.f)
                                                                 : glm::vec2(0.f, stick.y > 0 ? 1.f : -1.f);
        } else if (stickHeld_ && reach < STICK_OFF) {
            stickHeld_ = false;
        }
    }
    // Keys and the pad's cross override the stick, and of several pressed in one frame the last
    // test wins, so Down beats Left.
    glm::vec2 dir = stickStep_;
    if (Input::getKeyDown(Key::Left) || padDown(PadButton::DpadLeft)) dir = {-1.f, 0.f};
    if (Input::getKeyDown(Key::Right) || padDown(PadButton::DpadRight)) dir = {1.f, 0.f};
    if (Input::getKeyDown(Key::Up) || padDown(PadButton::DpadUp)) dir = {0.f, 1.f};
    if (Input::getKeyDown(Key::Down) || padDown(PadButton::DpadDown)) dir = {0.f, -1.f};
    const bool enter = Input::getKeyDown(Key::Enter) || Input::getKeyDown(Key::Space) || padDown(PadButton::South);

    // Keys in use: a screen that opens, or whose framed button went, frames its first button.
    if (keyboardMode_ && !current()) showFocus();
    if (dir != glm::vec2(0.f)) {
        // The first key only shows where the frame is.
        const bool wasShown = keyboardMode_ && current();
        // The frame counts as used only if a button got the focus; a move with no button in that
        // direction leaves it unused.
        if (wasShown ? move(dir) : showFocus()) consumedFrame_ = eng::Time::frameCount;
    } else if (enter) {
        // The condition covers both keyboardMode_ and current(): an enter press made while no
        // frame is in use only shows it, and the next one presses the button.
        if (keyboardMode_ && current() ? press() : showFocus()) consumedFrame_ = eng::Time::frameCount;
    }
}

void FocusNavigator::lateUpdate() {
    // Placing it again every frame lets the picture follow an element that moves or changes size.
    if (keyboardMode_ && navigable() && current())
        placeFrame();
    else
        hideFrame();
}

void FocusNavigator::onDisable() { hideFrame(); }

void FocusNavigator::placeFrame() {
    ClickButton* b = current();
    if (!b) return;
    // The picture is made at first use and then kept, since hideFrame() only deactivates it. A
    // failed load is logged once, because the object is kept all the same.
    if (!frame_) {
        eng::GameObject& go = gameObject().scene().createObject(gameObject().name() + "Focus");
        auto& picture = go.addComponent<eng::GUITexture>();
        std::string error;
        if (!picture.loadTexture(FRAME_PICTURE, &error)) eng::logProblem(error);
        picture.setBorder({14, 14, 14, 14});
        frame_ = &picture;
    }
    // Round the element itself, where the press clip shrinks it, not its widened hit area.
    const eng::GUITexture* element = b->gameObject().getComponent<eng::GUITexture>();
    const eng::Rect r = element ? element->getScreenRect() : b->rect;
    // The margin follows the vertical screen scale but not below half: at a scale of 0.3 it is
    // still 0.5 × FRAME_MARGIN.
    const float m = FRAME_MARGIN * std::max(GlobalDefine::screenScale.y, 0.5f);
    eng::GameObject& go = frame_->gameObject();
    go.transform().setPosition({0.f, 0.f, FRAME_DEPTH});
    go.transform().setLocalScale(glm::vec3(0.f));
    frame_->setPixelInset({r.x - m, r.y - m, r.width + 2.f * m, r.height + 2.f * m});
    go.setActive(true);
}

void FocusNavigator::hideFrame() {
    if (eng::GUITexture* f = frame_.get()) f->gameObject().setActive(false);
}

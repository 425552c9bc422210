/*
 * Drives one tap button's state from the frame's fingers: an accepted press takes it from WAIT to
 * TOUCH or MOVE, a lift inside reports a tap, and losing the finger reports a leave. Both ways out
 * go through leave(), which puts the state back to WAIT for the next press.
 */
#include "ui/ClickButton.h"

#include "engine/input/Input.h"

bool ClickButton::touch() { return touchDelegate ? touchDelegate(*this) : false; }

void ClickButton::click() {
    if (clickDelegate) clickDelegate(*this);
    leave();
}

void ClickButton::leave() {
    if (leaveDelegate) leaveDelegate(*this);
    newState = ButtonState::WAIT;
}

void ClickButton::update() {
    if (isParent) return;
    eng::Ref<ClickButton> self(this);   // a callback may destroy the button's screen
    if (eng::Input::touchCount() > 0) {
        isTouch = false;
        // Copied: a callback may change the input state (scripted input in tests).
        const std::vector<eng::Touch> fingers = eng::Input::touches();
        for (const eng::Touch& finger : fingers) {
            if (!self) return;
            if (!inArea(finger.position)) continue;
            isTouch = true;
            switch (finger.phase) {
                case eng::TouchPhase::Began:
                    if (newState == ButtonState::WAIT && touch()) newState = ButtonState::TOUCH;
                    break;
                case eng::TouchPhase::Moved:
                    // A refusal keeps the state at WAIT, so the finger asks the screen again with
                    // each later move inside.
                    if (newState == ButtonState::WAIT && touch()) newState = ButtonState::MOVE;
                    break;
                case eng::TouchPhase::Stationary: break;
                case eng::TouchPhase::Ended:
                case eng::TouchPhase::Canceled:
                    if (pressed()) {
                        newState = ButtonState::CLICK;
                        click();
                    }
                    break;
            }
        }
        // A finger inside keeps the press alive; without one, the check below releases it.
        if (!self || isTouch) return;
    }
    if (pressed()) leave();
}

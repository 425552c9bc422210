/*
 * Turns the first touch into drag and leave reports for the delegates. update() takes newState
 * from TOUCH at the press to DRAG at the first step, and back to WAIT after the leave. Subclasses
 * choose the axis, and their checkIsDrag() hands the measured move to dragStep(), which fills dir,
 * diff and speed before the drag delegate runs.
 */
#include "ui/ListButton.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void ListButton::drag() {
    if (dragDelegate) dragDelegate(*this);
}

void ListButton::leave() {
    if (leaveDelegate) leaveDelegate(*this);
}

void ListButton::update() {
    if (isBlocked()) return;
    if (eng::Input::touchCount() > 0) {
        const eng::Touch pointer = eng::Input::touch(0);
        if (inArea(pointer.position)) {
            const float at = coordinate(pointer.position);
            const bool released = pointer.phase == eng::TouchPhase::Ended || pointer.phase == eng::TouchPhase::Canceled;
            if (pointer.phase == eng::TouchPhase::Began) {
                startCoordinate = at;
                newState = ButtonState::TOUCH;
                touchTime = eng::Time::time;
            }
            const bool pressed = newState == ButtonState::TOUCH || newState == ButtonState::DRAG;
            if (!released && pressed && checkIsDrag()) {
                newState = ButtonState::DRAG;
                // Measuring restarts here, so the next step needs a full threshold of new
                // movement.
                startCoordinate = at;
                eng::Ref<ListButton> self(this);   // the screen may destroy the list it scrolls
                drag();
                if (!self) return;
            }
            if (!released) return;
        }
    }
    // Reached on a release, with the pointer outside the area, or with no touch at all. newState
    // is reset only after leave(), because the delegate reads it to tell a tap from a drag.
    if (newState == ButtonState::DRAG || newState == ButtonState::TOUCH) {
        eng::Ref<ListButton> self(this);
        leave();
        if (self) newState = ButtonState::WAIT;
    }
}

bool ListButton::dragStep(float d, float screenScale, float designSize, int32_t positiveDir, int32_t negativeDir) {
    if (d <= distance && -d <= distance) return false;
    const float elapsed = eng::Time::time - touchTime;
    const bool positive = d > distance;
    dir = positive ? positiveDir : negativeDir;
    diff = d / screenScale / designSize * 0.7f;
    // With no game time since the press (a stopped clock) the speed is unbounded, so it is
    // capped below and the step shrinks to nothing.
    speed = elapsed > 0.f ? diff / elapsed : std::copysign(std::numeric_limits<float>::infinity(), diff);
    // On an 800-pixel design at scale 1, a move of 80 pixels gives diff 0.07; 0.05 seconds after
    // the press that is speed 1.4, so speed becomes 0.7 and diff 0.035.
    if (positive && speed > 0.7f) {
        speed = 0.7f;
        diff = elapsed * 0.7f;
    } else if (!positive && speed < -0.7f) {
        speed = -0.7f;
        diff = elapsed * -0.7f;
    }
    return true;
}

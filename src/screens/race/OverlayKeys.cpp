/*
 * Answers each overlay question with yes when either the keyboard or the controller gave the
 * press.
 */
#include "screens/race/OverlayKeys.h"

#include "engine/input/Input.h"

namespace {
using eng::Input;
using eng::Key;
using eng::PadButton;

// A disconnected controller counts as not pressed, whatever its button states hold.
bool padPressed(PadButton b) {
    const eng::GamepadState& pad = Input::gamepad();
    return pad.connected && pad.down[static_cast<size_t>(b)];
}
}  // namespace

bool OverlayKeys::confirm() {
    const bool alt = Input::getKey(Key::LeftAlt) || Input::getKey(Key::RightAlt);
    // Alt rules out Enter only; the controller's button still confirms.
    return (Input::getKeyDown(Key::Enter) && !alt) || padPressed(PadButton::South);
}

bool OverlayKeys::back() { return Input::getKeyDown(Key::Escape) || padPressed(PadButton::East); }

bool OverlayKeys::left() {
    return Input::getKeyDown(Key::Left) || Input::getKeyDown(Key::A) || padPressed(PadButton::DpadLeft);
}

bool OverlayKeys::right() {
    return Input::getKeyDown(Key::Right) || Input::getKeyDown(Key::D) || padPressed(PadButton::DpadRight);
}

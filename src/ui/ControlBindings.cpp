/*
 * Keeps one set of bindings for the whole program, built from a default table, together with the
 * path it was loaded from. load() has to come before save(), since save() writes to the path that
 * load() stored.
 */
#include "ui/ControlBindings.h"

namespace ControlBindings {

namespace {

using eng::Key;
using eng::PadAxis;
using eng::PadButton;
using eng::PadInput;
using K = PadInput::Kind;

eng::Bindings::Table defaults() {
    // The kind tells whether the button or the axis counts, so each helper puts a filler in the
    // other slot.
    auto button = [](PadButton b) { return PadInput{K::Button, b, PadAxis::LeftX}; };
    auto axis = [](K k, PadAxis a) { return PadInput{k, PadButton::South, a}; };
    return {
        {THROTTLE, {{Key::Up, Key::W}, {axis(K::AxisPositive, PadAxis::TriggerRight)}}},
        {BRAKE, {{Key::Down, Key::S}, {axis(K::AxisPositive, PadAxis::TriggerLeft)}}},
        {LEAN_BACK, {{Key::Left, Key::A}, {axis(K::AxisNegative, PadAxis::LeftX), button(PadButton::DpadLeft)}}},
        {LEAN_FORWARD, {{Key::Right, Key::D}, {axis(K::AxisPositive, PadAxis::LeftX), button(PadButton::DpadRight)}}},
        {RAISE, {{Key::Space, Key::K}, {button(PadButton::South)}}},
        {NITRO, {{Key::LeftShift, Key::J}, {button(PadButton::West), button(PadButton::RightShoulder)}}},
        {RESTART, {{Key::R}, {button(PadButton::Back)}}},
        {PAUSE, {{}, {button(PadButton::Start)}}},
    };
}

std::filesystem::path& file() {
    static std::filesystem::path f;
    return f;
}

}  // namespace

eng::Bindings& current() {
    // Built from the defaults at the first call, so the bindings are usable even if load() is
    // never called.
    static eng::Bindings bindings(defaults());
    return bindings;
}

bool load(const std::filesystem::path& f, std::string* error) {
    // Stored before reading, so that save() has a target even when this load fails.
    file() = f;
    return current().load(f, error);
}

bool save(std::string* error) {
    if (file().empty()) {
        if (error) *error = "no configuration folder is known; the controls are kept for this run only";
        return false;
    }
    return current().save(file(), error);
}

}  // namespace ControlBindings

/*
 * Changes which key or controller input works a control and returns a message about the result.
 * Both bind functions end in one template, which asks refusal() first, then edits copies of the
 * bindings and writes them back with set(), so a refused or unchanged request leaves the table as
 * it was. An input held by another control changes hands: that control gets the replaced input, or
 * just loses its own. The naming functions supply the words for the messages.
 */
#include "ui/Rebinding.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "ui/ControlBindings.h"

namespace Rebinding {

namespace {

using eng::Binding;
using eng::Key;
using eng::PadAxis;
using eng::PadButton;
using eng::PadInput;

// The second parameter only picks the overload by type, so bindInto() can serve keys and
// controller inputs with the same code.
std::vector<Key>& listOf(Binding& b, Key) { return b.keys; }
std::vector<PadInput>& listOf(Binding& b, const PadInput&) { return b.pad; }
std::string nameOf(Key k) { return shortName(k); }
std::string nameOf(const PadInput& p) { return shortName(p); }

// Puts `input` into slot `slot` of `control`, swapping it out of whichever control held it.
template <class Input>
Outcome bindInto(eng::Bindings& bindings, std::string_view control, int slot, const Input& input) {
    if (std::string why = refusal(input); !why.empty()) return {Result::Refused, why};
    const std::string name = nameOf(input);
    Binding mine = bindings.get(control);
    auto& list = listOf(mine, input);
    // A negative slot counts as the first, and one past the end means append: slot 5 of a
    // two-entry list gives 2.
    const size_t at = std::min(static_cast<size_t>(std::max(slot, 0)), list.size());
    // (A plain value and a flag: GCC sees an optional's value as maybe unset here.)
    const bool hasOld = at < list.size();
    // Without an old entry this is just a copy of the new input, so each later use of it must be
    // guarded by hasOld.
    const Input old = hasOld ? list[at] : input;
    if (hasOld && old == input) return {Result::Unchanged, name + " is already on " + label(control)};

    Outcome out{Result::Bound, label(control) + ": " + name};
    // With [A, B], binding B to slot 0 first writes A over B and then, below, B over slot 0,
    // giving [B, A].
    if (auto same = std::find(list.begin(), list.end(), input); same != list.end()) {
        // From this control's other slot: the two slots trade places.
        if (hasOld) *same = old;
        else list.erase(same);
    } else {
        // The other control is edited as a copy and stored by set(). The loop ends straight after
        // that write, so it does not go on iterating a table that was just changed, and one other
        // holder at most gives the input up.
        for (const auto& [other, b] : bindings.table()) {
            if (other == control) continue;
            Binding theirs = b;
            auto& their = listOf(theirs, input);
            auto held = std::find(their.begin(), their.end(), input);
            if (held == their.end()) continue;
            // The replaced input is handed over only if the other control does not have it
            // already, since it would then be listed twice.
            if (hasOld && std::find(their.begin(), their.end(), old) == their.end()) {
                *held = old;
                out.message += " (" + label(other) + " takes " + nameOf(old) + ")";
            } else {
                their.erase(held);
                out.message += " (taken from " + label(other) + ")";
            }
            bindings.set(other, std::move(theirs));
            out.result = Result::Swapped;
            break;
        }
    }
    // Erasing the input's earlier entry may have shortened the list, so the index is clamped
    // again. With [A], binding A to slot 1 empties the list and 1 becomes 0, where A is inserted.
    const size_t to = std::min(at, list.size());
    if (to < list.size() && hasOld) list[to] = input;
    else list.insert(list.begin() + static_cast<long>(to), input);
    bindings.set(control, std::move(mine));
    return out;
}

// "LeftStickRight" → "Left Stick Right".
std::string spaced(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // A space goes only between a lower-case letter and a capital, so a run of capitals stays
        // together. The cast is needed because the character tests are undefined for negative char
        // values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) && std::islower(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += name[i];
    }
    return out;
}

}  // namespace

Outcome bindKey(eng::Bindings& bindings, std::string_view control, int slot, Key key) {
    return bindInto(bindings, control, slot, key);
}

// The half that the input's kind does not use is reset, so a leftover value there cannot make two
// presses of one button differ.
Outcome bindPad(eng::Bindings& bindings, std::string_view control, int slot, PadInput input) {
    // One form per input, as the file's names read back.
    if (input.kind == PadInput::Kind::Button) input.axis = PadAxis::LeftX;
    else input.button = PadButton::South;
    return bindInto(bindings, control, slot, input);
}

// An empty string means the key may be bound; other text is the reason, which bindInto() returns
// as its message.
std::string refusal(Key key) {
    switch (key) {
        case Key::Escape: return "Escape is the Back key";
        case Key::F12: return "F12 takes screenshots";
        case Key::E:
        case Key::F2:
        case Key::F9: return shortName(key) + " is kept for testing the race";
        case Key::None:
        case Key::Count: return "no key";
        default: return {};
    }
}

// Sticks and triggers are accepted without a check; only two buttons are reserved.
std::string refusal(const PadInput& input) {
    if (input.kind != PadInput::Kind::Button) return {};
    if (input.button == PadButton::East) return "B is the Back button";
    if (input.button == PadButton::Guide) return "Guide belongs to the system";
    return {};
}

std::string shortName(Key key) {
    switch (key) {
        case Key::LeftShift: return "L-Shift";
        case Key::RightShift: return "R-Shift";
        case Key::LeftCtrl: return "L-Ctrl";
        case Key::RightCtrl: return "R-Ctrl";
        case Key::LeftAlt: return "L-Alt";
        case Key::RightAlt: return "R-Alt";
        default: return eng::Bindings::keyName(key);
    }
}

std::string shortName(const PadInput& input) {
    if (input.kind == PadInput::Kind::Button) {
        switch (input.button) {
            case PadButton::LeftShoulder: return "LB";
            case PadButton::RightShoulder: return "RB";
            case PadButton::LeftStick: return "L3";
            case PadButton::RightStick: return "R3";
            case PadButton::DpadUp: return "D-Up";
            case PadButton::DpadDown: return "D-Down";
            case PadButton::DpadLeft: return "D-Left";
            case PadButton::DpadRight: return "D-Right";
            default: return eng::Bindings::padName(input);
        }
    }
    switch (input.axis) {
        case PadAxis::TriggerLeft: return "LT";
        case PadAxis::TriggerRight: return "RT";
        default: break;
    }
    // "LeftStickLeft" → "LS Left".
    std::string name = spaced(eng::Bindings::padName(input));
    // The match must be at the start of the name. The rest keeps its leading space, so "Left Stick
    // Up" becomes "L" + "S" + " Up"; a name with neither prefix is returned as spaced.
    for (const char* stick : {"Left Stick", "Right Stick"})
        if (name.rfind(stick, 0) == 0) return std::string(1, stick[0]) + "S" + name.substr(std::string(stick).size());
    return name;
}

// A control without a wording of its own here falls back to its identifier, split into words.
std::string label(std::string_view control) {
    if (control == ControlBindings::THROTTLE) return "throttle";
    if (control == ControlBindings::BRAKE) return "brake";
    if (control == ControlBindings::LEAN_BACK) return "lean back";
    if (control == ControlBindings::LEAN_FORWARD) return "lean forward";
    if (control == ControlBindings::RAISE) return "raise";
    if (control == ControlBindings::NITRO) return "nitro";
    if (control == ControlBindings::RESTART) return "restart";
    if (control == ControlBindings::PAUSE) return "pause";
    return spaced(std::string(control));
}

}  // namespace Rebinding

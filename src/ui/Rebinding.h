// Rebinding a control from the settings' controls page. A control shows two key slots and two
// controller slots; the key or controller input pressed fills one. An input another control
// holds is swapped: that control takes the slot's old input in its place (or just loses it
// when the slot was empty), so nothing is ever bound twice. Inputs the game keeps for itself
// are refused: Escape and the controller's B are the Back key, F12 takes screenshots, and E,
// F2 and F9 are the race's debug keys.
#pragma once
#include <string>
#include <string_view>

#include "engine/input/Bindings.h"

namespace Rebinding {

inline constexpr int SLOTS = 2;

enum class Result { Bound, Swapped, Unchanged, Refused };

struct Outcome {
    Result result = Result::Unchanged;
    std::string message;   ///< what the page says about it
};

Outcome bindKey(eng::Bindings& bindings, std::string_view control, int slot, eng::Key key);
Outcome bindPad(eng::Bindings& bindings, std::string_view control, int slot, eng::PadInput input);

// Why an input cannot be bound, or empty.
std::string refusal(eng::Key key);
std::string refusal(const eng::PadInput& input);

// Short names that fit a slot ("L-Shift", "RT", "LS Left"), and the controls' own labels.
std::string shortName(eng::Key key);
std::string shortName(const eng::PadInput& input);
std::string label(std::string_view control);

}  // namespace Rebinding

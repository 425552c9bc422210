// The race's desktop controls: which keys and controller inputs ride, lean, raise, burn nitro,
// restart and pause. Defaults put throttle, brake and lean under one hand (arrows or WASD) and
// raise and nitro under the other, on keys keyboards wire apart from those (Space and the left
// Shift for the hand beside the arrows, K and J beside WASD), so that all of them can be held
// at once. Each control has at most two keys and two controller inputs, as the settings'
// controls page shows them. The player's own choices live in the game's configuration folder
// (controls.json). Escape stays the Back key.
#pragma once
#include <filesystem>
#include <string>

#include "engine/input/Bindings.h"

namespace ControlBindings {

inline constexpr const char* THROTTLE = "throttle";
inline constexpr const char* BRAKE = "brake";
inline constexpr const char* LEAN_BACK = "leanBack";
inline constexpr const char* LEAN_FORWARD = "leanForward";
inline constexpr const char* RAISE = "raise";
inline constexpr const char* NITRO = "nitro";
inline constexpr const char* RESTART = "restart";
inline constexpr const char* PAUSE = "pause";
inline constexpr const char* FILE_NAME = "controls.json";

eng::Bindings& current();

// Reads the player's file over the defaults (a missing file is the defaults); remembers it for
// `save`. False with `error` naming the file and line; the defaults then hold.
bool load(const std::filesystem::path& file, std::string* error);
// Writes the current bindings to the file `load` read; false with `error`.
bool save(std::string* error);

}  // namespace ControlBindings

// One physics step's rider controls: the one way into the motorcycle's controls. The race
// controls (touch buttons, keys, controller, the tilt) and the headless driver (a recorded
// track, the built-in rider) write the command for the next step; CT_Motor consumes it at the
// start of that step, whatever the frame rate. A ride is recorded as the changes of the
// command from step to step, and replayed by rebuilding the commands from those changes.
#pragma once
#include <vector>

enum class RideControl { Acc, Brake, PitchUp, PitchDown, Raise, Nitro, Tilt };

struct RideCommand {
    bool acc = false, brake = false, pitchUp = false, pitchDown = false;   ///< held
    bool raise = false, nitro = false;   ///< tapped for this step
    float tilt = 0.f;                    ///< accelerometer's sideways reading (x); used in tilt mode only
    bool operator==(const RideCommand&) const = default;
};

struct InputEvent {
    int tick = 0;          ///< physics steps since the race scene started
    RideControl control = RideControl::Acc;
    bool pressed = true;   ///< raise and nitro are taps: only presses mean anything
    float value = 0.f;     ///< tilt: the reading
    bool operator==(const InputEvent&) const = default;
};

namespace ridecommand {
// Appends the changes from `before` to `now` as events of `tick`.
void recordChanges(int tick, const RideCommand& before, const RideCommand& now, std::vector<InputEvent>& out);
// Adds one event to the command being built for its tick (taps are cleared between steps by the reader).
void apply(const InputEvent& e, RideCommand& c);
}  // namespace ridecommand

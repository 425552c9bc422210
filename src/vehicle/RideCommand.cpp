/*
 * Converts between ride commands and input events: recordChanges writes the differences between
 * two commands as events, and apply puts one event back into a command.
 */
#include "vehicle/RideCommand.h"

namespace ridecommand {

void recordChanges(int tick, const RideCommand& before, const RideCommand& now, std::vector<InputEvent>& out) {
    auto held = [&](RideControl c, bool was, bool is) {
        if (was != is) out.push_back(InputEvent{tick, c, is, 0.f});
    };
    held(RideControl::Acc, before.acc, now.acc);
    held(RideControl::Brake, before.brake, now.brake);
    held(RideControl::PitchUp, before.pitchUp, now.pitchUp);
    held(RideControl::PitchDown, before.pitchDown, now.pitchDown);
    // Raise and nitro are recorded on each tick they are set, with no release event, unlike the
    // held controls, which are recorded only when they change.
    if (now.raise) out.push_back(InputEvent{tick, RideControl::Raise, true, 0.f});
    if (now.nitro) out.push_back(InputEvent{tick, RideControl::Nitro, true, 0.f});
    if (now.tilt != before.tilt) out.push_back(InputEvent{tick, RideControl::Tilt, true, now.tilt});
}

void apply(const InputEvent& e, RideCommand& c) {
    switch (e.control) {
        case RideControl::Acc: c.acc = e.pressed; break;
        case RideControl::Brake: c.brake = e.pressed; break;
        case RideControl::PitchUp: c.pitchUp = e.pressed; break;
        case RideControl::PitchDown: c.pitchDown = e.pressed; break;
        // An event can only set this, never clear it, so it stays set until the command's owner
        // resets it.
        case RideControl::Raise: c.raise = c.raise || e.pressed; break;
        case RideControl::Nitro: c.nitro = c.nitro || e.pressed; break;
        case RideControl::Tilt: c.tilt = e.value; break;
    }
}

}  // namespace ridecommand

/*
 * Chooses the controls for the current tick and records only what changed since the last one.
 * Nothing happens until the race has set both the driver and the hub; from then on each step asks
 * the rider, lets a plan's span override it, and compares the result with the held controls.
 */
#include "SolverPilot.h"

#include "core/Controler.h"
#include "replay/RideDriver.h"

void SolverPilot::fixedUpdate() {
    RideDriver* d = driver.get();
    Controler* h = hub.get();
    if (!d || !h) return;
    const int now = d->tick;
    // The rider is asked every step, so that its stall count is the same whatever the plan.
    RideControls want = rider_.decide(*h);
    const ControlPlan::Span* span = plan ? plan->at(now) : nullptr;
    if (span) {
        const ControlPlan::Action& a = span->action;
        // A span replaces the rider's controls entirely; nothing the rider wanted is mixed in.
        want = RideControls{};
        want.acc = a.throttle == ControlPlan::Throttle::Acc;
        want.brake = a.throttle == ControlPlan::Throttle::Brake;
        want.pitchUp = a.lean == ControlPlan::Lean::Back;
        want.pitchDown = a.lean == ControlPlan::Lean::Forward;
        want.raise = a.raise && now == span->from;
    }
    if (want.acc != held_.acc) track->add(now, RideControl::Acc, want.acc);
    if (want.brake != held_.brake) track->add(now, RideControl::Brake, want.brake);
    if (want.pitchUp != held_.pitchUp) track->add(now, RideControl::PitchUp, want.pitchUp);
    if (want.pitchDown != held_.pitchDown) track->add(now, RideControl::PitchDown, want.pitchDown);
    if (want.raise) track->add(now, RideControl::Raise, true);
    if (span && span->action.nitro && now == span->from) track->add(now, RideControl::Nitro, true);
    held_ = want;
    // Raise is a one-off event rather than a held control, so it is never carried over to the next
    // step.
    held_.raise = false;
}

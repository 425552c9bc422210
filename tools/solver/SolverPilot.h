// Rides a solver race: each physics step it takes the controls from the plan's span, or from
// its own built-in rider outside every span, and writes them as changes into the input track
// that the race's RideDriver plays. The ride is therefore exactly what a replay of that track
// rides. It is created before the RideDriver so that its changes are read in the same step.
#pragma once
#include <memory>

#include "ControlPlan.h"
#include "engine/core/Component.h"
#include "replay/AutoRider.h"
#include "replay/InputTrack.h"

class Controler;
class RideDriver;

class SolverPilot : public eng::Component {
    RF_COMPONENT(SolverPilot)
public:
    // May be swapped for another plan that agrees with it on every tick already ridden.
    std::shared_ptr<const ControlPlan> plan;
    std::shared_ptr<InputTrack> track = std::make_shared<InputTrack>();   ///< the driver plays it
    eng::Ref<RideDriver> driver;
    eng::Ref<Controler> hub;

    void fixedUpdate() override;

private:
    AutoRider rider_;
    RideControls held_;   ///< as the track holds them
};

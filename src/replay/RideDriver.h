// Rides a headless race in place of the player: each physics step it presses and releases
// the motorcycle's controls, from a recorded input track or from the built-in rider, and
// records what it pressed. After a crash it takes the free continues as the death screen
// would, restarting from the checkpoint snapshot; once they are used up the race is lost.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "replay/AutoRider.h"
#include "replay/InputTrack.h"

class Controler;

class RideDriver : public eng::Component {
    RF_COMPONENT(RideDriver)
public:
    static constexpr float CONTINUE_DELAY = 3.f;   ///< s from a crash to the free restart

    // Plays this track; without one the built-in rider rides.
    std::shared_ptr<const InputTrack> playback;
    InputTrack recorded;         ///< every change pressed, in tick order
    int tick = 0;                ///< physics steps since the race scene started
    bool outOfContinues = false; ///< crashed with no free continue left

    void fixedUpdate() override;
    void update() override;

private:
    Controler* hub();
    void press(Controler& hub, RideControl control, bool pressed);
    void ride(Controler& hub);
    eng::Ref<Controler> hub_;
    AutoRider rider_;
    size_t next_ = 0;            ///< next playback event
    float crashTime_ = -1.f;     ///< game time of the crash being waited out
};

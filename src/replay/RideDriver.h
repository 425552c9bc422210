// Rides a headless race in place of the player: each physics step it writes the motorcycle's
// command as a recorded input track or the built-in rider wants it (nothing before the race is
// ready; the motorcycle's controls record every step's command). After a crash it takes the
// free continues as the death screen would, restarting from the checkpoint snapshot; once they
// are used up the race is lost. It rides the teaching level without its lessons: they would
// stop the race to wait for a player.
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
    int tick = 0;                ///< physics steps since the race scene started
    bool outOfContinues = false; ///< crashed with no free continue left

    void start() override;
    void fixedUpdate() override;
    void lateFixedUpdate() override;

private:
    Controler* hub();
    // Reads the track's changes due this step into the command.
    void readTrack();
    eng::Ref<Controler> hub_;
    AutoRider rider_;
    RideCommand trackHeld_;
    size_t next_ = 0;            ///< next playback event
    float crashTime_ = -1.f;     ///< game time of the crash being waited out
};

// Rides a headless race in place of the player: each physics step it holds the motorcycle's
// controls as a recorded input track or the built-in rider wants them, pressing and releasing
// through the controls as the race buttons would (nothing before the race is ready), and
// records what it pressed. After a crash it takes the free continues as the death screen
// would, restarting from the checkpoint snapshot; once they are used up the race is lost. It
// rides the teaching level without its lessons: they would stop the race to wait for a player.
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

    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    Controler* hub();
    void press(Controler& hub, RideControl control, bool pressed);
    // Reads the track's changes due this step into the held controls and the taps.
    void readTrack();
    eng::Ref<Controler> hub_;
    AutoRider rider_;
    RideControls trackHeld_;
    bool raiseTap_ = false, nitroTap_ = false;
    size_t next_ = 0;            ///< next playback event
    float crashTime_ = -1.f;     ///< game time of the crash being waited out
};

// The built-in rider of headless races (--autoplay): holds the throttle, keeps the
// motorcycle's pitch near the slope of the ground ahead (found by ground rays) by leaning
// back or forward, brakes before a drop when it comes on too fast, and raises the front
// over an obstacle it has stalled against. It reads only the simulation, so the same build
// rides the same race every time.
#pragma once

class Controler;

struct RideControls {
    bool acc = false;
    bool brake = false;
    bool pitchUp = false;
    bool pitchDown = false;
    bool raise = false;   ///< a tap this step
    bool operator==(const RideControls&) const = default;
};

class AutoRider {
public:
    static constexpr float LOOK_NEAR = 1.5f;      ///< m ahead of the body: start of the slope ahead
    static constexpr float LOOK_FAR = 4.f;        ///< m ahead: end of the slope ahead
    static constexpr float LOOK_DROP = 9.f;       ///< m ahead where a drop is looked for
    static constexpr float DROP_HEIGHT = 3.f;     ///< m lower than the ground here counts as a drop
    static constexpr float DROP_SPEED = 7.f;      ///< m/s above which the rider brakes before a drop
    static constexpr float PITCH_DEADBAND = 10.f; ///< degrees of pitch error left alone on the ground
    static constexpr float AIR_DEADBAND = 6.f;    ///< degrees of pitch error left alone in the air
    static constexpr float RAY_HEIGHT = 20.f;     ///< rays start this far above the body
    static constexpr float RAY_LENGTH = 60.f;
    static constexpr float STALL_SPEED = 1.f;     ///< m/s along the track under which the throttle stalls
    static constexpr int STALL_STEPS = 30;        ///< steps stalled before the front is raised
    static constexpr int RAISE_EVERY = 60;        ///< steps between raises while stalled

    // The controls for this physics step; all released while there is no motorcycle or the
    // race has not started yet.
    RideControls decide(const Controler& hub);
    // Whether `decide` looks at the ground this step (a motorcycle in a started race, not
    // crashed): its first ground ray is when colliders made since the last step join the world.
    static bool looksAtGround(const Controler& hub);

private:
    int stalledSteps_ = 0;
};

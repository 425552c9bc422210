// How one solver ride ended and what it did: passed between processes as plain bytes, so it
// holds only numbers.
#pragma once
#include <string>

struct RolloutOutcome {
    enum class End : int { Finished, Crashed, Stalled, TimeUp, Failed };
    static constexpr float REACH = 2.f;   ///< m before the furthest point where the height counts

    End end = End::Failed;
    int endTick = 0;        ///< tick at which the ride ended
    int progressTick = 0;   ///< tick at which the ride last got further along the track
    int jumpTick = 0;       ///< take-off of the longest jump (both wheels off the ground)
    int jumpTicks = 0;      ///< its length
    float maxZ = 0.f;       ///< m along the track reached
    float reachHeight = 0.f;   ///< m, the highest the body was within REACH of the furthest point
    float reachZ = 0.f;        ///< m along the track where it was
    float goalZ = 0.f;      ///< m along the track of the goal
    float raceTime = 0.f;   ///< race clock at the end (at the goal when finished)
    float topSpeed = 0.f;   ///< m/s along the track, the fastest the ride went
    float airTime = 0.f;
    float longestAir = 0.f;
    int frontFlips = 0, backFlips = 0;
    int mostFrontFlips = 0, mostBackFlips = 0;   ///< in one jump
    float nitroUsed = 0.f;
    int coins = 0;
    int levelCoins = 0;   ///< coins the level holds

    bool finished() const { return end == End::Finished; }
    // Where the ride went wrong: the crash, or where it stopped getting further.
    int failTick() const { return end == End::Crashed ? endTick : progressTick; }
    // Finished beats unfinished, then the faster finish; unfinished rides by how far they got,
    // at the same place by how high they got there (nearer to getting over what stopped them),
    // then a standing ride beating a crashed one.
    bool betterThan(const RolloutOutcome& o) const;
    std::string describe() const;
};

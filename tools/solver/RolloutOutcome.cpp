/*
 * Ranks two rides so that a search can keep the better one, and puts a ride into one line of text.
 * The ranking is strict: two equal rides do not beat each other, so the one already held stays.
 */
#include "RolloutOutcome.h"

#include <cstdio>

#include "engine/core/Time.h"

bool RolloutOutcome::betterThan(const RolloutOutcome& o) const {
    if (finished() != o.finished()) return finished();
    if (finished()) return raceTime < o.raceTime;
    // Within this distance two rides count as stopped by the same obstacle: 100.2 m against 100.0
    // m is decided by height, not by distance.
    constexpr float kSamePlace = 0.25f;   // m
    if (maxZ > o.maxZ + kSamePlace) return true;
    if (o.maxZ > maxZ + kSamePlace) return false;
    constexpr float kSameHeight = 0.1f;   // m
    if (reachHeight > o.reachHeight + kSameHeight) return true;
    if (o.reachHeight > reachHeight + kSameHeight) return false;
    bool crashed = end == End::Crashed, otherCrashed = o.end == End::Crashed;
    if (crashed != otherCrashed) return !crashed;
    return progressTick < o.progressTick;
}

std::string RolloutOutcome::describe() const {
    // Indexed by the value of End, so the order here must follow that enum.
    static const char* const kEnds[] = {"finished", "crashed", "stalled", "out of time", "failed"};
    char buf[288];
    std::snprintf(buf, sizeof buf, "%s at %.2f s, %.1f of %.1f m, race clock %.2f s, top speed %.1f m/s, "
                  "air %.2f s (longest %.2f), flips %d front %d back, nitro %.2f s, coins %d of %d",
                  kEnds[static_cast<int>(end)], static_cast<double>(endTick * eng::Time::kFixedDelta),
                  static_cast<double>(maxZ), static_cast<double>(goalZ), static_cast<double>(raceTime), static_cast<double>(topSpeed),
                  static_cast<double>(airTime), static_cast<double>(longestAir), frontFlips, backFlips,
                  static_cast<double>(nitroUsed), coins, levelCoins);
    return buf;
}

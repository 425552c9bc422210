// The random numbers of the ride (crash spin, explosion throws, drum reach). Every race starts
// the sequence over from the race seed (the command line's seed), so that a recorded track
// replays the same way whichever race of the session it was.
#pragma once
#include <random>

class RideRandom {
public:
    static void setRaceSeed(unsigned s) { raceSeed() = s; }
    // Called as the race scene is built, before any of its objects draws a number.
    static void startRace() { engine().seed(raceSeed()); }
    static float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(engine()); }

private:
    static unsigned& raceSeed() {
        static unsigned s = 1;
        return s;
    }
    static std::mt19937& engine() {
        static std::mt19937 e{1};
        return e;
    }
};

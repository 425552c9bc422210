// The random numbers of the ride (crash spin, explosion throws). One sequence per process,
// seeded by the race (the command line's seed), so that a replay throws the same way.
#pragma once
#include <random>

class RideRandom {
public:
    static void seed(unsigned s) { engine().seed(s); }
    static float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(engine()); }

private:
    static std::mt19937& engine() {
        static std::mt19937 e{1};
        return e;
    }
};

// Tuning constants of the game: sizes, the stars that open each big map, nitro and air-time
// rules, the limited offer's lifetime.
#pragma once
#include <array>
#include <string>

class AdjustData {
public:
    static constexpr int MOTOR_ALL_NUMBER = 5;
    static constexpr int BIG_MAP_COUNT = 4;
    static constexpr int SMALL_MAP_COUNT = 15;
    inline static std::array<int, BIG_MAP_COUNT> mapLockStar{};
    inline static std::array<std::string, BIG_MAP_COUNT> smallMapDestribe{};
    inline static float limitInAirTime = 2.f;              ///< s; longer jumps count as air time
    inline static float retryExtraTime = 5.f;              ///< s added when resuming from a checkpoint
    inline static float maxFlameTime = 3.f;                ///< s of nitro the tank holds
    inline static float maxInAirTimeToMaxFlameTime = 6.f;  ///< s of air time that fill the tank
    inline static float maxRotateCountToMaxFlameTime = 3.f;  ///< flips that fill the tank
    inline static int limitDay = 3;                        ///< days the limited offer runs

    static void init();
};

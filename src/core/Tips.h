// The gameplay tips that the loading, pause, death and results screens show two at a time:
// "1." + tip tipOne and "2." + tip tipTwo.
#pragma once
#include <array>
#include <cstdint>
#include <string>

class Tips {
public:
    static constexpr int TIPS_COUNT = 8;
    inline static std::array<std::string, TIPS_COUNT> tipsArray{};
    inline static std::int32_t tipOne = 5;
    inline static std::int32_t tipTwo = 6;

    static void init();
    // tipOne from 0..3 and tipTwo from 4..7, uniformly.
    static void getTipsIndex();
    // The first (0) or second (1) tip line as the screens show it: "1." + tip tipOne, "2." + tip tipTwo.
    static std::string tipLine(int which);
};

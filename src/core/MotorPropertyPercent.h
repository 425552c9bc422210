// The strength-range table: per motorcycle, ten numbers separated by "|", the minimum and
// maximum strength of speed, acceleration, handling, stability and free continues. A property
// runs from its minimum with no upgrade step bought to its maximum with all steps bought.
#pragma once
#include <array>
#include <string>
#include <string_view>

class MotorPropertyPercent {
public:
    static constexpr std::array<std::string_view, 5> TABLE = {
        "0.20|0.50|0.20|0.50|0.20|0.50|0.20|0.50|0.20|0.20",
        "0.30|0.66|0.46|1.00|0.40|1.00|0.20|0.50|0.40|0.40",
        "0.40|0.80|0.44|0.84|0.30|0.72|0.40|0.75|0.60|0.60",
        "0.50|0.90|0.30|0.75|0.25|0.65|0.58|1.00|0.80|0.80",
        "0.52|1.00|0.45|0.93|0.40|0.88|0.45|0.93|1.00|1.00",
    };

    static std::array<std::string, 5> texts() {
        std::array<std::string, 5> t;
        for (size_t m = 0; m < t.size(); ++m) t[m] = std::string(TABLE[m]);
        return t;
    }
    // Number n (0..9) of a range text; 0 when the text has no such number.
    static float number(std::string_view rangeText, int n);
};

// One motor data file "Motor/Data/<n>Cost", split on "|": the description (its first
// character dropped; a "+" marks the garage's line break), the purchase price (its last
// character dropped), then for speed, acceleration, handling and stability "<steps>;<prices>"
// with the step prices separated by ":" (entry k buys the step from level k to k + 1).
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

struct MotorCostData {
    static constexpr int UPGRADABLE = 4;
    // The list prices the results page announces new motorcycles by; the files agree with them.
    static constexpr std::array<int, 5> LIST_PRICE = {0, 18000, 60000, 120000, 250000};
    // Sane bounds for the file's numbers: a price a coin balance can hold, a garage's steps.
    static constexpr int MAX_PRICE = 100'000'000, MAX_STEPS = 99;

    std::string description;
    int buyCost = 0;
    std::array<int, UPGRADABLE> levelUpNumber{};
    std::array<std::string, UPGRADABLE> levelUpCost{};   ///< "p0:p1:..." as in the file

    static std::string path(int motor);
    // Reads every well-formed field into `out`; each faulty one keeps the value `out` had and
    // adds a message naming the file, the field and the fault to `errors`.
    static void parse(std::string_view text, const std::string& fileName, MotorCostData& out, std::vector<std::string>& errors);
    // The resource of motorcycle `motor`; false (with the message in `errors`) when it cannot be read.
    static bool load(int motor, MotorCostData& out, std::vector<std::string>& errors);
    // Entry k of a price list, 0 when there is none.
    static int stepPrice(std::string_view prices, int k);
};

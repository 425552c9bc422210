// A motorcycle's Cost file: description, price, upgrade steps and their prices.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "progress/MotorCostData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MotorCostData cost;
    std::vector<std::string> errors;
    // The errors are not looked at, so the loop below also reads whatever a rejected input left in
    // cost.
    MotorCostData::parse(fuzz::text(data, size), "fuzzCost.txt", cost, errors);
    // Both bounds are included: a levelUpNumber of 3 asks for k = -1, 0, 1, 2 and 3.
    for (int p = 0; p < MotorCostData::UPGRADABLE; ++p)
        for (int k = -1; k <= cost.levelUpNumber[static_cast<size_t>(p)]; ++k)
            (void)MotorCostData::stepPrice(cost.levelUpCost[static_cast<size_t>(p)], k);
    return 0;
}

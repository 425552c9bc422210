/*
 * Answers the garage's questions about upgrades: how strong a property is, whether it can go
 * further and what the next step costs. init loads the tables of all motorcycles and has to run
 * before the questions are asked. reset and changeMotor fill motorLevel, and the remaining methods
 * compare it with the tables of motorNowIndex. An extraAdd asks about levels not yet bought
 * without changing anything.
 */
#include "progress/GarageMotorLevelUp.h"

#include <cstdio>
#include <vector>

#include "core/GameData.h"
#include "engine/core/Log.h"
#include "progress/FileData.h"
#include "progress/MotorCostData.h"

void GarageMotorLevelUp::init() {
    std::vector<std::string> errors;
    for (int m = 0; m < MOTOR_COUNT; ++m) {
        MotorCostData data;
        // The list price goes in before the load, so it stands wherever the load sets no price.
        data.buyCost = MotorCostData::LIST_PRICE[static_cast<size_t>(m)];
        MotorCostData::load(m, data, errors);
        size_t i = static_cast<size_t>(m);
        motorDestribeStr[i] = data.description;
        motorBuyCost[i] = data.buyCost;
        for (size_t p = 0; p < MotorCostData::UPGRADABLE; ++p) {
            motorLevelUpNumber[i][p] = data.levelUpNumber[p];
            motorLevelUpCost[i][p] = data.levelUpCost[p];
        }
        // The fifth property has no steps to buy. A count of 0 makes isThisLevelCanLevelUp refuse
        // it and getThisLevelPercent give its maximum.
        motorLevelUpNumber[i][4] = 0;
        motorLevelUpCost[i][4].clear();
    }
    for (const std::string& e : errors) eng::logProblem(e);
    motorPropertyPercent = MotorPropertyPercent::texts();
}

// Takes the levels from GameData, so they must already be those of the motorcycle in use.
void GarageMotorLevelUp::reset() {
    motorNowIndex = GameData::motorIndex;
    motorLevel = {GameData::motorSpeedLevel, GameData::motorAccLevel, GameData::motorFixbleLevel,
                  GameData::stablityLevel, GameData::retryCountLevel};
}

// Shows the saved levels of another motorcycle without choosing or saving it. motorNowIndex stays
// as it is, and the price and percent methods go by that index.
void GarageMotorLevelUp::changeMotor(int index) {
    const auto& saved = FileData::motorProperty[static_cast<size_t>(index)];
    GameData::motorSpeedLevel = saved[0];
    GameData::motorAccLevel = saved[1];
    GameData::motorFixbleLevel = saved[2];
    GameData::stablityLevel = saved[3];
    GameData::retryCountLevel = saved[4];
    motorLevel = saved;
}

// The numbers lie in pairs of minimum and maximum, so property 2 has them at positions 4 and 5.
float GarageMotorLevelUp::getThisLevelAllPercent(int level) const {
    return MotorPropertyPercent::number(motorPropertyPercent[static_cast<size_t>(motorNowIndex)], 2 * level + 1);
}

float GarageMotorLevelUp::getThisLevelPercent(int level, int extraAdd) const {
    const std::string& range = motorPropertyPercent[static_cast<size_t>(motorNowIndex)];
    float min = MotorPropertyPercent::number(range, 2 * level);
    float max = MotorPropertyPercent::number(range, 2 * level + 1);
    int n = motorLevelUpNumber[static_cast<size_t>(motorNowIndex)][static_cast<size_t>(level)];
    int s = motorLevel[static_cast<size_t>(level)] + extraAdd;
    // A property without steps (free continues) stands at its maximum rather than at 0 / 0.
    if (s >= n) return max;
    // Linear between the two ends: from 40 to 80 in 4 steps, one step gives 40 + 40 * 1 / 4 = 50.
    return min + (max - min) * static_cast<float>(s) / static_cast<float>(n);
}

bool GarageMotorLevelUp::isThisLevelCanLevelUp(int level, int extraAdd) const {
    return motorLevel[static_cast<size_t>(level)] + extraAdd <
           motorLevelUpNumber[static_cast<size_t>(motorNowIndex)][static_cast<size_t>(level)];
}

int GarageMotorLevelUp::levelUpThisLevelCost(int level, int extraAdd) const {
    // The steps already held, plus the extra ones, serve as the index of the step to be priced.
    return MotorCostData::stepPrice(motorLevelUpCost[static_cast<size_t>(motorNowIndex)][static_cast<size_t>(level)],
                                    motorLevel[static_cast<size_t>(level)] + extraAdd);
}

// The fifth property takes part too, and counts as complete at level 0.
bool GarageMotorLevelUp::isThisMotorAllLevel() const {
    for (size_t p = 0; p < PROPERTY_COUNT; ++p)
        if (motorLevel[p] != motorLevelUpNumber[static_cast<size_t>(motorNowIndex)][p]) return false;
    return true;
}

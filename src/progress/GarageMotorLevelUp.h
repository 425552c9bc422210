// The motorcycle catalogue of the garage: each motorcycle's description, price and upgrade
// steps with their prices, and the strength of a property at an upgrade level. It answers
// for one motorcycle at a time (motorNowIndex) with the levels the garage loaded into it.
#pragma once
#include <array>
#include <string>

#include "core/MotorPropertyPercent.h"
#include "engine/core/Component.h"

class GarageMotorLevelUp : public eng::Component {
    RF_COMPONENT(GarageMotorLevelUp)
public:
    static constexpr int MOTOR_COUNT = 5;
    static constexpr int PROPERTY_COUNT = 5;

    std::array<std::string, MOTOR_COUNT> motorDestribeStr{};
    std::array<std::array<int, PROPERTY_COUNT>, MOTOR_COUNT> motorLevelUpNumber{};
    std::array<std::array<std::string, PROPERTY_COUNT>, MOTOR_COUNT> motorLevelUpCost{};
    std::array<int, MOTOR_COUNT> motorBuyCost{};
    int motorNowIndex = 0;
    std::array<int, PROPERTY_COUNT> motorLevel{};

    // The strength-range table, readable before any catalogue exists.
    inline static std::array<std::string, MOTOR_COUNT> motorPropertyPercent = MotorPropertyPercent::texts();

    void awake() override { init(); }

    // Loads the five motor data files; faults are reported on stderr and the affected
    // entries keep their defaults (list price, no upgrade steps).
    void init();
    void reset();
    void changeMotor(int index);
    float getThisLevelAllPercent(int level) const;
    float getThisLevelPercent(int level, int extraAdd) const;
    bool isThisLevelCanLevelUp(int level, int extraAdd) const;
    int levelUpThisLevelCost(int level, int extraAdd) const;
    bool isThisMotorAllLevel() const;
};

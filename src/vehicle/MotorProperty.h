// The tuning table every motorcycle is built from ("Motor/data/motorProperty"): two rows of at
// least FIELD_COUNT numbers, the value of each field at the bottom (row 0) and at the top (row 1)
// of the property scale. A motorcycle's strength-range pair places it on that scale, and its
// upgrade level moves it from the low to the high end of its pair.
#pragma once
#include <array>
#include <string>
#include <string_view>

struct MotorProperty {
    static constexpr int FIELD_COUNT = 40;
    static constexpr const char* PATH = "Motor/data/motorProperty";

    // Field indices.
    enum Field : int {
        MOTOR_DRAG = 0,
        MOTOR_BODY_MASS = 1,
        MOTOR_WHEEL_MASS = 2,
        MOTOR_FORK_MASS = 3,
        FORK_SPRING = 4,
        FORK_DAMPER = 5,
        VERTICAL_MASS = 8,
        VERTICAL_SPRING = 9,
        VERTICAL_DAMPER = 10,
        HORIZONTAL_MASS = 11,
        HORIZONTAL_SPRING = 12,
        HORIZONTAL_DAMPER = 13,
        MAX_ANGULAR_VELOCITY = 14,
        MAX_ADD_TOQUE = 15,
        PITCH_UP_ON_GROUND = 16,
        PITCH_DOWN_ON_GROUND = 17,
        PITCH_UP_AIR_MIN = 18,
        PITCH_UP_AIR_MAX = 19,
        PITCH_DOWN_AIR_MIN = 20,
        PITCH_DOWN_AIR_MAX = 21,
        BRAKE = 22,
        RAISE_ON_GROUND = 23,
        RAISE_IN_AIR = 24,
        RAISE_ADD_TO_MOTOR_QUE = 26,
        MAX_VELOCITY = 27,
        STABILTY = 28,
        PRESS_MOTOR = 29,
        OPPOSE_ANGULAR = 30,
        IN_AIR_SLOW_DOWN = 31,
        IN_AIR_QUE_MOTOR = 32,
        SLIDER_ANGLE = 34,
        MOTOR_SUPPORT_ANTHOR_X = 35,
        MOTOR_SUPPORT_ANTHOR_Y = 36,
        MOTOR_SUPPORT_SPRING = 37,
        MOTOR_FORK_DRAG = 38,
        BRAKE_SLOW_DOWN_SPEED = 39,
    };

    // The bottom and the top of the scale, that is strengths 0.2 and 1.0.
    static constexpr float SCALE_LOW = 0.2f;
    static constexpr float SCALE_HIGH = 1.f;

    std::array<float, FIELD_COUNT> row0{};
    std::array<float, FIELD_COUNT> row1{};

    // False with `error` naming the file, the row and the field at fault.
    static bool parse(std::string_view text, const std::string& fileName, MotorProperty& out, std::string* error);
    static bool load(MotorProperty& out, std::string* error);

    // The field for a motorcycle whose strength runs from `low` to `high`, at `fraction` of its
    // upgrade steps (0 none bought, 1 all).
    float value(int field, float low, float high, float fraction) const;
};

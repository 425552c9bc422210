// What sets one motorcycle apart beyond its tuning range and its model: "Motor/Data/<n>Traits",
// "name:value" pairs separated by ";", every name below present once.
//   retryCount              free continues per play of a level
//   stabiltyCurve           the hub's stability curve the motorcycle reads (a Curve name)
//   stabilityCut            taken off the stability share before it is applied (never below 0)
//   autoAddQue              levelling strength of the rider controls
//   brakeLocksBackWheel     1: braking with both wheels down also stops the back wheel spinning
//   backBrakeLocksBackWheel 1: braking on the back wheel alone stops it spinning
//   motorBoomInvokeTime     seconds between the engine revs before the start
//   boomMax                 revs before the start, less one
// The traits follow the selected motorcycle even where another model is ridden (the teaching level).
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct MotorTraits {
    int retryCount = 0;
    std::string stabiltyCurve;
    float stabilityCut = 0.f;
    float autoAddQue = 0.f;
    bool brakeLocksBackWheel = false;
    bool backBrakeLocksBackWheel = false;
    float motorBoomInvokeTime = 0.f;
    int boomMax = 0;

    static std::string path(int motor);
    // All or nothing: false with every fault, each naming the file and the field, in `errors`;
    // `out` is then left as it was.
    static bool parse(std::string_view text, const std::string& fileName, MotorTraits& out, std::vector<std::string>& errors);
    static bool load(int motor, MotorTraits& out, std::vector<std::string>& errors);
};

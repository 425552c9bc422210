/*
 * Drops one number and its bar per round until number n stands first; a negative n skips the loop.
 */
#include "core/MotorPropertyPercent.h"

#include "core/Func.h"

float MotorPropertyPercent::number(std::string_view rangeText, int n) {
    for (int i = 0; n >= 0; ++i) {
        size_t bar = rangeText.find('|');
        if (i == n) return Func::parseStr(rangeText.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rangeText.remove_prefix(bar + 1);
    }
    return 0.f;
}

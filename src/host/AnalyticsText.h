// The texts of the analytics events, built exactly as the host's dashboards expect them.
// L is the level number (GameData::levelNumber()); booleans read "True" or "False".
#pragma once
#include <string>

// Holds the wording of the analytics events in one place: constants for events without values, and
// static functions for those that carry numbers or a flag. No instance or stored state is
// involved, so calls may come in any order. The results go to the send methods of Platform, which
// take a std::string; the constants convert to one when passed.
class AnalyticsText {
public:
    static constexpr const char* CLICK_STORE_FROM_UP_ADD = "click store from up add!";
    static constexpr const char* CLICK_STORE_FROM_LIMIT_UI = "click store from limit ui!";
    static constexpr const char* CLICK_STORE_FROM_GARAGE_BUY_CAR = "click store from garage buy car!";
    static constexpr const char* CLICK_STORE_FROM_GARAGE_LEVEL_UP = "click store from garage level up!";
    static constexpr const char* CLICK_STORE_FROM_LEVEL_DIE_CONTINUE = "click store from level die continue!";
    static constexpr const char* LIMIT_FROM_MAIN = "limit click from mainClick";
    static constexpr const char* RATE_US_FROM_LEVEL_END = "rate us from level end!";

    static std::string startGame(int level, int motorIndex, bool isGravity);
    static std::string sound(int music, int sounds, int screenWidth, int screenHeight);
    static std::string endGame(int level, int motorIndex, int retryCount);
    static std::string endLevel(int level, int stars);
    static std::string continueLevel(int level);
    static std::string purchaseStart(int packIndex);
    static std::string purchaseEnd(int packIndex);
    static std::string buyCar(int motorIndex);
    static std::string useGravity(bool isGravity);
    static std::string dailyBonus(int day);
    static std::string limitFromLevel(int smallMapNumber);   ///< smallMapIndex + 1
    static std::string credit(int count);
    static std::string lockMap(int highestLevel);

private:
    // Spelled out by hand because std::to_string on a bool would give "1" or "0". The literals
    // live for the whole program, so the pointer needs no owner.
    static const char* boolText(bool b) { return b ? "True" : "False"; }
};

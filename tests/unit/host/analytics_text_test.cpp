/*
 * Pins the exact wording of the analytics event texts, built by functions or held as constants, so
 * that a changed space, capital or colon fails.
 */
#include <gtest/gtest.h>

#include "host/AnalyticsText.h"

namespace {

TEST(AnalyticsText, EveryEventTextLetterExact) {
    using A = AnalyticsText;
    // Spacing differs between the texts and has to stay so: "purchase start: 3" has no space
    // before its colon, "buy car : 1" has one. Booleans read True and False with a capital.
    // Holding both sides as std::string makes the comparison go by content, not by pointer.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {A::startGame(16, 4, true), "start level:16 use car : 4  modeIsGravity : True"},
        {A::startGame(1, 0, false), "start level:1 use car : 0  modeIsGravity : False"},
        {A::sound(1, 0, 800, 480), "music : 1  sound : 0.  Screen : 800  480"},
        {A::endGame(31, 2, 3), "end level:31 use car : 2  retrycount : 3"},
        {A::endLevel(60, 2), "end level : 60  star count : 2"},
        {A::continueLevel(7), "level 7  die continue"},
        {A::CLICK_STORE_FROM_UP_ADD, "click store from up add!"},
        {A::CLICK_STORE_FROM_LIMIT_UI, "click store from limit ui!"},
        {A::CLICK_STORE_FROM_GARAGE_BUY_CAR, "click store from garage buy car!"},
        {A::CLICK_STORE_FROM_GARAGE_LEVEL_UP, "click store from garage level up!"},
        {A::CLICK_STORE_FROM_LEVEL_DIE_CONTINUE, "click store from level die continue!"},
        {A::purchaseStart(3), "purchase start: 3"},
        {A::purchaseEnd(5), "purchase end: 5"},
        {A::buyCar(1), "buy car : 1"},
        {A::useGravity(false), "modeIsGravity : False"},
        {A::dailyBonus(0), "Continuous login day : 0"},
        {A::LIMIT_FROM_MAIN, "limit click from mainClick"},
        {A::limitFromLevel(4), "limit click from level 4"},
        {A::RATE_US_FROM_LEVEL_END, "rate us from level end!"},
        {A::credit(1), "see credit, count : 1"},
        {A::lockMap(25), "lockMap : 25"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

}  // namespace

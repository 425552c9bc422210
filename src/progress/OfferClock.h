// The limited offer's dates: its end moment is kept in the save (FileData.loadingTime) as local
// date-and-time text, "-10" before the offer has started. The clock is the local wall clock;
// tests put a clock of their own in its place.
#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>

class OfferClock {
public:
    static constexpr int DAY = 24 * 60 * 60;   ///< seconds
    static constexpr int MAX_HOURS = 99;       ///< the countdown's hours are capped here

    // Seconds since the epoch; the system clock unless a test set another.
    inline static std::function<std::time_t()> now;

    static std::time_t current() { return now ? now() : std::time(nullptr); }
    // Local date-and-time text of a moment and back; nullopt for text that is no moment.
    static std::string format(std::time_t t);
    static std::optional<std::time_t> parse(const std::string& text);

    // Starts the offer at the first call (now + AdjustData.limitDay days, saved); true while it
    // runs. It never runs once its motorcycle is owned, however the clock is set.
    static bool checkLimit();
    // The stored end moment, when there is one.
    static std::optional<std::time_t> endMoment();
    // Ends the offer: its end moment moved limitDay + 1 days earlier and saved (callers group
    // this with the purchase in one transaction).
    static void endOffer();
    // "hh:mm:ss" of a time left, the hours (days included) capped at 99.
    static std::string leftText(long long seconds);
};

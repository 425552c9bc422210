/*
 * Keeps the limited offer's end as text in FileData::loadingTime and works out from it whether the
 * offer still runs. The text is written by format and read back by parse, so the two must agree on
 * the layout. Starting and ending the offer both rewrite that one text and save it.
 */
#include "progress/OfferClock.h"

#include <algorithm>
#include <cstdio>

#include "core/AdjustData.h"
#include "progress/FileData.h"
#include "progress/Purchases.h"

std::string OfferClock::format(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<std::time_t> OfferClock::parse(const std::string& text) {
    std::tm local{};
    int n = 0;
    // %n stores how many characters were read and isn't counted in the result of 6; comparing it
    // with the text's length refuses trailing characters.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour,
                    &local.tm_min, &local.tm_sec, &n) != 6 ||
        static_cast<size_t>(n) != text.size())
        return std::nullopt;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // A negative value lets mktime find out whether daylight saving time applies at that date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return t;
}

std::optional<std::time_t> OfferClock::endMoment() { return parse(FileData::loadingTime); }

bool OfferClock::checkLimit() {
    if (FileData::loadingTime == FileData::LOADING_TIME_NOT_STARTED) {
        FileData::loadingTime = format(current() + static_cast<std::time_t>(AdjustData::limitDay) * DAY);
        FileData::saveLoadTime();
    }
    if (FileData::isMotorBuy(Purchases::OFFER_MOTOR)) return false;
    const std::optional<std::time_t> end = endMoment();
    return end && *end >= current();
}

// With limitDay 3 and two days left, the end moves four days back, to two days ago. Without a
// readable end it counts from the present moment, so an offer not yet started is ended as well.
void OfferClock::endOffer() {
    const std::time_t end = endMoment().value_or(current());
    FileData::loadingTime = format(end - static_cast<std::time_t>(AdjustData::limitDay + 1) * DAY);
    FileData::saveLoadTime();
}

std::string OfferClock::leftText(long long seconds) {
    if (seconds < 0) seconds = 0;
    // Only the hours are capped: 3725 seconds gives "01:02:05", and 360000 seconds gives
    // "99:00:00".
    const long long hours = std::min<long long>(seconds / 3600, MAX_HOURS);
    const long long minutes = seconds / 60 % 60, secs = seconds % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
    return text;
}

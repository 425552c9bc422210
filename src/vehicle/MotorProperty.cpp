/*
 * Reads the two-row tuning table from text and interpolates single fields out of it. load fetches
 * the text and hands it to parse, which fills a local table and copies it to the caller only when
 * both rows are good, so a failure leaves the caller's table as it was.
 */
#include "vehicle/MotorProperty.h"

#include "core/Func.h"
#include "engine/resources/Resources.h"
#include "level/TextSplit.h"

bool MotorProperty::parse(std::string_view text, const std::string& fileName, MotorProperty& out, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = fileName + ": " + what;
        return false;
    };
    // Empty pieces are kept so that a stray "|" counts as a third row and is refused.
    std::vector<std::string_view> rows = splitText(text, '|', EmptyPieces::Keep);
    if (rows.size() != 2)
        return fail("has " + std::to_string(rows.size()) + " rows separated by \"|\", needs 2");
    MotorProperty parsed;
    for (size_t r = 0; r < 2; ++r) {
        std::vector<std::string_view> numbers = splitText(rows[r], ';', EmptyPieces::Keep);
        // A trailing ";" leaves an empty last piece, which is no field.
        if (!numbers.empty() && numbers.back().find_first_not_of(" \t\r\n") == std::string_view::npos) numbers.pop_back();
        // Numbers beyond the required count are accepted and ignored.
        if (numbers.size() < FIELD_COUNT)
            return fail("row " + std::to_string(r) + " has " + std::to_string(numbers.size()) + " numbers, needs " +
                        std::to_string(FIELD_COUNT));
        auto& row = r == 0 ? parsed.row0 : parsed.row1;
        for (int i = 0; i < FIELD_COUNT; ++i) {
            float v = 0.f;
            if (!Func::tryParseStr(numbers[static_cast<size_t>(i)], v))
                return fail("row " + std::to_string(r) + " field " + std::to_string(i) + ": \"" +
                            std::string(numbers[static_cast<size_t>(i)]) + "\" is not a number");
            row[static_cast<size_t>(i)] = v;
        }
    }
    out = parsed;
    return true;
}

bool MotorProperty::load(MotorProperty& out, std::string* error) {
    std::string text;
    std::string readError;
    if (!eng::Resources::readText(PATH, text, &readError)) {
        if (error) *error = readError;
        return false;
    }
    return parse(text, eng::Resources::resolve(PATH, eng::ResourceKind::Text).string(), out, error);
}

// Interpolates twice: first along the scale for both ends of the strength range, then between
// those by upgrade fraction. With rows 10 and 18, range 0.4 to 0.8 and fraction 0.5, the ends are
// 12 and 16 and the result is 14. Nothing is clamped.
float MotorProperty::value(int field, float low, float high, float fraction) const {
    float a = row0[static_cast<size_t>(field)];
    float b = row1[static_cast<size_t>(field)];
    float span = SCALE_HIGH - SCALE_LOW;
    float vLow = a + (b - a) * (low - SCALE_LOW) / span;
    float vHigh = a + (b - a) * (high - SCALE_LOW) / span;
    return vLow + (vHigh - vLow) * fraction;
}

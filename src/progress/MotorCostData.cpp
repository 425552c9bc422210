/*
 * Turns the text of a motorcycle's data file into a MotorCostData. The load method fetches the
 * resource and hands its text to parse, which cuts it at "|", checks each field by itself and
 * writes a field only after its checks pass. Faults are collected as messages and don't stop the
 * remaining fields from being read. Step prices stay as text in the result, and stepPrice picks
 * one number out of that text when it is needed.
 */
#include "progress/MotorCostData.h"

#include <cmath>

#include "core/Func.h"
#include "engine/resources/Resources.h"

namespace {

const char* const kPropertyNames[MotorCostData::UPGRADABLE] = {"speed", "acceleration", "handling", "stability"};

// Gives one part more than there are separators, so "500:900" gives two and an empty text gives
// one empty part. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// The early return covers text that is all blanks. Past it a non-blank character exists, so the
// second search can't fail.
std::string_view trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string quoted(std::string_view s) {
    std::string out(1, '"');
    out.append(trim(s)).push_back('"');
    return out;
}

}  // namespace

std::string MotorCostData::path(int motor) { return "Motor/Data/" + std::to_string(motor) + "Cost"; }

// With "500:900", k = 1 gives 900 and k = 2 gives 0. An entry that toWhole refuses also gives 0,
// so 0 doesn't tell a missing price from a bad one.
int MotorCostData::stepPrice(std::string_view prices, int k) {
    std::vector<std::string_view> list = split(prices, ':');
    int price = 0;
    if (k < 0 || k >= static_cast<int>(list.size())) return 0;
    return Func::toWhole(Func::parseStr(list[static_cast<size_t>(k)]), 0, MAX_PRICE, price) ? price : 0;
}

void MotorCostData::parse(std::string_view text, const std::string& fileName, MotorCostData& out,
                          std::vector<std::string>& errors) {
    auto fault = [&](int field, const std::string& what) {
        errors.push_back(fileName + ": field " + std::to_string(field) + ": " + what);
    };
    std::vector<std::string_view> fields = split(text, '|');
    // Too few fields is one fault, but the fields that are there are still read. Fields beyond the
    // sixth are ignored.
    if (fields.size() < 2 + UPGRADABLE)
        errors.push_back(fileName + ": has " + std::to_string(fields.size()) + " fields separated by \"|\", needs " +
                         std::to_string(2 + UPGRADABLE));

    if (!fields.empty()) {
        std::string_view d = fields[0];
        // An empty or one-character field ends in the fault branch, which keeps the substr(1)
        // below within the text.
        if (trim(d.size() > 1 ? d.substr(1) : std::string_view{}).empty()) fault(0, "the description is empty");
        else out.description = std::string(d.substr(1));
    }
    if (fields.size() > 1) {
        std::string_view p = fields[1];
        float price = 0.f;
        // The empty test must come first, since size() - 1 would wrap around on an empty field.
        // The last character goes whatever it is: "18000c" reads as 18000, but "18000" would read
        // as 1800.
        if (p.empty() || !Func::tryParseStr(p.substr(0, p.size() - 1), price) || !Func::toWhole(price, 0, MAX_PRICE, out.buyCost))
            fault(1, "price " + quoted(p) + " is not a number of coins (0.." + std::to_string(MAX_PRICE) + ")");
    }
    for (int prop = 0; prop < UPGRADABLE; ++prop) {
        size_t f = static_cast<size_t>(2 + prop);
        // The missing fields were already reported by the count check above.
        if (f >= fields.size()) break;
        std::string name = std::string("(") + kPropertyNames[prop] + ") ";
        std::vector<std::string_view> parts = split(fields[f], ';');
        float stepsText = 0.f;
        int steps = 0;
        if (parts.size() < 2) {
            fault(static_cast<int>(f), name + "needs \"<steps>;<prices>\", found " + quoted(fields[f]));
            continue;
        }
        // The floor comparison refuses a fractional count such as 2.5 before it is converted.
        if (!Func::tryParseStr(parts[0], stepsText) || stepsText != std::floor(stepsText) ||
            !Func::toWhole(stepsText, 0, MAX_STEPS, steps)) {
            fault(static_cast<int>(f), name + "step count " + quoted(parts[0]) + " is not a whole number 0.." +
                                           std::to_string(MAX_STEPS));
            continue;
        }
        std::string_view prices = trim(parts[1]);
        // Zero steps needs its own case: splitting an empty price text would give one empty part
        // and fail the count check below.
        std::vector<std::string_view> list = steps > 0 ? split(prices, ':') : std::vector<std::string_view>{};
        if (list.size() != static_cast<size_t>(steps)) {
            fault(static_cast<int>(f), name + std::to_string(steps) + " steps but " + std::to_string(list.size()) +
                                           " prices in " + quoted(prices));
            continue;
        }
        bool pricesOk = true;
        for (size_t k = 0; k < list.size() && pricesOk; ++k) {
            float v = 0.f;
            int whole = 0;
            if (!Func::tryParseStr(list[k], v) || v <= 0.f || !Func::toWhole(v, 1, MAX_PRICE, whole)) {
                fault(static_cast<int>(f), name + "price of step " + std::to_string(k) + " " + quoted(list[k]) +
                                               " is not a number of coins (1.." + std::to_string(MAX_PRICE) + ")");
                pricesOk = false;
            }
        }
        if (!pricesOk) continue;
        // Count and prices are stored together and only after every price has passed, so
        // levelUpNumber always matches the entries in levelUpCost.
        out.levelUpNumber[static_cast<size_t>(prop)] = steps;
        out.levelUpCost[static_cast<size_t>(prop)] = std::string(prices);
    }
}

// True means only that the text was read; parse may still have added faults, so a caller has to
// look at `errors` too.
bool MotorCostData::load(int motor, MotorCostData& out, std::vector<std::string>& errors) {
    std::string text, error;
    if (!eng::Resources::readText(path(motor), text, &error)) {
        errors.push_back(error);
        return false;
    }
    parse(text, eng::Resources::resolve(path(motor), eng::ResourceKind::Text).string(), out, errors);
    return true;
}

/*
 * Turns "name:value" text into a traits record through a table that pairs each field name with its
 * reader. parse looks every pair up in that table, lets the reader fill a local record, and
 * gathers all faults instead of stopping at the first. The caller's record is replaced only when
 * the pass added no fault.
 */
#include "vehicle/MotorTraits.h"

#include <cmath>
#include <functional>

#include "core/Func.h"
#include "engine/resources/Resources.h"
#include "level/TextSplit.h"

namespace {

// One named field: how its text becomes the value, false when it cannot.
struct Field {
    const char* name;
    std::function<bool(std::string_view, MotorTraits&)> read;
};

bool readFloat(std::string_view text, float& out) { return Func::tryParseStr(text, out); }

bool readInt(std::string_view text, int& out) {
    float v = 0.f;
    // The range is checked before the cast because converting an out-of-range float to int is
    // undefined. 3 passes; 2.5, -1 and 1001 are refused.
    if (!readFloat(text, v) || v != std::floor(v) || v < 0.f || v > 1000.f) return false;
    out = static_cast<int>(v);
    return true;
}

bool readSwitch(std::string_view text, bool& out) {
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

const std::vector<Field>& fields() {
    // Built once, on the first call. parse tracks the fields it has met by their position here, so
    // a new entry is at once both accepted and required.
    static const std::vector<Field> list = {
        {"retryCount", [](std::string_view t, MotorTraits& m) { return readInt(t, m.retryCount); }},
        {"stabiltyCurve",
         [](std::string_view t, MotorTraits& m) {
             // A reader may store a value it then refuses; parse discards the whole record in that
             // case.
             m.stabiltyCurve = std::string(t);
             return !t.empty();
         }},
        {"stabilityCut", [](std::string_view t, MotorTraits& m) { return readFloat(t, m.stabilityCut) && m.stabilityCut >= 0.f; }},
        {"autoAddQue", [](std::string_view t, MotorTraits& m) { return readFloat(t, m.autoAddQue); }},
        {"brakeLocksBackWheel", [](std::string_view t, MotorTraits& m) { return readSwitch(t, m.brakeLocksBackWheel); }},
        {"backBrakeLocksBackWheel",
         [](std::string_view t, MotorTraits& m) { return readSwitch(t, m.backBrakeLocksBackWheel); }},
        {"motorBoomInvokeTime",
         [](std::string_view t, MotorTraits& m) { return readFloat(t, m.motorBoomInvokeTime) && m.motorBoomInvokeTime >= 0.f; }},
        {"boomMax", [](std::string_view t, MotorTraits& m) { return readInt(t, m.boomMax); }},
    };
    return list;
}

}  // namespace

std::string MotorTraits::path(int motor) { return "Motor/Data/" + std::to_string(motor) + "Traits"; }

bool MotorTraits::parse(std::string_view text, const std::string& fileName, MotorTraits& out,
                        std::vector<std::string>& errors) {
    // The caller's list may already hold errors from elsewhere, so success is judged by growth,
    // not by emptiness.
    const size_t before = errors.size();
    auto fault = [&](const std::string& what) { errors.push_back(fileName + ": " + what); };
    MotorTraits parsed;
    std::vector<bool> seen(fields().size(), false);
    for (std::string_view pair : splitText(trimText(text), ';', EmptyPieces::Drop)) {
        // Without a colon the whole piece becomes the name and the value is empty.
        size_t colon = pair.find(':');
        std::string_view name = trimText(pair.substr(0, colon));
        std::string_view value = colon == std::string_view::npos ? std::string_view{} : trimText(pair.substr(colon + 1));
        size_t i = 0;
        while (i < fields().size() && name != fields()[i].name) ++i;
        if (i == fields().size()) {
            fault("unknown field \"" + std::string(name) + "\"");
            continue;
        }
        if (seen[i]) fault("field " + std::string(name) + " is given twice");
        // Marked before the value is read, so a field with a bad value is reported once and not
        // also as missing. A repeated field is still read, which reports a bad second value too.
        seen[i] = true;
        if (!fields()[i].read(value, parsed)) fault("field " + std::string(name) + ": \"" + std::string(value) + "\" is not a valid value");
    }
    for (size_t i = 0; i < fields().size(); ++i)
        if (!seen[i]) fault("field " + std::string(fields()[i].name) + " is missing");
    if (errors.size() != before) return false;
    out = parsed;
    return true;
}

bool MotorTraits::load(int motor, MotorTraits& out, std::vector<std::string>& errors) {
    const std::string p = path(motor);
    std::string text, error;
    if (!eng::Resources::readText(p, text, &error)) {
        errors.push_back(error);
        return false;
    }
    return parse(text, eng::Resources::resolve(p, eng::ResourceKind::Text).string(), out, errors);
}

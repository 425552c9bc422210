/*
 * Reads the held argument as an int, float or text, whatever its type. Numbers convert directly
 * and texts are parsed; for numeric reads, an empty value or a text that fails to parse gives the
 * fallback.
 */
#include "engine/core/Value.h"

#include <charconv>

#include "engine/core/Number.h"

namespace eng {

int Value::asInt(int fallback) const {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* s = std::get_if<std::string>(&v)) {
        int out = fallback;
        // Parsing stops at the first character that doesn't fit, so "12abc" gives 12 and "3.7"
        // gives 3.
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        return r.ec == std::errc() ? out : fallback;
    }
    return fallback;
}

float Value::asFloat(float fallback) const {
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* s = std::get_if<std::string>(&v)) {
        float out = fallback;
        auto r = fromChars(s->data(), s->data() + s->size(), out);
        return r.ec == std::errc() ? out : fallback;
    }
    return fallback;
}

std::string Value::asString() const {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        char buf[32];
        // Without a precision, to_chars writes the shortest text that reads back to the same
        // float.
        auto r = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, r.ptr);
    }
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

}  // namespace eng

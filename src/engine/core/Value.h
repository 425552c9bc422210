// The one argument of a named operation: nothing, a number or a text (host callbacks
// send texts, animation events send numbers or texts).
#pragma once
#include <string>
#include <variant>

namespace eng {

struct Value {
    std::variant<std::monostate, int, float, std::string> v;

    Value() = default;
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double d) : v(static_cast<float>(d)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v); }
    int asInt(int fallback = 0) const;
    float asFloat(float fallback = 0.f) const;
    std::string asString() const;
};

}  // namespace eng

/*
 * Wraps one JSON object together with its path, so that typed getters can check a field and report
 * faults by place. Getters reach a value through field or has, test its type and convert it; any
 * mismatch ends in fail, which throws. Child objects extend the path, so a nested fault names
 * every level above it.
 */
#include "Spec.h"

namespace synth {

// Only a reference to j is kept, so the JSON document must live as long as this object and its
// children.
Spec::Spec(const nlohmann::json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j_.is_object()) throw SpecError(where_ + ": expected an object");
}

// An empty field blames the object itself. With the path "horn.json.layers[1]" and the field
// "rpm", the message starts "horn.json.layers[1].rpm: ".
void Spec::fail(const std::string& field, const std::string& message) const {
    throw SpecError(where_ + (field.empty() ? "" : "." + field) + ": " + message);
}

const nlohmann::json& Spec::field(const char* name) const {
    if (!j_.contains(name)) fail(name, "missing");
    return j_.at(name);
}

// The default stands in only for an absent field; one that is present with the wrong type, null
// included, still fails.
double Spec::number(const char* name, double def) const { return has(name) ? number(name) : def; }

double Spec::number(const char* name) const {
    const auto& v = field(name);
    if (!v.is_number()) fail(name, "expected a number");
    return v.get<double>();
}

std::string Spec::text(const char* name, const std::string& def) const { return has(name) ? text(name) : def; }

std::string Spec::text(const char* name) const {
    const auto& v = field(name);
    if (!v.is_string()) fail(name, "expected a text");
    return v.get<std::string>();
}

bool Spec::flag(const char* name, bool def) const {
    if (!has(name)) return def;
    const auto& v = field(name);
    if (!v.is_boolean()) fail(name, "expected true or false");
    return v.get<bool>();
}

// A plain 3 gives {3, 3}, [2, 5] gives {2, 5}, and [5, 2] is refused, so a pair read from the
// recipe is always in order.
std::pair<double, double> Spec::span(const char* name, std::pair<double, double> def) const {
    if (!has(name)) return def;
    const auto& v = field(name);
    if (v.is_number()) return {v.get<double>(), v.get<double>()};
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        std::pair<double, double> r{v[0].get<double>(), v[1].get<double>()};
        if (r.second < r.first) fail(name, "the range's upper end is below its lower end");
        return r;
    }
    fail(name, "expected a number or [low, high]");
}

// An absent field and an empty list look the same to the caller.
std::vector<double> Spec::numbers(const char* name) const {
    std::vector<double> out;
    if (!has(name)) return out;
    const auto& v = field(name);
    if (!v.is_array()) fail(name, "expected a list of numbers");
    for (const auto& x : v) {
        if (!x.is_number()) fail(name, "expected a list of numbers");
        out.push_back(x.get<double>());
    }
    return out;
}

Spec Spec::child(const char* name) const {
    const auto& v = field(name);
    if (!v.is_object()) fail(name, "expected an object");
    return Spec(v, where_ + "." + name);
}

std::vector<Spec> Spec::children(const char* name) const {
    std::vector<Spec> out;
    if (!has(name)) return out;
    const auto& v = field(name);
    if (!v.is_array()) fail(name, "expected a list of objects");
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_object()) fail(std::string(name) + "[" + std::to_string(i) + "]", "expected an object");
        // Indexes in the path count from 0, so the second layer is "layers[1]".
        out.emplace_back(v[i], where_ + "." + name + "[" + std::to_string(i) + "]");
    }
    return out;
}

}  // namespace synth

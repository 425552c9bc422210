// Reading recipe JSON with messages that name the recipe and the field: every fault is a
// SpecError "motorAcc.json: layers[1].rpm: expected a number".
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace synth {

struct SpecError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One JSON object of a recipe and where it sits ("motorAcc.json: layers[1]").
class Spec {
public:
    Spec(const nlohmann::json& j, std::string where);

    const nlohmann::json& json() const { return j_; }
    const std::string& where() const { return where_; }
    bool has(const char* field) const { return j_.contains(field); }

    double number(const char* field, double def) const;
    double number(const char* field) const;   ///< required
    std::string text(const char* field, const std::string& def) const;
    std::string text(const char* field) const;   ///< required
    bool flag(const char* field, bool def) const;
    // [lo, hi]; a single number gives lo = hi.
    std::pair<double, double> span(const char* field, std::pair<double, double> def) const;
    std::vector<double> numbers(const char* field) const;   ///< a list of numbers; empty when absent
    Spec child(const char* field) const;                      ///< a required object
    std::vector<Spec> children(const char* field) const;      ///< a list of objects; empty when absent

    [[noreturn]] void fail(const std::string& field, const std::string& message) const;

private:
    const nlohmann::json& field(const char* name) const;
    const nlohmann::json& j_;
    std::string where_;
};

}  // namespace synth

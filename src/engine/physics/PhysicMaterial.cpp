/*
 * Combines the surface values of two touching colliders and reads materials from JSON. The first
 * call of load registers a loader with Resources, and each call then asks Resources for the
 * material. The loader reads the file, parses it and hands the object to fromJson, which checks a
 * field before storing it.
 */
#include "engine/physics/PhysicMaterial.h"
#include "engine/resources/JsonText.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace eng {

namespace {

using nlohmann::json;

// A name's position here is cast to the enum, so the order must stay that of
// PhysicMaterialCombine.
constexpr std::array<const char*, 4> kCombineNames{"Average", "Minimum", "Multiply", "Maximum"};

bool fail(std::string* error, const std::string& file, const std::string& field, const std::string& msg) {
    if (error) *error = file + ": field \"" + field + "\": " + msg;
    return false;
}

}  // namespace

const PhysicMaterial& PhysicMaterial::defaultMaterial() {
    static const PhysicMaterial m;
    return m;
}

float PhysicMaterial::combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB) {
    // The larger enum value wins whichever side it comes from: Average with Multiply multiplies,
    // so 0.6 and 0.5 give 0.3.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

bool PhysicMaterial::fromJson(const json& j, const std::string& file, PhysicMaterial& out, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = file + ": expected an object";
        return false;
    }
    // Work happens on a copy of `out`: fields absent from the JSON keep their values, and an error
    // part-way leaves `out` untouched.
    PhysicMaterial m = out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "dynamicFriction" || key == "staticFriction" || key == "bounciness") {
            if (!v.is_number()) return fail(error, file, key, "expected a number");
            float f = v.get<float>();
            if (f < 0.f) return fail(error, file, key, "must not be negative");
            if (key == "bounciness" && f > 1.f) return fail(error, file, key, "must be at most 1");
            (key == "dynamicFriction" ? m.dynamicFriction : key == "staticFriction" ? m.staticFriction : m.bounciness) = f;
        } else if (key == "frictionCombine" || key == "bounceCombine") {
            auto name = v.is_string() ? v.get<std::string>() : std::string();
            auto found = std::find_if(kCombineNames.begin(), kCombineNames.end(), [&](const char* n) { return name == n; });
            if (found == kCombineNames.end())
                return fail(error, file, key, "expected one of Average, Minimum, Multiply, Maximum");
            auto mode = static_cast<PhysicMaterialCombine>(found - kCombineNames.begin());
            (key == "frictionCombine" ? m.frictionCombine : m.bounceCombine) = mode;
        } else {
            return fail(error, file, key, "unknown field");
        }
    }
    out = m;
    return true;
}

std::shared_ptr<PhysicMaterial> PhysicMaterial::load(std::string_view resourcePath, std::string* error) {
    // A function-local static runs its initialiser once, so the loader is registered on the first
    // call and before the Resources::load below needs it.
    static const bool registered = [] {
        Resources::registerLoader<PhysicMaterial>([](std::string_view path, std::string* err) -> std::shared_ptr<PhysicMaterial> {
            std::string text;
            if (!Resources::readFile(path, ResourceKind::PhysicMaterial, text, err)) return nullptr;
            std::string file = Resources::resolve(path, ResourceKind::PhysicMaterial).string();
            std::optional<json> j = JsonText::parse(text, file, err);
            if (!j) return nullptr;
            auto m = std::make_shared<PhysicMaterial>();
            // The name survives fromJson because its working copy starts from this object and is
            // assigned back whole.
            m->name = std::string(path);
            if (!fromJson(*j, file, *m, err)) return nullptr;
            return m;
        });
        return true;
    }();
    (void)registered;
    return Resources::load<PhysicMaterial>(resourcePath, error);
}

}  // namespace eng

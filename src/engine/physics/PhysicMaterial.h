// Surface properties of colliders: friction and bounce with the rules that combine the values of
// two touching colliders. Shared between colliders; edits take effect on the next contact.
// Loaded as ".physmat.json" resources:
//   { "dynamicFriction": 0.6, "staticFriction": 0.6, "bounciness": 0,
//     "frictionCombine": "Average|Minimum|Multiply|Maximum", "bounceCombine": "..." }
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Of two colliders' modes the later one in this order applies.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class PhysicMaterial {
public:
    std::string name;
    float dynamicFriction = 0.6f;   ///< friction while the surfaces slide
    float staticFriction = 0.6f;    ///< friction while they stick (a rolling wheel sticks)
    float bounciness = 0.f;         ///< 0 no bounce .. 1 no loss of speed
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The material of a collider that has none.
    static const PhysicMaterial& defaultMaterial();

    static float combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB);

    // Reads the JSON form; false with `error` naming the file, the field and the fault.
    static bool fromJson(const nlohmann::json& j, const std::string& file, PhysicMaterial& out, std::string* error);
    // Resource "Scene/Physics/MotorFrontWheel" → assets/Scene/Physics/MotorFrontWheel.physmat.json,
    // shared through the resource cache. nullptr with `error` set when missing or malformed.
    static std::shared_ptr<PhysicMaterial> load(std::string_view resourcePath, std::string* error = nullptr);
};

}  // namespace eng

// A light for lit materials: directional (shining along its transform's forward, like the sun;
// the first one also casts the dynamic shadow) or point (falling off to nothing at `range`).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

enum class LightType { Directional, Point };

class Light : public Component {
    RF_COMPONENT(Light)
public:
    Light() = default;
    Light(const Light&) = default;
    ~Light() override;

    void onEnable() override;
    void onDisable() override;

    LightType type = LightType::Directional;
    glm::vec4 color{1.f};
    float intensity = 1.f;
    float range = 10.f;   ///< point lights, metres
};

}  // namespace eng

// A glow at its object's position: a camera-facing sprite added onto the picture, drawn over
// the scene, sized by the screen and its brightness (start-light lamps, the boundary flare).
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace eng {

class LensFlare : public Component {
    RF_COMPONENT(LensFlare)
public:
    LensFlare() = default;
    LensFlare(const LensFlare&) = default;
    ~LensFlare() override;

    void onEnable() override;
    void onDisable() override;

    float brightness = 1.f;       ///< scales size and intensity; 0 draws nothing
    glm::vec4 color{1.f};
    float size = 0.25f;           ///< diameter as a fraction of the screen height at brightness 1
    std::shared_ptr<Texture> texture;   ///< none: a soft disc
};

}  // namespace eng

// What interface elements hand to the interface pass each frame: textured quads in screen
// pixels, in drawing order, grouped by the texture they sample.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/gui/Rect.h"

namespace eng {

class Texture;

struct GUIQuad {
    Rect rect;        ///< screen pixels, origin bottom-left
    glm::vec2 uvMin;  ///< texture coordinates at the rectangle's bottom-left corner
    glm::vec2 uvMax;  ///< ... and at its top-right corner
};

// One element's quads: texel × color (glyph atlases are white with coverage in alpha).
struct GUIBatch {
    const Texture* texture = nullptr;
    glm::vec4 color{1.f};
    std::vector<GUIQuad> quads;
};

struct GUIDrawList {
    std::vector<GUIBatch> batches;
};

}  // namespace eng

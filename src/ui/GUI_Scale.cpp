/*
 * Discards the inset's old offset and floors each side separately: 40 × 20 at scale (0.5, 0.04)
 * becomes 20 × 1.
 */
#include "ui/GUI_Scale.h"

#include <algorithm>

#include "engine/gui/GUITexture.h"

void GUI_Scale::resize(eng::GUITexture& picture, glm::vec2 s) {
    const eng::Rect inset = picture.pixelInset();
    picture.setPixelInset({0.f, 0.f, std::max(inset.width * s.x, 1.f), std::max(inset.height * s.y, 1.f)});
}

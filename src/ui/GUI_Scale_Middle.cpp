/*
 * Shifts the inset back by half its scaled size: 100 × 40 at scale 1.5 becomes (-75, -30, 150,
 * 60).
 */
#include "ui/GUI_Scale_Middle.h"

#include "engine/gui/GUITexture.h"

void GUI_Scale_Middle::resize(eng::GUITexture& picture, glm::vec2 s) {
    const eng::Rect inset = picture.pixelInset();
    const float w = inset.width * s.x, h = inset.height * s.y;
    picture.setPixelInset({-w / 2.f, -h / 2.f, w, h});
}

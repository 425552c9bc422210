#include "ui/GUI_Scale_Same.h"

#include <algorithm>

#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"

void GUI_Scale_Same::resize(eng::GUITexture& picture, glm::vec2 s) {
    const eng::Rect inset = picture.pixelInset();
    float side = std::max(inset.width * s.x, inset.height * s.y);
    const std::string& name = gameObject().name();
    // Pause and help share the top row with the clock: raised they would cover it.
    if (name != "Brake" && name != "Nitro" && name != "Die" && name != "Reset" && name != "Help")
        side = std::max(side, MIN_SIDE);
    picture.setPixelInset({0.f, 0.f, side, side});
    if (name == "Acc") m_Acc = &picture;
    if (name == "Brake") m_Brake = &picture;
    if (name == "Acc" || name == "Brake") keepThrottleOnScreen();
    else keepOnScreen(picture);
}

// A button raised to the smallest pressable size near an edge would stick out: it is moved back
// by its inset (the throttle and brake keep to their own rule across).
void GUI_Scale_Same::keepOnScreen(eng::GUITexture& picture) {
    const float width = static_cast<float>(eng::Screen::width()), height = static_cast<float>(eng::Screen::height());
    if (width <= 0.f || height <= 0.f) return;
    const eng::Rect r = picture.getScreenRect();
    eng::Rect inset = picture.pixelInset();
    inset.x -= std::max(r.xMax() - width, 0.f) - std::max(-r.x, 0.f);
    inset.y -= std::max(r.yMax() - height, 0.f) - std::max(-r.y, 0.f);
    picture.setPixelInset(inset);
}

void GUI_Scale_Same::keepThrottleOnScreen() {
    eng::GUITexture* acc = m_Acc.get();
    eng::GUITexture* brake = m_Brake.get();
    const int width = eng::Screen::width();
    if (!acc || !brake || width <= 0) return;
    glm::vec3 accPos = acc->transform().position();
    const float limit = 1.f - acc->pixelInset().width / static_cast<float>(width);
    if (accPos.x <= limit) return;
    const float shift = accPos.x - limit;
    accPos.x = limit;
    acc->transform().setPosition(accPos);
    glm::vec3 brakePos = brake->transform().position();
    brakePos.x -= shift;
    brake->transform().setPosition(brakePos);
}

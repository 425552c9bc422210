/*
 * Recolours the text on its own object each frame from the real time since start().
 */
#include "screens/menu/LimitSoonOver.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/gui/GUIText.h"

glm::vec4 LimitSoonOver::colourAt(float seconds) {
    const float f = seconds - std::floor(seconds);
    // Within each second 0.1 is white, 0.3 red, 0.6 white and 0.8 red; 0.25 and 0.5 themselves are
    // red.
    const bool white = f < 0.25f || (f > 0.5f && f < 0.75f);
    return white ? glm::vec4(1.f) : glm::vec4(1.f, 0.f, 0.f, 1.f);
}

void LimitSoonOver::start() { startTime = eng::Time::realtimeSinceStartup; }

void LimitSoonOver::update() {
    if (eng::GUIText* text = gameObject().getComponent<eng::GUIText>())
        text->setColor(colourAt(eng::Time::realtimeSinceStartup - startTime));
}

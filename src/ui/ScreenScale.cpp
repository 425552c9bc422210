/*
 * Holds one scale in GlobalDefine::screenScale and derives element factors and margins from it;
 * init has to run before those are asked for.
 */
#include "ui/ScreenScale.h"

#include <algorithm>

#include "engine/gui/Screen.h"
#include "level/GlobalDefine.h"

void ScreenScale::init() {
    if (computed_) return;
    computed_ = true;
    GlobalDefine::screenScale = {static_cast<float>(eng::Screen::width()) / DESIGN_WIDTH,
                                 static_cast<float>(eng::Screen::height()) / DESIGN_HEIGHT};
}

float ScreenScale::uniform() { return std::min(GlobalDefine::screenScale.x, GlobalDefine::screenScale.y); }

// On a 1600 × 720 screen the factors are 2 and 1.5: a 100 × 50 element gets 1.5 on both axes, an
// 800 × 50 one gets 2 across and 1.5 down.
glm::vec2 ScreenScale::forElement(float designWidth, float designHeight) {
    const float u = uniform();
    return {designWidth >= DESIGN_WIDTH ? GlobalDefine::screenScale.x : u,
            designHeight >= DESIGN_HEIGHT ? GlobalDefine::screenScale.y : u};
}

eng::Rect ScreenScale::margin(const eng::Rect& m) {
    const glm::vec2 s = GlobalDefine::screenScale;
    return {m.x * s.x, m.y * s.y, m.width * s.x, m.height * s.y};
}

void ScreenScale::resetForTests() {
    computed_ = false;
    GlobalDefine::screenScale = {1.f, 1.f};
}

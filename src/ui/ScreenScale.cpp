#include "ui/ScreenScale.h"

#include "engine/gui/Screen.h"
#include "level/GlobalDefine.h"

void ScreenScale::init() {
    if (computed_) return;
    computed_ = true;
    GlobalDefine::screenScale = {static_cast<float>(eng::Screen::width()) / DESIGN_WIDTH,
                                 static_cast<float>(eng::Screen::height()) / DESIGN_HEIGHT};
}

void ScreenScale::resetForTests() {
    computed_ = false;
    GlobalDefine::screenScale = {1.f, 1.f};
}

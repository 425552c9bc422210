// The interface's one screen-scale rule: every picture is authored for an 800 × 480 screen, and
// GlobalDefine::screenScale = (screen width / 800, screen height / 480) is taken from the screen
// size when the first resizer or button is made. It then holds for the whole process, so a later
// change of the window size does not rescale elements made afterwards differently.
// Elements keep their shape: they grow by the smaller of the two factors (a screen of another
// aspect than the design's gets more room between elements, never overlaps), except along an
// axis they span whole, such as a backdrop.
#pragma once
#include <glm/vec2.hpp>

#include "engine/gui/Rect.h"

class ScreenScale {
public:
    static constexpr float DESIGN_WIDTH = 800.f;
    static constexpr float DESIGN_HEIGHT = 480.f;

    // Computes GlobalDefine::screenScale from eng::Screen unless that was done already.
    static void init();
    static bool isComputed() { return computed_; }
    // The smaller of the two factors of the screen scale: how much an element grows.
    static float uniform();
    // The factors for an element of the given design size (init first).
    static glm::vec2 forElement(float designWidth, float designHeight);
    // A button's extra hit area, authored for the design screen, on this screen.
    static eng::Rect margin(const eng::Rect& designMargin);
    // Forgets the computed scale, so that the next init reads the screen again (tests).
    static void resetForTests();

private:
    inline static bool computed_ = false;
};

#include "engine/gui/Screen.h"

namespace eng {

// The design screen until the application reports the real one.
int Screen::width_ = 800;
int Screen::height_ = 480;

void Screen::setSize(int width, int height) {
    width_ = width;
    height_ = height;
}

}  // namespace eng

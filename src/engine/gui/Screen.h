// The size of the screen that interface elements lay themselves out on, in pixels.
// The application sets it from the window (and on every resize); tests set it directly.
#pragma once

namespace eng {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void setSize(int width, int height);

private:
    static int width_;
    static int height_;
};

}  // namespace eng

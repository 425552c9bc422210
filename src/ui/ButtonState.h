// What a touch button is doing this frame.
#pragma once
#include <cstdint>

enum class ButtonState : int32_t {
    WAIT = 0,    ///< idle
    TOUCH = 1,   ///< a press began inside the button and the screen accepted it
    MOVE = 2,    ///< a finger already down moved into the button and the screen accepted it
    CLICK = 3,   ///< transient, while the tap is being reported
    DRAG = 4,    ///< list surfaces only: the pointer is dragging
};

// The tap button of every screen. Each frame it hit-tests every finger against its rectangle:
// a finger that begins inside (or moves inside while the button is idle) asks the screen to
// accept a press; a finger lifted inside a pressed button taps it (tap, then leave); once no
// finger is inside a pressed button any more it is left without a tap. The engine reports the
// mouse as finger 0 on machines without a touch screen, so the mouse works the same way.
#pragma once
#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "ui/BaseButton.h"

class ClickButton : public BaseButton {
    RF_COMPONENT(ClickButton)
public:
    // Free data slots of the level list; the button itself does not use them.
    int32_t bigMapIndex = 0;
    int32_t smallMapIndex = 0;
    eng::Ref<eng::Animation> link;

    void start() override { newState = ButtonState::WAIT; }
    void update() override;

    bool touch();
    void click();   ///< tap, then leave
    void leave();   ///< leave, then WAIT
    void reset() { newState = ButtonState::WAIT; }

private:
    bool pressed() const { return newState == ButtonState::TOUCH || newState == ButtonState::MOVE; }
};

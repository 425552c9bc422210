// A touch button on a screen-space picture: its hit rectangle, its state and the four callbacks
// that report to the screen owning it (BaseUILogic binds them). Concrete kinds are the tap
// button (ClickButton) and the drag surfaces (ListButtonAcross, ListButtonVertical).
//
// The hit rectangle is taken from the element's screen rectangle when the button is made and
// again at every resetRect(); screens that move or resize an element call resetRect() after.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/gui/Rect.h"
#include "ui/ButtonState.h"

class BaseButton;

// The screen's callbacks, each invoked with the button.
using clickButton = std::function<void(BaseButton&)>;
using touchButton = std::function<bool(BaseButton&)>;   ///< true accepts the press
using leaveButton = std::function<void(BaseButton&)>;
using dragButton = std::function<void(BaseButton&)>;

class BaseButton : public eng::Component {
public:
    // Drag directions of list surfaces.
    static constexpr int32_t DIR_RIGHT = 10000;
    static constexpr int32_t DIR_LEFT = 10001;
    static constexpr int32_t DIR_UP = 10002;
    static constexpr int32_t DIR_DOWN = 10003;

    ButtonState newState = ButtonState::WAIT;
    int32_t sign = 0;          ///< the owning screen's code for this button
    int32_t dir = 0;           ///< list surfaces: direction of the last drag step
    float diff = 0.f;          ///< list surfaces: last drag step, as a share of the design screen × 0.7
    float speed = 0.f;         ///< list surfaces: drag speed, within ±0.7
    float touchTime = 0.f;     ///< list surfaces: game time when the pointer went down
    bool isTouch = false;      ///< tap buttons: some finger is inside this frame
    std::string pressAnimationStr;
    std::string unPressAnimationStr;
    bool isParent = false;     ///< tap buttons: set in the scene content to ignore all input
    clickButton clickDelegate;
    touchButton touchDelegate;
    leaveButton leaveDelegate;
    dragButton dragDelegate;
    eng::Rect rect;            ///< hit area in screen pixels, origin bottom-left
    eng::Rect extraRect;       ///< margin added to the element's rectangle, component by component

    void awake() override;

    void resetRect();
    // Stored only: it takes effect at the next resetRect().
    void addExtarRect(const eng::Rect& r) { extraRect = r; }
    // Strictly inside the hit rectangle: a point on an edge is outside.
    bool inArea(glm::vec2 position) const;

protected:
    BaseButton() = default;
    BaseButton(const BaseButton&) = default;
};

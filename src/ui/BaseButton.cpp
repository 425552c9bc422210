/*
 * Computes a button's hit rectangle and tests points against it.
 */
#include "ui/BaseButton.h"

#include "engine/gui/GUIElement.h"
#include "ui/ScreenScale.h"

void BaseButton::awake() {
    ScreenScale::init();
    resetRect();
}

void BaseButton::resetRect() {
    const eng::GUIElement* element = gameObject().getComponent<eng::GUIElement>();
    const eng::Rect own = element ? element->getScreenRect() : eng::Rect{};
    // A margin of -5, -5, 10, 10 moves the corner out by 5 and so widens each side by 5.
    rect = {own.x + extraRect.x, own.y + extraRect.y, own.width + extraRect.width, own.height + extraRect.height};
}

bool BaseButton::inArea(glm::vec2 position) const { return rect.contains(position); }

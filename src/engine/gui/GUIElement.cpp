/*
 * Answers geometric questions about an element from its transform and the current screen:
 * getScreenRect hands the Screen size to the subclass's screenRect, and hitTest tests against that
 * result, so both follow window resizes.
 */
#include "engine/gui/GUIElement.h"

#include "engine/core/Transform.h"
#include "engine/gui/Screen.h"

namespace eng {

Rect GUIElement::getScreenRect() const {
    return screenRect({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

bool GUIElement::hitTest(glm::vec2 screenPoint) const { return getScreenRect().contains(screenPoint); }

float GUIElement::depth() const { return transform().position().z; }

glm::vec2 GUIElement::viewportPosition() const { return glm::vec2(transform().position()); }

glm::vec2 GUIElement::viewportScale() const { return glm::vec2(transform().lossyScale()); }

}  // namespace eng

// Base of the screen-space interface elements (GUITexture, GUIText). An element is placed by
// its object's world position: x and y in viewport units (0..1 across and up the screen), z the
// drawing depth (higher z is drawn on top). Its world scale, normally 0, adds that fraction of
// the screen size to a picture. Colours multiply what is drawn: white with alpha 1 is neutral.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/Rect.h"

namespace eng {

class GUIElement : public Component {
public:
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }

    // The element's rectangle in pixels from the bottom-left corner of the current screen
    // (`Screen::width()` × `Screen::height()`).
    Rect getScreenRect() const;
    // The same for a screen of the given size.
    virtual Rect screenRect(glm::vec2 screenSize) const = 0;

    // Whether a point in screen pixels lies strictly inside the screen rectangle (a point on
    // an edge is outside). Purely geometric: an inactive element still answers.
    bool hitTest(glm::vec2 screenPoint) const;

    float depth() const;

    // Appends what this element draws on a screen of the given size (nothing when it has
    // nothing to show).
    virtual void draw(GUIDrawList& out, glm::vec2 screenSize) = 0;

protected:
    GUIElement() = default;
    GUIElement(const GUIElement&) = default;

    glm::vec2 viewportPosition() const;
    glm::vec2 viewportScale() const;

private:
    glm::vec4 color_{1.f};
};

}  // namespace eng

// Base of the resizers that adapt an interface element from the 800 × 480 design screen to the
// real one, once, when the element is made (GUI_Scale, GUI_Scale_Middle, GUI_Scale_Same). A copy
// of a resized element keeps its size: the resizer acts once per element, not once per copy.
// On a text element the font size scales by the screen's height and the pixel offset by both.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace eng {
class GUIText;
class GUITexture;
}  // namespace eng

class GUIResizer : public eng::Component {
public:
    void awake() override;

    static void scaleText(eng::GUIText& text, glm::vec2 scale);

protected:
    GUIResizer() = default;
    GUIResizer(const GUIResizer&) = default;

    virtual void resize(eng::GUITexture& picture, glm::vec2 scale) = 0;
    virtual bool scalesText() const { return true; }

private:
    bool applied_ = false;
};

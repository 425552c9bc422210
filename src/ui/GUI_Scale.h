// Resizes the picture it sits on: the inset becomes (0, 0, w × scale.x, h × scale.y), each at
// least a pixel, so the picture grows from its position towards the right and up.
#pragma once
#include "ui/GUIResizer.h"

class GUI_Scale : public GUIResizer {
    RF_COMPONENT(GUI_Scale)
protected:
    void resize(eng::GUITexture& picture, glm::vec2 scale) override;
};

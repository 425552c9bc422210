// Resizes the picture it sits on and centres it on its position: the inset becomes
// (−w × scale.x / 2, −h × scale.y / 2, w × scale.x, h × scale.y).
#pragma once
#include "ui/GUIResizer.h"

class GUI_Scale_Middle : public GUIResizer {
    RF_COMPONENT(GUI_Scale_Middle)
protected:
    void resize(eng::GUITexture& picture, glm::vec2 scale) override;
};

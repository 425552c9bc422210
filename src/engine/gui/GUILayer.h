// The interface as the pass draws it: every enabled element on an active object of the live
// scenes, back to front by depth (equal depths keep scene order, active scene first).
// CPU only; the GL interface pass draws what it returns.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/gui/GUIDrawList.h"

namespace eng {

class GUIElement;

class GUILayer {
public:
    static std::vector<GUIElement*> elements();
    static GUIDrawList drawList(glm::vec2 screenSize);
};

}  // namespace eng

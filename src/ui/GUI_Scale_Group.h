// A panel and what is laid on it, kept in shape: the members' places are drawn towards the
// group's pivot so that their distances from it grow like their sizes (by the smaller factor of
// the screen scale), not like the screen's width and height. On a screen of another aspect than
// the design's a title stays on its panel and a label beside its icon; the pivot itself keeps its
// place on the screen. Members are the elements under the group with only unplaced groups
// between; each is placed once, when its resizer acts. A member the group names in `keep` (a
// back button in the screen's corner) stays where the screen puts it.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace eng {
class Transform;
}

class GUI_Scale_Group : public eng::Component {
    RF_COMPONENT(GUI_Scale_Group)
public:
    glm::vec2 pivot{0.5f, 0.5f};   ///< viewport position the members gather round
    std::vector<std::string> keep;  ///< names of members that keep their screen place

    // Moves `element` towards the pivot of the group it belongs to, if any.
    static void place(eng::Transform& element);
};

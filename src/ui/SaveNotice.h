// A notice near the top of the screen while the player's progress is not being saved (the save
// folder is read-only, full or locked, or another copy of the game owns it), so that a failed
// save is never silent. Every scene carries one; it follows the store from frame to frame and
// goes away once saving works again.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GUIText;
}

class SaveNotice : public eng::Component {
    RF_COMPONENT(SaveNotice)
public:
    static constexpr const char* HEADLINE = "Progress is not being saved: ";

    eng::Ref<eng::GUIText> line;     ///< the notice
    eng::Ref<eng::GUIText> shadow;   ///< the same text in black behind it, readable on any ground

    // What the player reads for a store problem: the fault without paths or advice.
    static std::string text(const std::string& problem);

    void awake() override;
    void update() override;

private:
    std::string shown_;
};

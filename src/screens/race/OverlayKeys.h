// The keys and controller buttons that answer the race's overlays (the tutorial's chooser and
// explanations, the help) on a desktop, read this frame.
#pragma once

class OverlayKeys {
public:
    static bool confirm();   ///< Enter (not Alt+Enter, the full-screen switch) or the controller's A
    static bool back();      ///< Escape (Back) or the controller's B
    static bool left();      ///< Left, A or the D-pad's left
    static bool right();     ///< Right, D or the D-pad's right
};

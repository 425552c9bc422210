// The key and controller prompts of the tutorial's hints and the help overlay: the objects named
// "keys" in an overlay's tree. A desktop build shows them beside the touch hints; a phone build,
// ridden by touch alone, takes them away when the overlay is set up.
#pragma once

namespace eng {
class GameObject;
}

class DesktopPrompts {
public:
    static constexpr const char* NAME = "keys";
#ifdef __ANDROID__
    static constexpr bool shown = false;
#else
    static constexpr bool shown = true;
#endif

    // Deactivates every prompt under `root` where prompts are not shown.
    static void apply(eng::GameObject& root);
};

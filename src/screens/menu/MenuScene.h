// The menu scene (scene 0): the host bridge's receiver, the sound player, the main menu's layout
// "GUI/Main/MainUI" (main page and exit dialog) and the loading screen, wired to each other.
// Registers the transition scene with it, since its loading screen is the menu's.
#pragma once

namespace eng {
class Scene;
}

class MenuScene {
public:
    static constexpr const char* LAYOUT = "GUI/Main/MainUI";

    static void registerScenes();
    static void build(eng::Scene& scene);
};

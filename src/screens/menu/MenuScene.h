// The menu scene (scene 0): the host bridge's receiver, the sound player, the main menu's layout
// "GUI/Main/MainUI" (main page and exit dialog), the loading screen, the level selection and the
// settings, wired to each other.
// Registers the transition scene with it, since its loading screen is the menu's.
#pragma once

namespace eng {
class Scene;
}

class MenuScene {
public:
    static constexpr const char* LAYOUT = "GUI/Main/MainUI";
    static constexpr const char* LEVEL_LAYOUT = "GUI/ChooseLevel/ChooseLevelUI";

    static void registerScenes();
    static void build(eng::Scene& scene);
};

// The race screen's layouts, in the template format (.layout.json): the control buttons and the
// heads-up display with every picture, text, clip and resizer ("GUI/Race/GamingUI"), and the two
// overlays over them, the tutorial ("GUI/Race/TeachUI") and the help ("GUI/Race/HelpUI"), and the
// pause, death and results screens ("GUI/Race/PauseUI", "GUI/Race/DieUI", "GUI/Race/ResultUI"). The
// race scene loads them once it has its hub.
#pragma once
#include <string>

class Controler;
namespace eng {
class GameObject;
}

class RaceLayout {
public:
    static constexpr const char* PATH = "GUI/Race/GamingUI";
    static constexpr const char* TEACH_PATH = "GUI/Race/TeachUI";
    static constexpr const char* HELP_PATH = "GUI/Race/HelpUI";
    static constexpr const char* PAUSE_PATH = "GUI/Race/PauseUI";
    static constexpr const char* DIE_PATH = "GUI/Race/DieUI";
    static constexpr const char* RESULT_PATH = "GUI/Race/ResultUI";

    // Makes the layouts in the hub's scene and wires their screens to the hub (and the hub to
    // them); returns the race screen. nullptr with `error` naming the file and the fault when
    // one cannot be read.
    static eng::GameObject* load(Controler& hub, std::string* error = nullptr);
};

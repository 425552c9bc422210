// The race screen's layout: the control buttons and the heads-up display with every picture,
// text, clip and resizer, read from the layout file "GUI/Race/GamingUI" (.layout.json, the
// template format). The race scene loads it once it has its hub.
#pragma once
#include <string>

class Controler;
namespace eng {
class GameObject;
}

class RaceLayout {
public:
    static constexpr const char* PATH = "GUI/Race/GamingUI";

    // Makes the layout in the hub's scene and wires its two screens to the hub (and the hub to
    // them). nullptr with `error` naming the file and the fault when it cannot be read.
    static eng::GameObject* load(Controler& hub, std::string* error = nullptr);
};

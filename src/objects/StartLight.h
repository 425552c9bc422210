// The start gantry's two-lamp signal. Declared here with the fields and operations the race
// flow drives; the lamps' looks come with the level objects.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Controler;

class StartLight : public eng::Component {
    RF_COMPONENT(StartLight)
public:
    eng::Ref<Controler> controler;
    eng::Ref<eng::GameObject> upObj;     ///< "shang"
    eng::Ref<eng::GameObject> downObj;   ///< "xia"

    void init() {}
    void lightUp(int /*index*/) {}   ///< count-down step: 3 at set-up, then 2, 1, 0
};

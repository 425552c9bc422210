// The level's start object: carries the start light that the countdown drives. The level
// builder hands it over; a reset destroys it with the rest of the built level.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Controler;

class CT_Start : public eng::Component {
    RF_COMPONENT(CT_Start)
public:
    eng::Ref<eng::GameObject> startTransform;   ///< set by the builder

    // The start object's last direct child becomes the start light ("xia" lower lamp,
    // "shang" upper lamp) and is handed to the countdown.
    void load(Controler& hub, eng::GameObject& start);
    void reset();
};

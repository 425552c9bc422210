// The death screen. Declared here with the operation the race reset calls; the screen itself
// comes with the in-race screens.
#pragma once
#include "engine/core/Component.h"

class DieClickUI : public eng::Component {
    RF_COMPONENT(DieClickUI)
public:
    void reset() {}
    void dieStartUI() {}
};

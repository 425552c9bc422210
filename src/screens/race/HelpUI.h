// The help overlay of the race. Declared here with the operation the race controls call; the
// overlay itself comes with the in-race screens.
#pragma once
#include "engine/core/Component.h"

class HelpUI : public eng::Component {
    RF_COMPONENT(HelpUI)
public:
    void startHelp() {}
};

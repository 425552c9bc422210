// The tutorial of the teaching level. Declared here with the operations the race flow calls;
// the tutorial itself comes with the in-race screens.
#pragma once
#include "engine/core/Component.h"

class TeachUI : public eng::Component {
    RF_COMPONENT(TeachUI)
public:
    void startTeach() {}
    void pointStart() {}
    void reset() {}
};

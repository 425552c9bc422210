// The results screen's display half. Declared here with the operations the race flow and the
// result call; the screen itself comes with the in-race screens.
#pragma once
#include "engine/core/Component.h"

class ResultDisplayUI : public eng::Component {
    RF_COMPONENT(ResultDisplayUI)
public:
    void createReulstAccoutList() {}
    void displayUI() {}
    void reset() {}
};

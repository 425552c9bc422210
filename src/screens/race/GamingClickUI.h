// The race's touch buttons. Declared here with the fields and operations the race flow calls;
// the buttons themselves come with the in-race screens.
#pragma once
#include "engine/core/Component.h"

class GamingClickUI : public eng::Component {
    RF_COMPONENT(GamingClickUI)
public:
    bool isTeach = false;   ///< the tutorial has taken the buttons over

    void over() {}
    void unDisplayButton() {}
    void pauseUnDisplayButton() {}
    void pauseDisplayButton() {}
    void reset() {}
};

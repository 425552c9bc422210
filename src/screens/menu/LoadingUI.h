// The loading screen. Declared here with the field and operation the race start uses; the
// screen itself comes with the menu screens.
#pragma once
#include "engine/core/Component.h"

class LoadingUI : public eng::Component {
    RF_COMPONENT(LoadingUI)
public:
    static constexpr int LEVEL = 0;
    static constexpr int GARAGE = 1;
    int desert = LEVEL;   ///< the page is left towards the garage (1) or the level list (0)

    void unDisplayLoading() {}
    void displyLoading(int /*index*/) {}
};

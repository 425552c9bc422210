// The pause screen. Declared here with the fields and operations the pause controller calls;
// the screen itself comes with the in-race screens.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PauseClickUI : public eng::Component {
    RF_COMPONENT(PauseClickUI)
public:
    eng::Ref<eng::GameObject> gray;      ///< dimming overlay
    eng::Ref<eng::GameObject> skipObj;   ///< the tutorial's skip question

    void displayUI(bool /*isToSetting*/) {}
    void unDisplayUI(bool /*isToSetting*/) {}
    void reset() {}
};

// The race heads-up display. Declared here with the operations the race flow calls; the
// display itself comes with the in-race screens.
#pragma once
#include "engine/core/Component.h"

class GamingDisplayUI : public eng::Component {
    RF_COMPONENT(GamingDisplayUI)
public:
    void initUIOnce() {}
    void initUI() {}
    void extraAddTime() {}
    void reachCheckPoint(int /*count*/, bool /*isCheckPoint*/) {}
    void pickUpCoin(int /*index*/, bool /*isPickUp*/) {}
    void over() {}
    void unDisplayUI() {}
    void diplayUI() {}
    void reset() {}
    void displayInAirTime(float /*seconds*/) {}
    void unDisplayInAirTime() {}
    void displsyRatateCount(int /*count*/, bool /*isForward*/) {}
    void shakeAppear() {}
    void shakeDisappear() {}
    void grayDisplay() {}
    void dieAddDisplay() {}
};

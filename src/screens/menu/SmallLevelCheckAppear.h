// Hides a tile of the level list while it lies wholly off screen (the pages beside the one
// shown), and shows it again as a swipe brings it in. Sits on the tile's hit area, which
// stays active, and acts only while the list is in use.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Rect.h"

class SmallLevelUnit;

class SmallLevelCheckAppear : public eng::Component {
    RF_COMPONENT(SmallLevelCheckAppear)
public:
    eng::Ref<SmallLevelUnit> unit;
    eng::Rect rect;
    bool isGetRect = false;

    void update() override;
};

/*
 * Compares the tile's horizontal span with the visible range 0 to 1 on each update and switches
 * its drawn part to match.
 */
#include "screens/menu/SmallLevelCheckAppear.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "screens/menu/SmallLevelUnit.h"

void SmallLevelCheckAppear::update() {
    if (!GameData::isListUse) return;
    SmallLevelUnit* tile = unit.get();
    eng::GameObject* drawn = tile ? tile->allObj.get() : nullptr;
    if (!drawn) return;
    if (!isGetRect) {
        if (const auto* element = gameObject().getComponent<eng::GUITexture>()) rect = element->getScreenRect();
        isGetRect = true;
    }
    const float x = transform().position().x;
    // With rect.width 192 on a screen 1920 wide, w is 0.1, so x = 1.04 still shows and 1.06 does
    // not.
    const float w = rect.width / static_cast<float>(eng::Screen::width());
    const bool onScreen = !(x - w / 2.f > 1.f || x + w / 2.f < 0.f);
    if (drawn->activeSelf() != onScreen) drawn->setActive(onScreen);
}

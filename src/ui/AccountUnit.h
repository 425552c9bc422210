// One row of the results list: its icon, the reason and the coin amount.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"

class AccountUnit : public eng::Component {
    RF_COMPONENT(AccountUnit)
public:
    eng::Ref<eng::GUITexture> sign;
    eng::Ref<eng::GUIText> text;
    eng::Ref<eng::GUIText> destribe;
};

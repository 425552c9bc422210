// A marker that scene content may carry on an interface element; it has no behaviour.
#pragma once
#include "engine/core/Component.h"

class GUI_Pos : public eng::Component {
    RF_COMPONENT(GUI_Pos)
};

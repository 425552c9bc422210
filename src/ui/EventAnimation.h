// The target of the "setFalse" event that disappearing clips carry at their last key: it hides
// the animated element and everything under it. No code calls it.
#pragma once
#include "engine/core/Component.h"

class EventAnimation : public eng::Component {
    RF_COMPONENT(EventAnimation)
    RF_OPERATIONS(EventAnimation, RF_OP(setFalse))
public:
    void setFalse();
};

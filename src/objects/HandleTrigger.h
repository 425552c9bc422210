// The teaching marker that opens the raise lesson.
#pragma once
#include "objects/TeachTrigger.h"

class HandleTrigger : public TeachTrigger {
    RF_COMPONENT(HandleTrigger)
public:
    const char* lesson() const override { return "handleStart"; }
};

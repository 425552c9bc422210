// The teaching marker that opens the brake lesson.
#pragma once
#include "objects/TeachTrigger.h"

class BrakeTrigger : public TeachTrigger {
    RF_COMPONENT(BrakeTrigger)
public:
    const char* lesson() const override { return "brakeStart"; }
};

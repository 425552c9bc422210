// The teaching marker that opens the nitro lesson.
#pragma once
#include "objects/TeachTrigger.h"

class NitroTrigger : public TeachTrigger {
    RF_COMPONENT(NitroTrigger)
public:
    const char* lesson() const override { return "NitroStart"; }
};

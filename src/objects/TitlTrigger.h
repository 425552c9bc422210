// The teaching marker that opens the lean lesson.
#pragma once
#include "objects/TeachTrigger.h"

class TitlTrigger : public TeachTrigger {
    RF_COMPONENT(TitlTrigger)
public:
    const char* lesson() const override { return "titlStart"; }
};

// A teaching marker's trigger. Declared here with the fields the checkpoints set when they
// create it; the lesson it starts comes with the level objects.
#pragma once
#include "core/BaseTrigger.h"
#include "engine/core/GameObject.h"

class HandleTrigger : public BaseTrigger {
    RF_COMPONENT(HandleTrigger)
public:
    eng::Ref<eng::GameObject> checkPointTransform;   ///< the teaching marker
};

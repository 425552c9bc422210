// A teaching marker's volume: the first physics step that finds the motorcycle inside it, once
// the rider has moved and while the ride is still on, opens its lesson of the tutorial. Fires
// once; the level's rebuild makes it anew.
#pragma once
#include "core/BaseTrigger.h"
#include "engine/core/GameObject.h"

class TeachTrigger : public BaseTrigger {
public:
    eng::Ref<eng::GameObject> checkPointTransform;   ///< the teaching marker

    void onTriggerStay(eng::Component& other) override;
    // Opens the lesson (by the tutorial's operation name) and disarms.
    void trigger() override;
    // The tutorial's operation that opens this trigger's lesson.
    virtual const char* lesson() const = 0;
};

// A checkpoint's two-lamp signal. Declared here with the fields and operations the checkpoints
// drive; the lamps' looks come with the level objects.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TrafficLght : public eng::Component {
    RF_COMPONENT(TrafficLght)
public:
    eng::Ref<eng::GameObject> upObj;     ///< "shang"
    eng::Ref<eng::GameObject> downObj;   ///< "xia"

    void init() {}
    void lightUp(int /*upOrDown*/, int /*lightColor*/) {}
};

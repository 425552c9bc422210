// One step of a Chain of award steps, started by the chain and asked every frame whether it is
// over; the next step starts a frame after.
#pragma once
#include "engine/core/Component.h"

class ChildNode : public eng::Component {
public:
    bool isStart = false;
    bool isEnd = false;

    // Starts the step (the component's own start() is the engine's, run once in its scene).
    virtual void startNode() = 0;
    virtual bool checkIsEnd() = 0;

protected:
    ChildNode() = default;
    ChildNode(const ChildNode&) = default;
};

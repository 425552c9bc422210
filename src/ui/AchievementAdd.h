// A chain step with nothing to show: it ends as soon as it is asked.
#pragma once
#include "ui/ChildNode.h"

class AchievementAdd : public ChildNode {
    RF_COMPONENT(AchievementAdd)
public:
    void startNode() override {}
    bool checkIsEnd() override { return true; }
};

// Runs award steps one after another (stars, coins, achievements on the results page): a step
// starts the frame after the previous one has ended, each with the star sound.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ChildNode;
class Controler;

class Chain : public eng::Component {
    RF_COMPONENT(Chain)
public:
    std::vector<eng::Ref<ChildNode>> chainList;   ///< filled by the owner before startChain()
    int32_t index = 0;
    int32_t all = 0;
    bool isStart = false;
    bool isEnd = false;
    eng::Ref<Controler> controler;   ///< for its sound player

    void startChain();
    void reset() { chainList.clear(); }
    void update() override;

private:
    void startStep();
};

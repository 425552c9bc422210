// A chain step that counts a coin text up to `getCount` in `frameComplete` frames ("coin:" and
// the amount).
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "ui/ChildNode.h"

class CoinAdd : public ChildNode {
    RF_COMPONENT(CoinAdd)
public:
    eng::Ref<eng::GUIText> coin;
    int32_t getCount = 0;
    int32_t frameComplete = 10;
    int32_t everyFrameAdd = 0;
    int32_t addCount = 0;

    void startNode() override;
    // The count runs on by itself; the chain does not wait for it.
    bool checkIsEnd() override { return true; }
    void update() override;
};

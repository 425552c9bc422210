#include "ui/CoinAdd.h"

#include <algorithm>
#include <string>

void CoinAdd::startNode() {
    isStart = true;
    // At least one coin a frame, so that small amounts still reach their total.
    everyFrameAdd = std::max<int32_t>(frameComplete > 0 ? getCount / frameComplete : getCount, 1);
}

void CoinAdd::update() {
    if (!isStart) return;
    addCount += everyFrameAdd;
    if (addCount > getCount) {
        addCount = getCount;
        isStart = false;
    }
    if (eng::GUIText* text = coin.get()) text->setText("coin:" + std::to_string(addCount));
}

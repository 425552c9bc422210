/*
 * Sorts the coin anchors by z, then gives the coins their anchor's index, the same index used by
 * the pick-up lists in GamingStorageData.
 */
#include "core/CT_Coin.h"

#include "core/CT_CheckPoint.h"
#include "core/Coin.h"
#include "core/GamingStorageData.h"

void CT_Coin::sortCoin() {
    CT_CheckPoint::sortByZ(coinList);
    setIndex();
}

// Coins under one anchor share its index. Only direct children with "gold" in their name and a
// Coin component are considered.
void CT_Coin::setIndex() {
    const std::vector<bool>& taken = GamingStorageData::checkPointPickUpCoin;
    for (size_t i = 0; i < coinList.size(); ++i) {
        eng::GameObject* anchor = coinList[i].get();
        if (!anchor) continue;
        for (eng::Transform* child : anchor->transform().children()) {
            if (child->gameObject().name().find("gold") == std::string::npos) continue;
            Coin* coin = child->gameObject().getComponent<Coin>();
            if (!coin) continue;
            coin->index = static_cast<int>(i);
            if (coin->checkIsPickUp(taken)) coin->pickUpCoin();
        }
    }
    // A filled snapshot stays as it is; an empty one gets one false entry per anchor.
    if (!taken.empty()) return;
    GamingStorageData::checkPointPickUpCoin.assign(coinList.size(), false);
    GamingStorageData::pickUpCoin.assign(coinList.size(), false);
}

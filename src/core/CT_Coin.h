// The level's coins: numbered by their place along the track (z). A restart takes again at
// once the coins the snapshot had taken; a fresh start begins with none taken.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CT_Coin : public eng::Component {
    RF_COMPONENT(CT_Coin)
public:
    std::vector<eng::Ref<eng::GameObject>> coinList;   ///< coin anchors, sorted by z once the builder is done

    void reset() { coinList.clear(); }
    void sortCoin();
    void setIndex();
};

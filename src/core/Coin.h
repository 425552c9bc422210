// One coin of the level (on the root of a coin instance). Spins while the motorcycle is near,
// is touched by the motorcycle or the rider's body, and is taken after that physics step: hidden,
// its pick-up effect shown, the HUD told.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Controler;

class Coin : public eng::Component {
    RF_COMPONENT(Coin)
public:
    static constexpr float SPIN_RANGE = 30.f;     ///< along z from the motorcycle body
    static constexpr float SPIN_STEP = 10.f;      ///< degrees per physics step
    static constexpr const char* SPIN_CLIP = "CoinModelAnimation";

    eng::Ref<Controler> controler;
    eng::Ref<eng::GameObject> gold;       ///< the visible coin
    eng::Ref<eng::GameObject> particle;   ///< pick-up effect, inactive until picked
    int index = 0;                        ///< place in the level's coin list
    bool isReach = false;                 ///< touched
    bool isDie = false;                   ///< taken and hidden
    float startTime = 0.f;                ///< game time of the touch
    glm::vec3 nowPostion{0.f};
    glm::vec3 nowScale{1.f};

    void pickUpCoin();
    bool checkIsPickUp(const std::vector<bool>& list) const;

    void lateFixedUpdate() override;
    void onTriggerEnter(eng::Component& other) override;
};

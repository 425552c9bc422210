// The chase camera's nitro jitter: while shaking, its object's local position hops between
// random points within `bounds` of where the shake began, one hop every 1/60 to 1/30 s.
#pragma once
#include <random>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class FlameShake : public eng::Component {
    RF_COMPONENT(FlameShake)
public:
    glm::vec3 oldPosition{0.f};    ///< local position when the shake began
    glm::vec3 nowPosition{0.f}, goalPosition{0.f};   ///< ends of the current hop
    float allTimeMin = 1.f / 60.f, allTimeMax = 1.f / 30.f;
    float allTime = 0.f;           ///< length of the current hop, s
    float startTime = 0.f;
    float bounds = 0.05f;
    int count = 0;                 ///< quadrant of the y-z plane of the current hop
    bool isShake = false;
    bool isRandom = false;         ///< a new hop is drawn next frame

    void startShake();
    void reset();
    void update() override;

private:
    std::mt19937 rng_{0xF1A3Eu};
};

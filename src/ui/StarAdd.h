// A chain step that awards a star: the star and its light appear by their clips with a burst of
// particles, and the light keeps turning. display() shows a star earned before, at once.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/ChildNode.h"

namespace eng {
class ParticleSystem;
}

class StarAdd : public ChildNode {
    RF_COMPONENT(StarAdd)
public:
    static constexpr const char* STAR_APPEAR = "starAppear";
    static constexpr const char* STAR_LIGHT_APPEAR = "starLightAppear";

    eng::Ref<eng::GameObject> star;        ///< with an animation player
    eng::Ref<eng::GameObject> starLight;   ///< with an animation player
    float random = 0.f;                    ///< turn rate of the light, degrees per second
    eng::Ref<eng::ParticleSystem> starParticle;

    void startNode() override;
    bool checkIsEnd() override { return isEnd; }
    void update() override;
    void display();
    void reset();

private:
    void pickTurnRate();
};

// A lift: the motorcycle arriving on it (front wheel past the lift's place) plays its clip
// once: up, down, or out and back along z ("liftVer") or y ("liftUpRight") with a pause.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Animation;
}
class Controler;

class Lift : public eng::Component {
    RF_COMPONENT(Lift)
public:
    static constexpr const char* CLIPS[4] = {"liftUp", "liftDown", "liftVer", "liftUpRight"};
    static constexpr float REACH = 10.f;   ///< the run ends when the motorcycle is farther along z

    eng::Ref<eng::Transform> frontWheel;
    eng::Ref<Controler> controler;
    eng::Ref<eng::Animation> liftAnimation;
    int dir = 0;
    float time = 4.f;
    float length = 10.f;
    bool isStart = false;

    void createLiftTrigger(Controler* hub, int dir, const std::string& recordName);
    void liftStart();
    void onCollisionEnter(const eng::Collision& c) override;
    void onCollisionStay(const eng::Collision& c) override;
    void lateFixedUpdate() override;

private:
    void endRun();
};

// A drum on a hinge across the track: spins (a torque about x each physics step) while the
// motorcycle is within `dis` of it along z, and rests kinematic otherwise.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Rigidbody;
}
class Motor;
class Controler;

class RotateBucket : public eng::Component {
    RF_COMPONENT(RotateBucket)
    RF_OPERATIONS(RotateBucket, RF_OP(setRotate))
public:
    static constexpr float TORQUE_FACTOR = -9.f;

    eng::Ref<eng::Rigidbody> rigid, rigidBodyDingdian;
    float speed = 0.f;
    bool isRotate = false;
    float dir = 0.f;
    eng::Ref<Motor> myMotor;
    eng::Ref<Controler> controler;   ///< for its sounds
    int index = 0;
    float dis = 25.f;   ///< activation distance, drawn in [20, 30] at start
    bool isAudio = false;
    bool isMu = false;   ///< wooden

    void start() override;
    void buildBucket(const std::string& recordName, Motor* motor, int index);
    void setRotate() { isRotate = true; }
    void onCollisionEnter(const eng::Collision& c) override;
    void fixedUpdate() override;
};

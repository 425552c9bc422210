// A plate on a hinge about x: a tipping plate (index 0) stays put until something hits it and
// then turns as pushed; a swinging plate (index 1) rocks between ±limitAngular by itself while
// the rider comes near.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Rigidbody;
}
class Biker;

class JointMoveObj : public eng::Component {
    RF_COMPONENT(JointMoveObj)
    RF_OPERATIONS(JointMoveObj, RF_OP(canCheckDir))
public:
    static constexpr float SWING_RANGE = 40.f;   ///< ahead of the rider along z
    static constexpr float REVERSE_PAUSE = 0.5f;

    bool isContact = false;
    float mass = 10.f;
    float anthorMass = 5.f;      ///< the pivot's mass
    float limitAngular = -1.f;   ///< degrees, -1: no limit
    eng::Ref<eng::Rigidbody> rigidBodyBanzi;      ///< the plate
    eng::Ref<eng::Rigidbody> rigidBodyDingdian;   ///< the pivot
    int index = 0;
    float rotateAngle = 0.f;
    bool checkDir = true;
    int dir = 1;
    eng::Ref<Biker> myBiker;

    void createJoint(const std::string& recordName, int index);
    void canCheckDir() { checkDir = true; }
    // This step's swing for the plate at angle `a` (degrees in [0, 360)).
    void swingStep(float a);

    void onCollisionEnter(const eng::Collision& c) override;
    void lateFixedUpdate() override;
};

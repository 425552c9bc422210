// A plank bridge: numbered planks ("1".."n" on one side, "-1".."-n" on the other, "0" or a
// made "middle" between them) that become a chain of joints while the motorcycle is near and
// rest kinematic otherwise. The outermost plank of each side is the anchor.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Rigidbody;
}
class Motor;

class Brige : public eng::Component {
    RF_COMPONENT(Brige)
public:
    static constexpr float CONNECT_RANGE = 28.2f;   ///< along z from the motorcycle body
    static constexpr float LIMIT_SPRING = 100.f;

    std::vector<eng::Ref<eng::Rigidbody>> leftBrigeRigidbody, rightBrigeRigidbody;   ///< [0]: the middle plank
    eng::Ref<eng::Rigidbody> middleBrigeRigidbody;
    eng::Ref<Motor> myMotor;
    int length = 10;
    bool isConnect = false;

    void buildBrige(Motor* motor, const std::string& recordName);
    // A hinge about x from a's object to b: locked (limit 0), limited to ±limit with a soft
    // limit, or free (100 and above).
    void buildConnect(eng::Rigidbody& a, eng::Rigidbody& b, float limit);
    void lateFixedUpdate() override;

private:
    void connect();
    void setKinematic(bool kinematic, int upTo);
};

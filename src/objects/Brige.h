// A plank bridge: its numbered planks hang as kinematic pieces until the motorcycle comes within
// reach, then join into a chain from the two outermost planks (the anchors) to a middle plank:
// the left half and the middle rigid, the right half on free hinges. Far behind the motorcycle
// the planks are held kinematic again; coming back near joins them anew.
//
// Planks are the bridge's pieces named "1" … "n" (left) and "-1" … "-n" (right), n = length / 2,
// numbered from the middle out; an odd bridge has a middle plank "0", an even one an empty
// "middle" between planks 1 and -1. A joint sits at the origin of the outer plank of each pair.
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
    static constexpr float CONNECT_RANGE = 18.2f + 10.f;   ///< along z from the motorcycle body
    static constexpr float HINGE_LIMIT_SPRING = 100.f;

    // Entry 0 of both is the middle plank, entry k the k-th plank out on that side.
    std::vector<eng::Ref<eng::Rigidbody>> leftBrigeRigidbody, rightBrigeRigidbody;
    eng::Ref<eng::Rigidbody> middleBrigeRigidbody;
    eng::Ref<Motor> myMotor;
    int length = 10;   ///< whole planks
    bool isConnect = false;

    void buildBrige(Motor* motorcycle, const std::string& recordName);
    // A joint on a's object to b turning about x only: rigid for limit 0, within ±limit degrees
    // (softly) below 100, free from 100 on.
    static void buildConnect(eng::Rigidbody& a, eng::Rigidbody& b, float limit);
    // Mass of right plank k of a bridge of `length` planks.
    static float rightPlankMass(int length, int k);

    void update() override;

private:
    void connect();
    void holdPlanks();
    eng::Rigidbody& plankBody(eng::GameObject& piece, float mass) const;
};

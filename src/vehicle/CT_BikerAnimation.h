// The rider's computed pose: hands and feet pinned to the motorcycle, the hips placed where the
// motorcycle's two spring-mounted rider masses have swung (within their bounds) and blended
// towards a target while the rider leans, brakes or raises, the head turned towards a look-at
// point, legs and arms bent to reach the pinned feet and hands; at a crash the loose body is
// thrown off with the motorcycle's momentum.
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "vehicle/LimbReach.h"

class Biker;
class Motor;

class CT_BikerAnimation : public eng::Component {
    RF_COMPONENT(CT_BikerAnimation)
public:
    static constexpr float BLEND_RATE = 3.f;          ///< blend factor per second of physics time
    static constexpr float LEAN_BLEND = 0.8f;
    static constexpr float BRAKE_BLEND = 0.4f;
    static constexpr float RAISE_DOWN_BLEND = 3.f;
    static constexpr float RAISE_UP_BLEND = 2.f;
    static constexpr float BRAKE_MIN_SPEED = 5.f;
    static constexpr float BRAKE_MAX_SPEED = 12.f;
    static constexpr float BRAKE_REPEAT = 1.f;        ///< s between brake poses
    static constexpr float BRAKE_DONE = 0.94f;        ///< share of the lunge that ends it
    static constexpr float THROW_SPEED = 2.5f;        ///< rider speed per motorcycle speed at a crash
    static constexpr float THROW_SPIN = 4.f;
    static constexpr float SPINE_LEAN_LIMIT = 30.f;    ///< degrees the back bends to keep the grips in reach
    static constexpr float SPINE_REACH_SHARE = 0.97f;  ///< of an arm's length: elbows never lock straight

    eng::Ref<eng::Transform> leftFoot, rightFoot, leftHand, rightHand, hips, head;
    eng::Ref<Biker> myBiker;
    eng::Ref<eng::Transform> leftFootPosition, rightFootPosition, leftHandPosition, rightHandPosition;
    eng::Ref<eng::Transform> motorBodyPosition, headLookAtPosition, hipsYPosition, hipsZPosition;
    eng::Ref<eng::Transform> hipsYCloneUp, hipsYCloneDown, hipsZCloneFront, hipsZCloneBack, hipsOrg;
    eng::Ref<eng::Transform> pitchUp, pitchDown;
    eng::Ref<Motor> myMotor;
    float y = 0.f, z = 0.f;
    glm::vec3 nowHipsDiff{0.f};
    glm::vec3 nowHipsPosition{0.f};
    bool isPitchUp = false, isPitchDown = false, isBrake = false, isRaise = false;
    bool isStartMove = false;
    float titl = 1.f;
    float vel = BRAKE_MIN_SPEED;
    float brakeTime = -BRAKE_REPEAT;
    float damp = 0.f;
    float raiseStartTime = 0.f;
    float raiseDownTime = 0.2f;
    int count = 0;

    void startPitchUp(float strength);
    void startPitchDown(float strength);
    void endPitchUp() { isPitchUp = false; }
    void endPitchDown() { isPitchDown = false; }
    void brake();
    void startAcc() { isBrake = false; }
    void raise();
    void gravityOver();
    void over();
    void startMove() { isStartMove = true; }
    void reset();
    // Takes legs and arms from `myBiker` in its rest pose.
    void bindLimbs();

    void lateFixedUpdate() override;
    void fixedUpdate() override;

    void getXY();
    void updatePose();
    void updateHead();

private:
    std::array<LimbReach, 4> limbs_;   ///< left leg, right leg, left arm, right arm
    glm::quat spineRest_{1.f, 0.f, 0.f, 0.f};   ///< the spine's rest turn on the hips

    void leanSpine();

    bool ready() const;
    bool anyPose() const { return isPitchUp || isPitchDown || isBrake || isRaise; }
    void blendFromCurrent();
};

// The rider: a jointed body (rag doll) that sits on the motorcycle while its pose is computed,
// and comes loose at a crash. Finds its bones, marks those whose impact is fatal, and keeps the
// loose body from flying apart. The race always uses the subclass BaseBiker.
#pragma once
#include <array>

#include "engine/core/Component.h"

class CT_Biker;

class Biker : public eng::Component {
    RF_OPERATIONS(Biker, RF_OP(bikerPhysicsSetNo))
public:
    static constexpr float LOOSE_MASS_SCALE = 1000.f;
    static constexpr float LIMB_STRAY = 0.8f;       ///< a loose limb farther than this from the root is pulled back
    static constexpr int LIMB_PULL_FRAMES = 5;      ///< every this many physics steps
    static constexpr float FREEZE_DELAY = 8.f;      ///< s after the goal until the body freezes
    static constexpr const char* BIKER_MATERIAL = "Scene/Physics/biker";

    eng::Ref<eng::GameObject> biker;   ///< the instantiated model
    eng::Ref<CT_Biker> ct_biker;

    eng::Ref<eng::Transform> root;
    eng::Ref<eng::Transform> leftHips, rightHips, leftKnee, rightKnee, leftFoot, rightFoot, leftArm, rightArm,
        leftElbow, rightElbow, leftHand, rightHand, middleSpine, head, headCopy;
    eng::Ref<eng::Transform> leftHipsTransform, rightHipsTransform, leftKneeTransform, rightKneeTransform,
        leftFootTransform, rightFootTransform, leftArmTransform, rightArmTransform, leftElbowTransform,
        rightElbowTransform, leftHandTransform, rightHandTransform, middleSpineTransform, headTransform;

    bool isOver = false;
    int overStartFrame = 0;
    bool isStart = false;

    // Loads "Biker/biker<index>" under the parent; false (reported on stderr) when it is missing.
    bool loadBiker(eng::GameObject& parent, CT_Biker& controller);
    void findTransform();
    void addMessageToBiker();
    void startMove();
    void physicsOver();
    void stop();
    void bikerPhysicsSetNo();

    void lateFixedUpdate() override;

protected:
    // The twelve limbs pulled back to their copies, bone and copy.
    std::array<std::pair<eng::Transform*, eng::Transform*>, 12> limbs() const;
    void keepTogether();
};

// A block that hangs until the motorcycle comes: released by its trigger ahead of it, by a
// touch of the motorcycle, or knocked loose by another falling block. A "staying" block
// holds a touch for stayTime before it drops.
#pragma once
#include <string>

#include "engine/core/Component.h"

class MoveObjTrigger;

class MoveObj : public eng::Component {
    RF_COMPONENT(MoveObj)
public:
    static constexpr const char* FIRE_EFFECT = "Scene/Particle/Fire";

    float mass = 65.f;
    float min = -100.f, max = 100.f;   ///< trigger height range
    float distance = -10.f;            ///< trigger offset along z
    float speed = 1.f;                 ///< upward kick at release
    bool isStay = false;
    float stayTime = 0.5f;
    float startTime = 0.f;
    eng::Ref<MoveObjTrigger> moveObjTrigger;

    // Without a trigger: released only by touch.
    void createMoveTrigger(const std::string& recordName);
    // With a trigger ahead (index 0 also burns).
    void createMoveTrigger(const eng::GameObject& triggerTemplate, const std::string& recordName, int index);
    void createFireBucket();
    // Gravity on, kinematic off.
    void release();

    void onCollisionEnter(const eng::Collision& c) override;
    void onCollisionStay(const eng::Collision& c) override;

private:
    void rigidBodyInit(const std::string& recordName);
    bool touchedBy(const eng::Collision& c) const;
};

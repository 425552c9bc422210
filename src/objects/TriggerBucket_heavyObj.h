// The seesaw's weight: released once the plate has been touched (and, when the plate lies
// before it, once the motorcycle is well onto the plate); its impact on the plate pushes the
// motorcycle off the plate's end.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eng {
class Rigidbody;
}
class Controler;
class JointMoveObj;
class Motor;

class TriggerBucket_heavyObj : public eng::Component {
    RF_COMPONENT(TriggerBucket_heavyObj)
    RF_OPERATIONS(TriggerBucket_heavyObj, RF_OP(setHeavyObj))
public:
    static constexpr float RELEASE_SPEED = -3.f;
    static constexpr float HEAVY_TIME = 2.f;   ///< s the motorcycle's velocity guard stays off

    eng::Ref<eng::Rigidbody> heavyObjRigidbody;
    eng::Ref<JointMoveObj> jointRotatePlate;
    eng::Ref<Motor> myMotor;
    eng::Ref<Controler> controler;
    bool isTrigger = false;
    float maxForce = 2700.f;
    float diff = 10.f;   ///< force lost per metre between plate and motorcycle

    void createHeavyObj(float mass, Controler& hub, const std::string& recordName);
    // The launch along the launching wheel's contact normal.
    void addForce(const glm::vec3& normal);
    void setHeavyObj();

    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;

private:
    float plateHalfLength() const;
    bool plateBeforeWeight() const;
};

// On each wheel: its contact with the ground (flags, normal, point, the touched object), the
// braking switches, and the recovery of a wheel stuck in level geometry.
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

class Motor;

class Wheel : public eng::Component {
    RF_COMPONENT(Wheel)
    RF_OPERATIONS(Wheel, RF_OP(clearTruckAddCount))
public:
    static constexpr const char* GROUND_NAME = "dimian";
    static constexpr const char* ICE_NAME = "bingmian";   ///< ground whose own material the wheel takes
    static constexpr float STUCK_SPEED = 8.f;      ///< a wheel this fast ...
    static constexpr float STUCK_MOVE = 0.03f;     ///< ... that moves less than this per step is stuck
    static constexpr int STUCK_STEPS = 3;          ///< stuck steps tolerated before the wheel is put back
    static constexpr int STUCK_RELAPSES = 3;       ///< stuck spells within the window that put it back too
    static constexpr float STUCK_WINDOW = 4.f;     ///< seconds until the spells are forgotten
    static constexpr float BRAKE_DRAG_BASE = 5.f;
    static constexpr float BRAKE_DRAG_SCALE = 30.f;
    static constexpr float FREE_DRAG = 0.05f;
    static constexpr float FRICTION_ON_MIN = 7.f;  ///< back-wheel grip on objects named "…min…"
    static constexpr float FRICTION_NORMAL = 10.f;

    eng::Ref<Motor> myMotor;
    eng::Ref<eng::Rigidbody> wheelRigidbody;
    eng::Ref<eng::SphereCollider> sphereCollider;
    std::shared_ptr<eng::PhysicMaterial> frontWheelNormalPhyMaterial;
    std::shared_ptr<eng::PhysicMaterial> backWheelNormalPhyMaterial;
    std::shared_ptr<eng::PhysicMaterial> iceMaterial;   ///< the ice under the wheel, empty off the ice
    bool isContact = false;
    bool oldIsContact = false;
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec3 point{0.f};
    bool isOnGround = false;
    int collisionCount = 0;
    bool isBack = false;
    std::string dropMaterial;
    int isTruckCount = 0;
    int isTruckAddCount = 0;
    glm::vec3 oldPosition{0.f};

    void freezeRotation();
    void lockFreezeRotation();
    void unAllowRotatioin();
    void allowRotation();
    void inNormal();
    void clearTruckAddCount() { isTruckAddCount = 0; }

    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onCollisionStay(const eng::Collision& c) override;
    void onCollisionExit(const eng::Collision& c) override;

private:
    void putBack();
    void storeContact(const eng::Collision& c);
    void touchSurface(const eng::Collision& c);
};

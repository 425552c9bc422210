// A race scene with the real camera rig following a motorcycle body and a rider root that the
// test moves by hand, stepped by the real frame loop.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "camera/FollowMotor.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "vehicle/BaseBiker.h"
#include "vehicle/BaseMotor.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Wheel.h"

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(RF_ASSET_DIR);
        eng::registerRenderComponents();
        eng::registerAnimComponents();
        eng::registerAudioComponents();
        eng::Time::resetForTests();
        GameData::isOver = GameData::isFail = GameData::isInSea = false;
        auto& scenes = eng::SceneManager::instance();
        scenes.resetForTests();
        scenes.registerScene(1, "race", [](eng::Scene&) {});
        scenes.loadSceneNow(1);
        eng::Scene& scene = scenes.active();

        // The ride's controllers sit on an inactive holder: the camera only reads them.
        eng::GameObject& ride = scene.createObject("ride");
        ride.setActive(false);
        hub = &ride.addComponent<Controler>();
        auto& controls = ride.addComponent<CT_Motor>();
        motor = &ride.addComponent<BaseMotor>();
        front = &scene.createObject("frontWheel", &ride.transform()).addComponent<Wheel>();
        back = &scene.createObject("backWheel", &ride.transform()).addComponent<Wheel>();
        motor->frontWheel = front;
        motor->backWheel = back;
        front->isContact = back->isContact = true;
        body = &scene.createObject("motorBody").addComponent<eng::Rigidbody>();
        body->setUseGravity(false);
        motor->motorRigidbody = body;
        controls.myMotor = motor;
        auto& rider = ride.addComponent<CT_Biker>();
        biker = &ride.addComponent<BaseBiker>();
        root = &scene.createObject("Bip02").transform();
        biker->root = root;
        rider.myBiker = biker;
        hub->ct_motor = &controls;
        hub->ct_biker = &rider;

        std::string error;
        follow = FollowMotor::createRig(scene, *hub, &error);
        ASSERT_NE(follow, nullptr) << error;
        cam = follow->gameObject().getComponent<eng::Camera>();
    }
    void TearDown() override {
        eng::SceneManager::instance().resetForTests();
        GameData::isOver = GameData::isFail = GameData::isInSea = false;
    }

    // Frames of `dt` for `seconds`, the body moving at `vz` along the track meanwhile.
    void run(float seconds, float dt = 1.f / 60.f, float vz = 0.f) {
        for (long i = 0, n = std::lround(seconds / dt); i < n; ++i) {
            glm::vec3 p = body->transform().position();
            body->transform().setPosition(p + glm::vec3(0.f, 0.f, vz * dt));
            body->setVelocity({0.f, 0.f, vz});
            app.frame(dt);
        }
    }
    // The yaw of the rig around the target, degrees (0: straight out along +x).
    float yaw() const {
        const glm::vec3 eye = follow->transform().position();
        const glm::vec3 at = follow->target->position();
        return glm::degrees(std::atan2(-(eye.z - follow->targetLerpZ), eye.x - at.x));
    }
    // Where the camera looks, relative to the target, projected to the look-at distance.
    glm::vec3 lookOffset() const {
        const glm::vec3 eye = follow->transform().position();
        const glm::vec3 at = follow->target->position() + follow->lookAtDiff;
        const glm::vec3 seen = eye + follow->transform().forward() * glm::length(at - eye);
        return seen - follow->target->position();
    }

    eng::Application app;
    Controler* hub = nullptr;
    BaseMotor* motor = nullptr;
    Wheel *front = nullptr, *back = nullptr;
    eng::Rigidbody* body = nullptr;
    BaseBiker* biker = nullptr;
    eng::Transform* root = nullptr;
    FollowMotor* follow = nullptr;
    eng::Camera* cam = nullptr;
};

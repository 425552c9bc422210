// A race scene (or the menu scene) with the sound player on the silent device, a motorcycle
// body the engine sound follows and the real clips from the asset root.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "audio/Audio.h"
#include "core/ApplicationLevel.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentDevice.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "level/AudioUnload.h"
#include "progress/FileData.h"
#include "vehicle/BaseMotor.h"
#include "vehicle/CT_Motor.h"

class SoundFixture : public ::testing::Test {
protected:
    using Name = Audio::STATE_AUDIO_NAME;
    static constexpr float kTopSpeed = 20.f;

    void SetUp() override {
        eng::Resources::setRoot(RF_ASSET_DIR);
        eng::AudioDevice::setCurrent(&device);
        eng::PhysicsWorld::setCurrent(&world);
        eng::Time::resetForTests();
        eng::Screen::setSize(800, 480);
        FileData::sounds = 1;
        FileData::music = 1;
        GameData::isSmallScreen = false;
        GameData::isFail = false;
    }
    void TearDown() override {
        eng::SceneManager::instance().resetForTests();
        eng::PhysicsWorld::setCurrent(nullptr);
        eng::AudioDevice::setCurrent(nullptr);
    }

    // Loads scene `index` with a sound player (and, in the race scene, a motorcycle).
    Audio& open(int index) {
        auto& scenes = eng::SceneManager::instance();
        scenes.resetForTests();
        scenes.registerScene(index, "scene", [](eng::Scene&) {});
        scenes.loadSceneNow(index);
        hub = &eng::GameObject::create("Controler").addComponent<Controler>();
        if (index == ApplicationLevel::PLAY_GAME) {
            auto& controls = eng::GameObject::create("CT_Motor").addComponent<CT_Motor>();
            eng::GameObject& bike = eng::GameObject::create("motor");
            motor = &bike.addComponent<BaseMotor>();
            motor->maxVelocity = kTopSpeed;
            body = &eng::GameObject::create("motorBody").addComponent<eng::Rigidbody>();
            body->setUseGravity(false);
            motor->motorRigidbody = body;
            controls.myMotor = motor;
            hub->ct_motor = &controls;
        }
        audio = &eng::GameObject::create("Audio").addComponent<Audio>();
        audio->controler = hub;
        return *audio;
    }

    eng::AudioSource& channel(const Audio::Channel& c) { return *Audio::source(c); }
    // Runs `seconds` of frames of `dt` (game and real time).
    void frames(float seconds, float dt = 0.02f) {
        for (long i = 0, n = std::lround(seconds / dt); i < n; ++i) {
            eng::Time::deltaTime = dt;
            eng::Time::time += dt;
            eng::Time::realtimeSinceStartup += dt;
            audio->update();
        }
    }
    // Real time passing without frames (the silent device follows it).
    void wait(float seconds) { eng::Time::realtimeSinceStartup += seconds; }
    void speed(float vy, float vz) { body->setVelocity({0.f, vy, vz}); }

    eng::SilentDevice device;
    eng::PhysicsWorld world;
    Controler* hub = nullptr;
    Audio* audio = nullptr;
    BaseMotor* motor = nullptr;
    eng::Rigidbody* body = nullptr;
};

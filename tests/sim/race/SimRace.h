// A headless race through the real race scene: the engine runtime without a window, the race
// scene as the game assembles it, on a test track (or a real level), one physics step a frame.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestTrack.h"
#include "core/ApplicationLevel.h"
#include "core/CT_Coin.h"
#include "core/CT_Game.h"
#include "core/CT_GetReady.h"
#include "core/CT_Pause.h"
#include "core/Coin.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "progress/FileData.h"
#include "replay/RaceRunner.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/RideRandom.h"

struct SimRace : ::testing::Test {
    std::unique_ptr<eng::Application> app;
    std::unique_ptr<eng::Runtime> runtime;

    void SetUp() override {
        eng::SceneManager::instance().resetForTests();
        eng::Time::resetForTests();
        eng::Layers::resetForTests();
        eng::Resources::setRoot(RF_ASSET_DIR);
        GameData::bigMapIndex = 0;
        GameData::smallMapIndex = 0;
        GameData::isTeach = false;
        GameData::isStart = false;
        GameData::isRestartScene = 0;
        eng::PlayerPrefs::current().deleteAll();   // a fresh save: no stars, motorcycle 0
        FileData::init();
        GamingStorageData::reset();
        RideRandom::setRaceSeed(1);
        app = std::make_unique<eng::Application>();
        eng::Options o;
        o.headless = true;
        std::string error;
        runtime = eng::Runtime::start(*app, o, &error);
        ASSERT_TRUE(runtime) << error;
        app->setFixedFrameRate(RaceRunner::FRAME_RATE);
    }
    void TearDown() override {
        // Scenes first: their components unregister from the runtime's services.
        eng::SceneManager::instance().resetForTests();
        runtime.reset();
        app.reset();
        eng::Resources::releaseUnused();
    }

    // Registers the race scene on the track and loads it through the transition scene.
    void startRace(std::shared_ptr<TestTrack> track) {
        RaceScene::registerScenes(std::move(track));
        ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
        for (int i = 0; i < 3 && !hub(); ++i) frame();
        ASSERT_NE(hub(), nullptr);
    }

    Controler* hub() const {
        auto& scenes = eng::SceneManager::instance();
        if (scenes.activeIndex() != ApplicationLevel::PLAY_GAME) return nullptr;
        return Controler::inScene(scenes.active());
    }
    CT_Motor& controls() const { return *hub()->ct_motor; }
    Motor& motor() const { return *controls().myMotor; }
    eng::Rigidbody& body() const { return *motor().motorRigidbody; }

    void frame() { app->frame(1.f / RaceRunner::FRAME_RATE); }
    void runFor(float seconds) {
        int n = static_cast<int>(seconds * RaceRunner::FRAME_RATE + 0.5f);
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `done` holds or `seconds` pass; true when it held.
    template <class F> bool runUntil(F done, float seconds) {
        int n = static_cast<int>(seconds * RaceRunner::FRAME_RATE + 0.5f);
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void runUntilReady() { ASSERT_TRUE(runUntil([&] { return hub()->ct_game->isGetReady; }, 6.f)); }
    // The in-scene restart the loading screen runs.
    void restartInScene(int mode) {
        GameData::isRestartScene = mode;
        hub()->ct_game->reset();
        hub()->ct_game->init();
        eng::Resources::releaseUnused();
    }
};

// A race scene without the motorcycle: the hub and the flow controllers over a stand-in track
// (start, goal, checkpoints and coins at given z), stepped by the real main loop. Contacts are
// handed to the triggers by the test, from a stand-in collider on the "motor" or "biker" layer.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ApplicationLevel.h"
#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_Game.h"
#include "core/CT_GetReady.h"
#include "core/CT_Mission.h"
#include "core/CT_Pause.h"
#include "core/CT_Result.h"
#include "core/CT_Start.h"
#include "core/Coin.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/Layer.h"
#include "core/RaceComponents.h"
#include "core/RaceScene.h"
#include "core/TrackBuilder.h"
#include "engine/app/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "progress/FileData.h"
#include "screens/race/GamingClickUI.h"
#include "engine/gui/GUITexture.h"
#include "screens/race/PauseClickUI.h"

// What the physics hands a trigger: a collider component on a layered object.
class StandInCollider : public eng::Component {
    RF_COMPONENT(StandInCollider)
};

// The input backend of the tests: keys and host notices go in at the start of the next frame.
class ScriptedInput : public eng::System {
public:
    bool escape = false, focusLost = false, background = false;
    // Each flag works for one frame. Escape goes down in the frame after a test sets it and is
    // released in the following one, because the flag is cleared here and the next call passes
    // false.
    void beginFrame() override {
        eng::Input::setKey(eng::Key::Escape, escape);
        escape = false;
        if (focusLost) eng::Input::raiseFocusLost();
        if (background) eng::Input::raisePause();
        focusLost = background = false;
    }
};

// Builds the least the controllers need and hands it to the hub as it goes. Everything but the
// trigger template hangs under one root, so a reset removes the track by destroying a single
// object.
class StandInTrack : public TrackBuilder {
public:
    // Positions along z, to be filled in before startRace, as they are read when the track is
    // built. A later change takes effect at the next build.
    std::vector<float> checkPoints, coins;
    float goalZ = 100.f;
    // How often each was called, for tests that check whether a restart rebuilds the track.
    int builds = 0, resets = 0;
    eng::Ref<eng::GameObject> root, triggerTemplate;

    void build(Controler& hub) override {
        ++builds;
        eng::Scene& s = eng::activeScene();
        // Made once and kept outside the track's root, so it outlives a reset and serves the next
        // build too.
        if (!triggerTemplate) triggerTemplate = &s.createObject("triggerTemplate");
        eng::GameObject& r = s.createObject("track");
        root = &r;
        eng::GameObject& start = s.createObject("start", &r.transform());
        eng::GameObject& light = s.createObject("startLight", &start.transform());
        // The light and its two children are in place before the hub's start controller is told to
        // load them.
        s.createObject("xia", &light.transform());
        s.createObject("shang", &light.transform());
        hub.ct_start->startTransform = &start;
        hub.ct_start->load(hub, start);
        eng::GameObject& end = s.createObject("end", &r.transform());
        end.transform().setPosition({0.f, 0.f, goalZ});
        hub.ct_end->endTransform = &end;
        hub.ct_end->loadLanuch();
        hub.ct_end->createTrigger(*triggerTemplate);
        for (float z : checkPoints) {
            eng::GameObject& marker = s.createObject("sign", &r.transform());
            marker.transform().setPosition({0.f, 0.f, z});
            hub.ct_checkPoint->checkPointList.emplace_back(&marker);
            eng::GameObject& display = s.createObject("directive", &marker.transform());
            hub.ct_checkPoint->createTrigger(display, *triggerTemplate, marker, glm::vec3(0.f), -100.f, 100.f);
        }
        // Sorted once all are in, so tests may list the positions in any order; an index then
        // counts in the sorted order, not in the order given.
        hub.ct_checkPoint->sortCheckPoint();
        for (float z : coins) {
            // The list holds this outer object, while the Coin component sits on its first child.
            // The helper `coin` relies on that shape.
            eng::GameObject& anchor = s.createObject("coin", &r.transform());
            anchor.transform().setPosition({0.f, 1.f, z});
            eng::GameObject& g = s.createObject("gold", &anchor.transform());
            auto& coin = g.addComponent<Coin>();
            coin.controler = &hub;
            coin.gold = &s.createObject("goldModel", &g.transform());
            eng::GameObject& fx = s.createObject("pickUp", &g.transform());
            fx.setActive(false);
            coin.particle = &fx;
            hub.ct_coin->coinList.emplace_back(&anchor);
        }
        hub.ct_coin->sortCoin();
    }
    void reset(Controler&) override {
        ++resets;
        // The reference gives null when there is no track, so a reset without one, or a second in
        // a row, destroys nothing.
        if (auto* r = root.get()) eng::destroy(*r);
        root.reset();
    }
};

// A test sets up `track`, calls startRace, then moves time on with the frame helpers. The raw
// pointers to scene parts are null until startRace has built the scene, and the scene owns what
// they point to.
struct RaceFixture : ::testing::Test {
    std::unique_ptr<eng::Application> app;
    // Shared with CT_Game, so the test keeps its own hold on the track and can read its counters.
    std::shared_ptr<StandInTrack> track = std::make_shared<StandInTrack>();
    Controler* hub = nullptr;
    CT_Game* game = nullptr;
    StandInCollider* motorPart = nullptr;
    StandInCollider* riderPart = nullptr;
    ScriptedInput* input = nullptr;

    void SetUp() override {
        // Scenes, time, layers and game data are global and outlive a test, so each one starts by
        // clearing what the last may have left.
        eng::SceneManager::instance().resetForTests();
        eng::Time::resetForTests();
        eng::Layers::resetForTests();
        eng::Input::beginFrame();
        // Must follow the reset of the layers and come before the scene is built, which looks up
        // the motor and biker layers by name.
        RaceScene::installLayers();
        eng::registerRenderComponents();   // the start light's glows, the finish area's models
        registerRaceComponents();
        eng::Resources::setRoot(RF_ASSET_DIR);
        GamingStorageData::reset();
        GameData::bigMapIndex = 0;
        GameData::smallMapIndex = 0;
        GameData::isTeach = false;
        GameData::isStart = false;
        GameData::isRestartScene = 0;
        app = std::make_unique<eng::Application>();
        auto in = std::make_unique<ScriptedInput>();
        // The pointer is taken before the move; the application owns the system from then on, so
        // `input` is valid until TearDown.
        input = in.get();
        app->addSystem(std::move(in));
    }
    void TearDown() override {
        // The scenes go first, while the application their objects ran under still exists.
        eng::SceneManager::instance().resetForTests();
        eng::Time::resetForTests();
        app.reset();
    }

    // Puts the race scene together and runs its first frame (the race initialises).
    void startRace() {
        // The scene manager calls back into this fixture to build the scene, so the fixture must
        // be alive whenever the scene is loaded.
        eng::SceneManager::instance().registerScene(ApplicationLevel::PLAY_GAME, "race",
                                                    [this](eng::Scene& s) { build(s); });
        eng::SceneManager::instance().loadSceneNow(ApplicationLevel::PLAY_GAME);
        frame();
    }

    // Makes a named object with one component, stores it in the hub's reference and returns it, so
    // the caller can wire its remaining fields in the same line.
    template <class T> static T& add(eng::Scene& s, eng::Ref<T>& ref, const char* name) {
        T& c = s.createObject(name).addComponent<T>();
        ref = &c;
        return c;
    }

    // Only creates and connects. All references are set before the first frame runs, so no
    // controller starts with a half-wired hub.
    void build(eng::Scene& s) {
        hub = &s.createObject("Controler").addComponent<Controler>();
        add(s, hub->ct_getReady, "CT_GetReady").controler = hub;
        add(s, hub->ct_start, "CT_Start");
        add(s, hub->ct_end, "CT_End").controler = hub;
        add(s, hub->ct_checkPoint, "CT_CheckPoint").controler = hub;
        add(s, hub->ct_coin, "CT_Coin");
        add(s, hub->ct_pause, "CT_Pause").controler = hub;
        CT_Mission& mission = add(s, hub->ct_mission, "CT_Mission");
        CT_Result& result = add(s, hub->ct_result, "CT_Result");
        result.controler = hub;
        result.ctMission = &mission;
        add(s, hub->gamingClickUI, "GamingClickUI");
        PauseClickUI& pauseScreen = add(s, hub->pauseDisplayUI, "PauseClickUI");
        pauseScreen.gray = &s.createObject("gray").addComponent<eng::GUITexture>();
        eng::GameObject& skip = s.createObject("skip");
        skip.setActive(false);
        pauseScreen.skipObj = &skip;
        game = &add(s, hub->ct_game, "CT_Game");
        game->controler = hub;
        game->track = track;
        eng::GameObject& m = s.createObject("motorBox");
        m.setLayer(eng::Layers::nameToLayer(Layer::MOTOR));
        motorPart = &m.addComponent<StandInCollider>();
        eng::GameObject& r = s.createObject("Bip02 Spine");
        r.setLayer(eng::Layers::nameToLayer(Layer::BIKER));
        riderPart = &r.addComponent<StandInCollider>();
    }

    void frame(float dt = eng::Time::kFixedDelta) { app->frame(dt); }
    // Two frames: the key goes down in the first and up in the second, so a later press counts as
    // a new one.
    void pressEscape() {
        input->escape = true;
        frame();
        frame();
    }
    void runFor(float seconds) {
        // The small margin absorbs rounding in the running sum. With a step of 0.02, for example,
        // 0.1 seconds is five frames even if the sum of five steps falls just short of 0.1. A part
        // of a step counts as a whole frame.
        for (float t = 0.f; t < seconds - 1e-4f; t += eng::Time::kFixedDelta) frame();
    }
    // Runs until the countdown has handed over (the controls are live).
    void runUntilReady() {
        // The limit of 1000 frames turns a countdown that does not finish into a failed test
        // instead of an endless loop.
        for (int i = 0; i < 1000 && !game->isGetReady; ++i) frame();
        ASSERT_TRUE(game->isGetReady);
    }
    // The rider moves for the first time, as the controls report it.
    void riderMoves() {
        GameData::isStart = true;
        game->playerStart();
        GamingStorageData::isStartPlay = false;
    }
    // The in-scene restart the loading screen runs.
    void restartInScene(int mode) {
        // The mode is set first, so both reset and init run with it in place.
        GameData::isRestartScene = mode;
        game->reset();
        game->init();
        // Comes last, when the new track already holds its resources, so those it shares with the
        // old one are not dropped and loaded again.
        eng::Resources::releaseUnused();
    }
    // `at` throws on an index out of range; a negative one becomes a huge number in the cast and
    // is caught the same way.
    eng::GameObject* checkPoint(int index) { return hub->ct_checkPoint->checkPointList.at(static_cast<size_t>(index)).get(); }
    Coin* coin(int index) {
        eng::GameObject* anchor = hub->ct_coin->coinList.at(static_cast<size_t>(index)).get();
        return anchor->transform().child(0)->gameObject().getComponent<Coin>();
    }
};

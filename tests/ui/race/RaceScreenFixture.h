// The race screen and its overlays (the real layout files, with their pictures and clips) over a race hub whose
// flow controllers are present but inert: the race is "ready" when the test says so, and the
// rider controls are the real CT_Motor without a motorcycle, so its flags show what the screen
// asked for. Frames run through the real main loop; touches and keys go in between frames.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../ScriptedInput.h"
#include "core/CT_Game.h"
#include "core/CT_Pause.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/GuiComponents.h"
#include "engine/gui/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/HelpUI.h"
#include "screens/race/RaceLayout.h"
#include "screens/race/TeachUI.h"
#include "ui/ClickButton.h"
#include "ui/GUI_Scale_Same.h"
#include "ui/ScreenScale.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor_Biker.h"

struct RaceScreenFixture : ::testing::Test {
    std::unique_ptr<eng::Application> app;
    ScriptedInput* input = nullptr;
    Controler* hub = nullptr;
    CT_Game* game = nullptr;
    CT_Pause* pauser = nullptr;
    CT_Motor* motor = nullptr;
    TeachUI* teach = nullptr;
    HelpUI* help = nullptr;
    GamingClickUI* controls = nullptr;
    GamingDisplayUI* display = nullptr;

    virtual void prepare() {}   ///< before the layout is made (screen size, control mode)

    void SetUp() override {
        eng::SceneManager::instance().resetForTests();
        eng::Time::resetForTests();
        eng::Input::resetAll();
        eng::Screen::setSize(800, 480);
        ScreenScale::resetForTests();
        eng::Resources::setRoot(RF_ASSET_DIR);
        eng::registerGuiComponents();
        eng::registerAnimComponents();
        GamingStorageData::reset();
        GameData::isTeach = GameData::isFail = GameData::isOver = false;
        GameData::isGravity = false;
        GameData::bigMapIndex = GameData::smallMapIndex = 0;
        prepare();

        app = std::make_unique<eng::Application>();
        auto scripted = std::make_unique<ScriptedInput>();
        input = scripted.get();
        app->addSystem(std::move(scripted));

        eng::Scene& s = eng::activeScene();
        hub = &s.createObject("Controler").addComponent<Controler>();
        game = &s.createObject("CT_Game").addComponent<CT_Game>();
        game->setEnabled(false);   // the flow is the test's: no race initialisation
        game->controler = hub;
        hub->ct_game = game;
        pauser = &s.createObject("CT_Pause").addComponent<CT_Pause>();
        pauser->controler = hub;
        hub->ct_pause = pauser;
        auto& link = s.createObject("Motor_Biker").addComponent<Motor_Biker>();
        link.setEnabled(false);
        link.controler = hub;
        motor = &s.createObject("CT_Motor").addComponent<CT_Motor>();
        // No motorcycle to drive: only the control flags move, at the step that takes the command.
        motor->motorBiker = &link;
        hub->ct_motor = motor;

        std::string error;
        ASSERT_TRUE(RaceLayout::load(*hub, &error)) << error;
        controls = hub->gamingClickUI.get();
        display = hub->gamingDisplayUI.get();
        teach = hub->teachUI.get();
        help = hub->helpUI.get();
        frame();   // the screens start
    }

    void TearDown() override {
        eng::Time::timeScale = 1.f;
        eng::SceneManager::instance().resetForTests();
        eng::Input::resetAll();
        ScreenScale::resetForTests();
        GamingStorageData::reset();
        GameData::isTeach = GameData::isFail = GameData::isOver = GameData::isGravity = false;
    }

    void frame(float dt = 1.f / 60.f) { app->frame(dt); }
    void frames(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) frame();
    }
    // Puts an input change into the next frame and runs it, then the physics step that takes
    // the controls it wrote (none while paused).
    void frameWith(std::function<void()> change) {
        input->next.push_back(std::move(change));
        frame();
        const double stepped = eng::Time::fixedTime;
        for (int i = 0; i < 3 && eng::Time::fixedTime == stepped && eng::Time::timeScale > 0.f; ++i) frame();
    }
    // The race ready, and a step after the frame that read the controls.
    void ready() {
        game->isGetReady = true;
        frame();
        frame();
    }

    ClickButton* button(int sign) const {
        for (ClickButton* b : {controls->accButton.get(), controls->brakeButton.get(), controls->pitchUpButton.get(),
                               controls->pitchDownButton.get(), controls->raiseButton.get(), controls->resetButton.get(),
                               controls->flamePushButton.get(), controls->helpButton.get(), controls->skipButton.get()})
            if (b && b->sign == sign) return b;
        return nullptr;
    }
    // The middle of a button's picture on screen.
    static glm::vec2 centre(const ClickButton& b) {
        const eng::Rect r = b.gameObject().getComponent<eng::GUITexture>()->getScreenRect();
        return {r.x + r.width / 2.f, r.y + r.height / 2.f};
    }
    void press(glm::vec2 at, int finger = 0) { frameWith([=] { eng::Input::touchBegan(finger, at); }); }
    void lift(glm::vec2 at, int finger = 0) { frameWith([=] { eng::Input::touchEnded(finger, at); }); }
    void tapAt(glm::vec2 at) {
        press(at);
        lift(at);
    }
    static bool shown(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }
    static const eng::Texture* pictureOf(const ClickButton* b) {
        return b->gameObject().getComponent<eng::GUITexture>()->texture().get();
    }
};

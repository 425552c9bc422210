// The menu scene as the game starts it, headless, with the race scene on a test track behind
// it, and input written by the test between frames (touches on elements, keys, the pad).
#pragma once
#include <memory>

#include "../ScriptedInput.h"
#include "SimRace.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "engine/host/RecordingHost.h"
#include "engine/input/Input.h"
#include "host/Platform.h"
#include "screens/menu/BoundsUI.h"
#include "screens/menu/ChooseLevelDisplay.h"
#include "screens/menu/ChooseLevelList.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/ExitUI.h"
#include "screens/menu/GarageClickUI.h"
#include "screens/menu/GarageDisplayUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/menu/MainUI.h"
#include "screens/menu/MenuScene.h"
#include "screens/race/ResultClickUI.h"
#include "screens/race/ResultDisplayUI.h"
#include "ui/ClickButton.h"
#include "ui/FocusNavigator.h"
#include "ui/ScreenScale.h"

struct MenuFixture : SimRace {
    ScriptedInput* input = nullptr;
    std::shared_ptr<TestTrack> track;

    void SetUp() override {
        SimRace::SetUp();
        eng::Input::resetAll();
        ScreenScale::resetForTests();
        FocusNavigator::resetForTests();
        Platform::resetForTests();
        eng::Screen::setSize(800, 480);
        GameData::isToLevel = GameData::isToGarage = GameData::isToLimit = false;
        GameData::isAllScreen = false;
        GameData::isFirstLoading = false;
        BoundsUI::isGetReward = false;   // each test is a new run of the game: its bonus not yet taken
        auto scripted = std::make_unique<ScriptedInput>();
        input = scripted.get();
        app->addSystem(std::move(scripted));
        track = TestTrack::flat(60.f);
        track->checkPoints = {30.f};
        RaceScene::registerScenes(track);
        MenuScene::registerScenes();
    }
    void TearDown() override {
        SimRace::TearDown();
        eng::Input::resetAll();
        eng::Time::timeScale = 1.f;
        ScreenScale::resetForTests();
        FocusNavigator::resetForTests();
        Platform::resetForTests();
    }

    template <class T> static T* inActive() {
        auto& scenes = eng::SceneManager::instance();
        for (eng::GameObject* go : scenes.active().objects())
            if (go)
                if (T* t = go->getComponent<T>()) return t;
        return nullptr;
    }
    static int scene() { return eng::SceneManager::instance().activeIndex(); }
    MainUI* menu() const { return scene() == ApplicationLevel::CHOOSE_LEVEL ? inActive<MainUI>() : nullptr; }
    LoadingUI* loading() const { return inActive<LoadingUI>(); }
    ChooseLevelDisplay* levels() const { return menu() ? menu()->chooseLevelDisplay.get() : nullptr; }
    ChooseLevelList* levelList() const { return levels() ? levels()->chooseLevelList.get() : nullptr; }

    // The program's start: the menu scene, then the launch wait, until the buttons respond.
    void openMenu() {
        eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
        waitForMainPage();
    }
    // The menu scene through its launch wait, whatever it then opens.
    void openMenuWithoutWaiting() {
        eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
        ASSERT_TRUE(runUntil([&] { return menu() && menu()->isCanCount; }, 1.f));
    }
    // The main page's career button, then the level list until it takes input.
    void openLevels() {
        tap(*menu()->careerButton);
        ASSERT_TRUE(runUntil([&] { return levels()->isDisplay; }, 1.f));
    }
    // A tile of the shown page, tapped, until the level's start page takes input.
    void openStartPage(int small) {
        tap(*levelList()->clickButton[static_cast<size_t>(levelList()->bigLevelIndex)][static_cast<size_t>(small)]);
        ASSERT_TRUE(runUntil([&] { return loading()->isDisplay; }, 1.f));
    }
    void waitForMainPage() {
        ASSERT_TRUE(runUntil([&] { return menu() && menu()->count >= MainUI::COUNT_TO_TOUCH; }, 3.f));
        ASSERT_EQ(menu()->state, MainUI::STATE::main);
    }

    // Into the race of the selected level on the test track and full throttle to the goal.
    void rideToTheGoal() {
        ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
        ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
        ASSERT_TRUE(hub()->resultDisplayUI && hub()->resultClickUI);
        runUntilReady();
        controls().command.acc = true;
        ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f));
    }

    void next(std::function<void()> change) {
        input->next.push_back(std::move(change));
        frame();
    }
    // The middle of a button's hit area (which stays put while its panel slides in).
    static glm::vec2 centre(const eng::Component& element) {
        const ClickButton* b = element.gameObject().getComponent<ClickButton>();
        const eng::Rect r = b ? b->rect : element.gameObject().getComponent<eng::GUITexture>()->getScreenRect();
        return {r.x + r.width / 2.f, r.y + r.height / 2.f};
    }
    // A finger down and up on the element, one frame each.
    void tap(const eng::Component& element) {
        const glm::vec2 at = centre(element);
        next([=] { eng::Input::touchBegan(0, at); });
        next([=] { eng::Input::touchEnded(0, at); });
    }
    void key(eng::Key k) {
        next([=] { eng::Input::setKey(k, true); });
        next([=] { eng::Input::setKey(k, false); });
    }
    void pad(eng::PadButton b) {
        next([=] {
            eng::Input::setPadConnected(true);
            eng::Input::setPadButton(b, true);
        });
        next([=] { eng::Input::setPadButton(b, false); });
    }
    // Puts `host` round the game: its activity known, no launch wait left.
    static void attachHost(eng::RecordingHost& host) {
        const eng::HostRef player = host.defineClass(Platform::HOST_PLAYER_CLASS);
        host.setStaticField(player, Platform::CURRENT_ACTIVITY_FIELD, host.defineObject());
        host.setResult("internalGetLeftTime", Platform::FAKE_LOADING_TIME * 1000.f);
        eng::HostBridge::setCurrent(&host);
    }
    static bool shown(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }
};

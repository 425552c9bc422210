// A scene with an 800 × 480 screen whose frames are stepped by hand, with touches put in
// between frames, and a screen that records what its buttons report.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "engine/input/Input.h"
#include "ui/BaseButton.h"
#include "ui/BaseUILogic.h"
#include "ui/ScreenScale.h"

// Logs "touch", "tap", "leave:<state seen>" and "drag" in order; accepts presses while `accept`.
class RecordingScreen : public BaseUILogic {
    RF_COMPONENT(RecordingScreen)
public:
    bool accept = true;
    std::vector<std::string> log;

    void findTransform() override {}
    bool commonTouchButton(BaseButton&) override {
        log.push_back("touch");
        return accept;
    }
    void commonLeaveButton(BaseButton& b) override {
        log.push_back("leave:" + std::to_string(static_cast<int>(b.newState)));
    }
    void commonTapButton(BaseButton&) override { log.push_back("tap"); }
    void commonDragButton(BaseButton&) override { log.push_back("drag"); }

    std::string joined() const {
        std::string s;
        for (const std::string& e : log) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

struct UiTestScene : ::testing::Test {
    eng::Scene scene{"ui"};
    RecordingScreen* screen = nullptr;

    void SetUp() override {
        eng::Screen::setSize(800, 480);
        ScreenScale::resetForTests();
        eng::Time::resetForTests();
        eng::Input::resetAll();
        GameData::isFail = GameData::isOver = false;
        screen = &scene.createObject("screen").addComponent<RecordingScreen>();
    }
    void TearDown() override {
        eng::Input::resetAll();
        GameData::isFail = GameData::isOver = false;
        ScreenScale::resetForTests();
    }

    // A picture whose screen rectangle is `inset` (position at the origin, no scale).
    eng::GameObject& picture(const std::string& name, eng::Rect inset) {
        eng::GameObject& go = scene.createObject(name);
        go.transform().setLocalScale(glm::vec3(0.f));
        go.addComponent<eng::GUITexture>().setPixelInset(inset);
        return go;
    }
    template <class B> B& button(eng::Rect inset) {
        auto& b = picture("button", inset).template addComponent<B>();
        screen->commonClickButtonDelegateSet(b);
        return b;
    }

    // One frame: last frame's ended touches go, `input` adds this frame's, then the scene runs.
    template <class F> void frame(F&& input, float dt = 1.f / 60.f) {
        eng::Input::beginFrame();
        input();
        eng::Time::time += dt;
        eng::Time::deltaTime = dt;
        scene.runUpdate();
        scene.runLateUpdate();
        scene.endOfFrame();
    }
    void frame() {
        frame([] {});
    }
};

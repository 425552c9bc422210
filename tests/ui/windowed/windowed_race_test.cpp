// A race played in a window from the countdown to the goal, once with a game controller and
// once with the keyboard: a virtual controller attached through SDL (as a plugged-in pad is)
// and key events queued to SDL reach the race through the same event pump, input state and
// race buttons as real ones. Each frame they are set to what the built-in rider wants (right
// trigger or Up to ride, the left stick or Left/Right to lean, A or Space to raise), a frame
// late like a player's thumb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "WindowedGame.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "level/LightingHooks.h"
#include "replay/AutoRider.h"
#include "replay/RaceRunner.h"
#include "vehicle/CT_Motor.h"

namespace {

// A player's hands on one device.
class Player {
public:
    virtual ~Player() = default;
    virtual bool attach() = 0;
    virtual void set(const RideControls& c) = 0;
};

class VirtualPad : public Player {
public:
    bool attach() override {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&d);
        if (index < 0) return false;
        stick_ = SDL_JoystickOpen(index);
        return stick_ != nullptr;
    }
    ~VirtualPad() override {
        if (stick_) SDL_JoystickClose(stick_);
        SDL_JoystickDetachVirtual(0);
    }
    void set(const RideControls& c) override {
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.acc ? SDL_JOYSTICK_AXIS_MAX : 0);
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, c.brake ? SDL_JOYSTICK_AXIS_MAX : 0);
        const Sint16 lean = c.pitchUp ? SDL_JOYSTICK_AXIS_MIN : c.pitchDown ? SDL_JOYSTICK_AXIS_MAX : 0;
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, lean);
        SDL_JoystickSetVirtualButton(stick_, SDL_CONTROLLER_BUTTON_A, c.raise ? 1 : 0);
    }

private:
    SDL_Joystick* stick_ = nullptr;
};

class Keyboard : public Player {
public:
    bool attach() override { return true; }
    void set(const RideControls& c) override {
        key(SDL_SCANCODE_UP, c.acc, held_.acc);
        key(SDL_SCANCODE_DOWN, c.brake, held_.brake);
        key(SDL_SCANCODE_LEFT, c.pitchUp, held_.pitchUp);
        key(SDL_SCANCODE_RIGHT, c.pitchDown, held_.pitchDown);
        key(SDL_SCANCODE_SPACE, c.raise, held_.raise);
    }

private:
    static void key(SDL_Scancode code, bool want, bool& held) {
        if (want == held) return;
        SDL_Event e{};
        e.type = want ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = want ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
        held = want;
    }
    RideControls held_;
};

class WindowedRace : public testing::TestWithParam<const char*> {};

TEST_P(WindowedRace, IsRiddenToTheGoal) {
    const bool withPad = std::string(GetParam()) == "controller";
    eng::Application app;
    // The smallest phone screen the layout tests cover: the controls are what is tested here,
    // and every frame of the race is drawn.
    auto runtime = startWindowedGame(app, false, {480, 320});
    ASSERT_TRUE(runtime);
    std::string error;
    std::unique_ptr<Player> player;
    if (withPad) player = std::make_unique<VirtualPad>();
    else player = std::make_unique<Keyboard>();
    ASSERT_TRUE(player->attach()) << SDL_GetError();

    RaceScene::registerScenes();
    RaceRunner runner;
    RaceRunner::Config c;
    c.bigMap = 0;
    c.smallMap = 1;
    c.autoplay = false;   // nobody but the player rides
    c.maxTime = 120.f;
    c.gameVersion = "test";
    ASSERT_TRUE(runner.start(app, c, error)) << error;

    AutoRider rider;
    int padFrames = 0, throttleFrames = 0;
    app.afterFrame.push_back([&] {
        Controler* hub = Controler::inScene(eng::SceneManager::instance().active());
        if (!hub) return;
        player->set(rider.decide(*hub));
        if (eng::Input::gamepad().connected) ++padFrames;
        if (hub->ct_motor && hub->ct_motor->isAccrate) ++throttleFrames;
    });
    app.run();

    ASSERT_TRUE(runner.error().empty()) << runner.error();
    const RaceReport r = runner.report();
    EXPECT_TRUE(r.finished) << r.toJson();
    EXPECT_EQ(r.crashes, 0) << r.toJson();
    if (withPad) EXPECT_GT(padFrames, 1000);   // the pad was there all race long
    else EXPECT_EQ(padFrames, 0);
    EXPECT_GT(throttleFrames, 50 * 15);        // and held the throttle
    eng::SceneManager::instance().resetForTests();
}

INSTANTIATE_TEST_SUITE_P(ControllerAndKeyboard, WindowedRace, testing::Values("controller", "keyboard"));

}  // namespace

// The teaching level ridden through the real race scene, its screen and its tutorial as a new
// player would, by touches on the on-screen buttons or by keys: at each lesson the race stands
// still and waits, a wrong control does nothing, the lesson's control ends it; the two
// explanations are closed; between lessons the built-in rider's choices are pressed on whatever
// controls the tutorial shows.
#pragma once
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "../ScriptedInput.h"
#include "SimRace.h"
#include "core/UiSign.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "engine/input/Input.h"
#include "level/LightingHooks.h"
#include "replay/AutoRider.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/TeachUI.h"
#include "ui/ClickButton.h"
#include "ui/ScreenScale.h"

namespace tutorial_ride {

using eng::Input;
using eng::Key;
using STATE = TeachUI::STATE;

// These signs also serve as indexes into the wants array in rideThrough and into Hands::held, so
// their values must run from 0 in this order: throttle, brake, pitch up, pitch down.
inline constexpr int kDriving[] = {UiSign::PLAY_GAME_UI_ACC, UiSign::PLAY_GAME_UI_BRAKE, UiSign::PLAY_GAME_UI_PITCHUP,
                            UiSign::PLAY_GAME_UI_PITCHDOWN};

// Fixture for the teaching level. It prepares the app and the game's static settings but loads no
// level; rideThrough or the test does that. The helpers translate a UiSign number into the button
// on screen or the motorcycle's state, so Hands and rideThrough can work with numbers alone.
struct TutorialRide : SimRace {
    // Borrowed from the app, which owns the system after SetUp.
    ScriptedInput* input = nullptr;
    // Asked between lessons which controls to hold; during a lesson the table in lessonOf decides
    // instead.
    AutoRider rider;

    // Drawn in a window (offscreen without a display) of this size instead of headless.
    virtual bool windowed() const { return false; }
    // Also used without a window, as the logical screen size from which touch points are computed.
    virtual glm::ivec2 windowSize() const { return {800, 480}; }

    void SetUp() override {
        SimRace::SetUp();
        // The base SetUp has already made an app and a runtime, which are replaced here. Scenes go
        // first, then the runtime, and only then the app, because a runtime is started on a
        // reference to its app.
        if (windowed()) {
            // The last argument 0 keeps a video driver that the environment has already chosen.
            if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
            eng::SceneManager::instance().resetForTests();
            runtime.reset();
            app = std::make_unique<eng::Application>();
            eng::Options o;
            o.width = windowSize().x;
            o.height = windowSize().y;
            o.screenshotFile = "unused";   // no vsync: frames as fast as they are drawn
            std::string error;
            runtime = eng::Runtime::start(*app, o, &error);
            ASSERT_TRUE(runtime) << error;
            // With a fixed rate, frames stand for game time however long each one takes to draw.
            app->setFixedFrameRate(RaceRunner::FRAME_RATE);
            installLightingHooks();
        }
        Input::resetAll();
        ScreenScale::resetForTests();
        eng::Screen::setSize(windowSize().x, windowSize().y);
        auto scripted = std::make_unique<ScriptedInput>();
        input = scripted.get();
        app->addSystem(std::move(scripted));
        // Set before any level is loaded, since the scene is built for these values. A test that
        // wants an ordinary race changes them before its own LoadLevel, as the help test does.
        GameData::bigMapIndex = 0;
        GameData::smallMapIndex = GameData::TEACH_SMALL_MAP;
        GameData::isTeach = true;
    }
    void TearDown() override {
        SimRace::TearDown();
        Input::resetAll();
        // Lessons hold the race at time scale 0, and isTeach is static too; either would leak into
        // the next test.
        eng::Time::timeScale = 1.f;
        ScreenScale::resetForTests();
        GameData::isTeach = false;
    }

    // Valid only once the level is loaded and the hub exists, like controls() below.
    TeachUI& teach() const { return *hub()->teachUI; }
    GamingClickUI& controls() const { return *hub()->gamingClickUI; }
    // Queues the change and runs exactly one frame, so every press or release also moves the ride
    // on by a frame. A control may then be no further than the motorcycle's command, which is why
    // flag() looks there too.
    void with(std::function<void()> change) {
        input->next.push_back(std::move(change));
        frame();
    }
    // The element's own object must carry a GUITexture; its screen rectangle is what gets touched.
    static glm::vec2 centre(const eng::Component& element) {
        const eng::Rect r = element.gameObject().getComponent<eng::GUITexture>()->getScreenRect();
        return {r.x + r.width / 2.f, r.y + r.height / 2.f};
    }
    // The sign must be one of the eight cases below, as there is no fallback button.
    ClickButton& button(int sign) const {
        GamingClickUI& c = controls();
        ClickButton* b = nullptr;
        switch (sign) {
            case UiSign::PLAY_GAME_UI_ACC: b = c.accButton.get(); break;
            case UiSign::PLAY_GAME_UI_BRAKE: b = c.brakeButton.get(); break;
            case UiSign::PLAY_GAME_UI_PITCHUP: b = c.pitchUpButton.get(); break;
            case UiSign::PLAY_GAME_UI_PITCHDOWN: b = c.pitchDownButton.get(); break;
            case UiSign::PLAY_GAME_UI_RAISE: b = c.raiseButton.get(); break;
            case UiSign::PLAY_GAME_UI_FLAME_PUSH: b = c.flamePushButton.get(); break;
            case UiSign::PLAY_GAME_UI_RESET: b = c.resetButton.get(); break;
            case UiSign::PLAY_GAME_UI_HELP: b = c.helpButton.get(); break;
        }
        return *b;
    }
    // The control is held: by the motorcycle's controls, or in the command for the next step.
    bool flag(int sign) const {
        const CT_Motor& m = *hub()->ct_motor;
        switch (sign) {
            case UiSign::PLAY_GAME_UI_ACC: return m.isAccrate || m.command.acc;
            case UiSign::PLAY_GAME_UI_BRAKE: return m.isDeAccrate || m.command.brake;
            case UiSign::PLAY_GAME_UI_PITCHUP: return m.isPitchUp || m.command.pitchUp;
            case UiSign::PLAY_GAME_UI_PITCHDOWN: return m.isPitchDown || m.command.pitchDown;
            // Raise and nitro are one-shot taps without a held state, so they read as not held.
            default: return false;
        }
    }
};

// A player's hands: the driving controls held or let go, one-shot taps, and the tutorial's own
// buttons.
class Hands {
public:
    explicit Hands(TutorialRide& r) : ride(r) {}
    virtual ~Hands() = default;
    virtual void set(int sign, bool down) = 0;
    virtual void tap(int sign) = 0;            ///< raise or nitro
    virtual void pickMode(bool tilt) = 0;      ///< in the control-mode chooser
    virtual void confirm(STATE step) = 0;      ///< the chooser's OK, an explanation's close
    // What these hands last did, which can differ from TutorialRide::flag() when the tutorial has
    // let a control go by itself.
    bool down(int sign) const { return held[static_cast<size_t>(sign)]; }
    // Each control still down is lifted through set(), costing one frame apiece: two held controls
    // take two frames, none takes none.
    void releaseAll() {
        for (int s : kDriving)
            if (down(s)) set(s, false);
    }

protected:
    TutorialRide& ride;
    // Indexed by sign, so any sign given to set() must be below 5. Raise is among them, as the
    // wrong control of the tilt lesson; releaseAll does not cover it, so whoever sets it must lift
    // it.
    std::array<bool, 5> held{};
};

// Plays by touch. Each held control uses its sign as finger id, so several can be down at once
// without disturbing each other.
class Fingers : public Hands {
public:
    using Hands::Hands;
    void set(int sign, bool isDown) override {
        // The place is worked out now and captured by value, so the queued change does not look at
        // the button again.
        const glm::vec2 at = TutorialRide::centre(ride.button(sign));
        held[static_cast<size_t>(sign)] = isDown;
        ride.with([=] { isDown ? Input::touchBegan(sign, at) : Input::touchEnded(sign, at); });
    }
    void tap(int sign) override { tapAt(TutorialRide::centre(ride.button(sign))); }
    void pickMode(bool tilt) override {
        TeachUI& t = ride.teach();
        tapAt(TutorialRide::centre(*(tilt ? t.modeGravityPic : t.modeButtonPic)));
    }
    void confirm(STATE step) override {
        TeachUI& t = ride.teach();
        // Any step other than the chooser and the nitro tips is taken to be the Point explanation.
        eng::GUITexture* picture = step == STATE::chooseMode ? t.okPic.get()
                                   : step == STATE::NitroTips ? t.nitroTipsPic.get()
                                                              : t.pointPic.get();
        tapAt(TutorialRide::centre(*picture));
    }

private:
    // Finger 9 lies outside the ids of held controls, which stay below 5. Press and release go in
    // separate frames, so the game gets to see the finger down.
    void tapAt(glm::vec2 at) {
        ride.with([=] { Input::touchBegan(9, at); });
        ride.with([=] { Input::touchEnded(9, at); });
    }
};

// Plays by keyboard. Nothing here looks up a button's place, so unlike Fingers it does not depend
// on the screen layout.
class Keys : public Hands {
public:
    using Hands::Hands;
    static Key keyOf(int sign) {
        switch (sign) {
            case UiSign::PLAY_GAME_UI_ACC: return Key::Up;
            case UiSign::PLAY_GAME_UI_BRAKE: return Key::Down;
            case UiSign::PLAY_GAME_UI_PITCHUP: return Key::Left;
            case UiSign::PLAY_GAME_UI_PITCHDOWN: return Key::Right;
            case UiSign::PLAY_GAME_UI_RAISE: return Key::Space;
            // Nitro ends up here, as does any sign not listed above.
            default: return Key::LeftShift;
        }
    }
    void set(int sign, bool isDown) override {
        held[static_cast<size_t>(sign)] = isDown;
        ride.with([=] { Input::setKey(keyOf(sign), isDown); });
    }
    void tap(int sign) override { press(keyOf(sign)); }
    // Left and Right are also the lean keys; in the chooser they select tilt and buttons.
    void pickMode(bool tilt) override { press(tilt ? Key::Left : Key::Right); }
    // The step is ignored because Enter serves the chooser and both explanations.
    void confirm(STATE) override { press(Key::Enter); }

private:
    // Two frames, down and then up, for the same reason as a tap of the finger.
    void press(Key k) {
        ride.with([=] { Input::setKey(k, true); });
        ride.with([=] { Input::setKey(k, false); });
    }
};

// One row of the lesson table. The hint is a pointer to member, so a row can be made without a
// TeachUI and applied to the live one later.
struct Lesson {
    int right;            ///< the control the lesson teaches
    int wrong;            ///< a control shown but held back
    STATE next;
    eng::Ref<eng::GameObject> TeachUI::*hint;
};

// Ask isLesson first: every state without a case of its own gets the row of the Handle lesson.
inline Lesson lessonOf(STATE s) {
    switch (s) {
        case STATE::Acc: return {UiSign::PLAY_GAME_UI_ACC, UiSign::PLAY_GAME_UI_BRAKE, STATE::AccToBrake, &TeachUI::accObj};
        case STATE::Brake:
            return {UiSign::PLAY_GAME_UI_BRAKE, UiSign::PLAY_GAME_UI_ACC, STATE::BrakeToTitl, &TeachUI::brakeObj};
        case STATE::Titl:
            return {UiSign::PLAY_GAME_UI_PITCHUP, UiSign::PLAY_GAME_UI_RAISE, STATE::TitlToNitroTips, &TeachUI::titlButtonobj};
        case STATE::Nitro:
            return {UiSign::PLAY_GAME_UI_FLAME_PUSH, UiSign::PLAY_GAME_UI_ACC, STATE::NitroToHandle, &TeachUI::nitroButtonObj};
        default:
            return {UiSign::PLAY_GAME_UI_RAISE, UiSign::PLAY_GAME_UI_ACC, STATE::HandleToResult, &TeachUI::handleButtonObj};
    }
}

// NitroTips and Point also stop the race but are left out, since they are closed with confirm()
// rather than by a driving control.
inline bool isLesson(STATE s) {
    return s == STATE::Acc || s == STATE::Brake || s == STATE::Titl || s == STATE::Nitro || s == STATE::Handle;
}

// Rides the teaching level to its goal with `hands`; the steps seen on the way. `seeing` is told
// of the chooser and of each lesson and explanation when it first shows. After each lesson the
// player waits `hesitate` seconds before riding on.
inline std::set<STATE> rideThrough(TutorialRide& ride, Hands& hands, bool pickTilt,
                                   const std::function<void(STATE)>& seeing = {}, float hesitate = 0.f) {
    // Doubles as the guard that reports each step to the callback only once, although the loop may
    // meet the same state again.
    std::set<STATE> seen;
    RaceScene::registerScenes();
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
    // Both must exist before teach() is called, as it dereferences the hub and then the tutorial.
    EXPECT_TRUE(ride.runUntil([&] { return ride.hub() && ride.hub()->teachUI; }, 1.f));
    TeachUI& t = ride.teach();
    ride.runFor(1.f);
    for (int sign : {UiSign::PLAY_GAME_UI_RESET, UiSign::PLAY_GAME_UI_HELP, UiSign::PLAY_GAME_UI_ACC})
        EXPECT_FALSE(ride.button(sign).gameObject().activeInHierarchy()) << "no control before its lesson: " << sign;
    EXPECT_TRUE(ride.runUntil([&] { return t.chooseModeObj->activeSelf(); }, 6.f)) << "the chooser after the count-down";
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    EXPECT_FALSE(ride.button(UiSign::PLAY_GAME_UI_ACC).gameObject().activeInHierarchy());
    if (seeing) seeing(STATE::chooseMode);

    hands.pickMode(pickTilt);
    // The saved choice changes at once, while GameData::isGravity, checked after the confirmation,
    // stays false for the race under way.
    EXPECT_EQ(FileData::isUseGravity, pickTilt ? 1 : 0) << "the choice is saved";
    EXPECT_EQ(t.gravityDuihao->gameObject().activeSelf(), pickTilt);
    EXPECT_EQ(t.buttonDuihao->gameObject().activeSelf(), !pickTilt);
    hands.confirm(STATE::chooseMode);
    EXPECT_FALSE(GameData::isGravity) << "this race keeps the mode it started with";

    float lastZ = 0.f;   ///< where the motorcycle was (its body goes with a crash)
    // The limit counts passes, not time: it equals 60 seconds of single frames, but a lesson pass
    // runs many. Running out of passes reports nothing here, so callers check isOver themselves.
    for (int i = 0; i < 60 * RaceRunner::FRAME_RATE && !GameData::isOver; ++i) {
        if (!GameData::isFail) lastZ = ride.body().position().z;
        if (GameData::isFail) {
            ADD_FAILURE() << "crashed in step " << static_cast<int>(t.myState) << " near z " << lastZ;
            break;
        }
        // Kept as a copy because the state moves on within the pass, while the checks and messages
        // refer to the step it began with.
        const STATE s = t.myState;
        if ((isLesson(s) || s == STATE::NitroTips || s == STATE::Point) && seen.insert(s).second && seeing) seeing(s);
        if (isLesson(s)) {
            const Lesson l = lessonOf(s);
            EXPECT_EQ(eng::Time::timeScale, 0.f) << static_cast<int>(s);
            EXPECT_TRUE((t.*l.hint)->activeInHierarchy()) << "the hint of step " << static_cast<int>(s);
            // Starts the lesson with empty hands, so that the right control arrives as a fresh
            // press and not as one carried over from riding.
            hands.releaseAll();
            const double frozen = eng::Time::time;
            ride.runFor(0.3f);
            EXPECT_EQ(eng::Time::time, frozen) << "the race waits in step " << static_cast<int>(s);
            EXPECT_EQ(t.myState, s);
            // A wrong control does nothing.
            hands.set(l.wrong, true);
            EXPECT_EQ(t.myState, s);
            EXPECT_FALSE(ride.flag(l.wrong)) << static_cast<int>(s);
            hands.set(l.wrong, false);
            // Nitro and raise are tapped and already released again; the others stay held, so that
            // the motorcycle can be seen to take them.
            if (l.right == UiSign::PLAY_GAME_UI_FLAME_PUSH || l.right == UiSign::PLAY_GAME_UI_RAISE)
                hands.tap(l.right);
            else
                hands.set(l.right, true);
            EXPECT_EQ(t.myState, l.next) << "the lesson's control ends step " << static_cast<int>(s);
            EXPECT_EQ(eng::Time::timeScale, 1.f);
            ride.frame();   // the race runs again: the step takes the control
            // Nitro shows as isFlamePush instead of a held flag, and raise has neither, so the
            // Handle lesson is judged by its change of state alone.
            if (s == STATE::Nitro) {
                EXPECT_TRUE(ride.hub()->ct_motor->isFlamePush) << "and acts";
            } else if (s != STATE::Handle) {
                EXPECT_TRUE(ride.flag(l.right)) << "and acts";
            }
            // Hands come off before the wait, so a slow player coasts with no driving control
            // held.
            hands.releaseAll();
            ride.runFor(hesitate);
            continue;
        }
        if (s == STATE::NitroTips || s == STATE::Point) {
            EXPECT_EQ(eng::Time::timeScale, 0.f);
            EXPECT_TRUE((s == STATE::NitroTips ? t.nitroTipsObj : t.pointObj)->activeInHierarchy());
            if (s == STATE::NitroTips) {
                EXPECT_GT(GamingStorageData::flamePushTime, 0.f) << "nitro for the lesson to come";
            }
            hands.releaseAll();
            // Closing an explanation leads to an in-between state; the next lesson is met in a
            // later pass.
            hands.confirm(s);
            EXPECT_EQ(t.myState, s == STATE::NitroTips ? STATE::NitroTipsToPoint : STATE::PointToNitro);
            EXPECT_EQ(eng::Time::timeScale, 1.f);
            continue;
        }
        // Riding on between lessons, on the controls the tutorial shows.
        const RideControls want = ride.rider.decide(*ride.hub());
        // Same order as kDriving, whose signs index this array.
        const bool wants[] = {want.acc, want.brake, want.pitchUp, want.pitchDown};
        bool changed = false;
        for (int sign : kDriving) {
            // Compares with what the motorcycle does, not with what the hands remember. If
            // throttle is wanted, the flag is off but the finger is still down, this pass lifts it
            // (down becomes false) and the next pass, finding the flag still off, presses it
            // again.
            if (wants[sign] == ride.flag(sign)) continue;
            // A control the tutorial has not shown yet cannot be pressed; the wish is looked at
            // afresh in the next pass.
            if (!ride.button(sign).gameObject().activeInHierarchy()) continue;
            // A lesson let the control go while it was held: lift first, then press again.
            hands.set(sign, !hands.down(sign));
            changed = true;
        }
        if (want.raise && ride.button(UiSign::PLAY_GAME_UI_RAISE).gameObject().activeInHierarchy()) {
            hands.tap(UiSign::PLAY_GAME_UI_RAISE);
            changed = true;
        }
        // Presses have already run their own frames, so one is added only when nothing changed;
        // either way the pass moves the ride forward.
        if (!changed) ride.frame();
    }
    return seen;
}

// The seven steps rideThrough records. The chooser is missing because it is handled before the
// loop and never put into the set.
inline const std::set<STATE> kEveryLesson = {STATE::Acc,   STATE::Brake, STATE::Titl,  STATE::NitroTips,
                                             STATE::Point, STATE::Nitro, STATE::Handle};

}  // namespace tutorial_ride

// The race controls: what each button does on press, release and tap, the arming rules, the
// tilt and button layouts, the hit margins, the tutorial's holds, and the keyboard and
// controller bindings.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RaceScreenFixture.h"
#include "core/UiSign.h"
#include "screens/race/PauseClickUI.h"
#include "ui/ControlBindings.h"

namespace {

using eng::Input;
using eng::Key;
using STATE = TeachUI::STATE;

// Adds nothing to the fixture; it only gives these tests a suite name of their own and runs them
// with the fixture's default preparation.
class ControlsTest : public RaceScreenFixture {};

// Each row goes through a full press: down, held for 0.2 s, lifted. The motor's flag and the
// button's picture must change together and both return on release, so a control can neither stick
// nor keep its pressed look.
TEST_F(ControlsTest, DrivingButtonsHoldTheirControlWhilePressedAndShowTheirPressedPicture) {
    ready();
    struct Case {
        int sign;
        // Pointers to members let one loop read four different flags: `motor->*c.flag` picks the
        // flag named by the row.
        bool CT_Motor::*flag;
        // Compared through the raw pointer, so the button must wear this very texture object and
        // not just one that looks alike.
        std::shared_ptr<eng::Texture> GamingClickUI::*pressed;
    } cases[] = {
        {UiSign::PLAY_GAME_UI_ACC, &CT_Motor::isAccrate, &GamingClickUI::accButtonClickPic},
        {UiSign::PLAY_GAME_UI_BRAKE, &CT_Motor::isDeAccrate, &GamingClickUI::brakeButtonClickPic},
        {UiSign::PLAY_GAME_UI_PITCHUP, &CT_Motor::isPitchUp, &GamingClickUI::pitchUpButtonClickPic},
        {UiSign::PLAY_GAME_UI_PITCHDOWN, &CT_Motor::isPitchDown, &GamingClickUI::pitchDownButtonClickPic},
    };
    for (const Case& c : cases) {
        ClickButton* b = button(c.sign);
        ASSERT_TRUE(b) << c.sign;
        // Read before the press, so that the last check compares with whatever the button wore at
        // first.
        const eng::Texture* normal = pictureOf(b);
        press(centre(*b));
        EXPECT_TRUE(motor->*c.flag) << c.sign;
        EXPECT_EQ(pictureOf(b), (controls->*c.pressed).get()) << c.sign;
        // No new touch event is sent here. The flag has to survive frames in which nothing
        // changes.
        frames(0.2f);
        EXPECT_TRUE(motor->*c.flag) << "held " << c.sign;
        lift(centre(*b));
        EXPECT_FALSE(motor->*c.flag) << c.sign;
        EXPECT_EQ(pictureOf(b), normal) << c.sign;
    }
}

// The second argument of press and lift is the finger. Lifting finger 1 must end the lean only,
// while finger 0, which is never lifted here, keeps the throttle open.
TEST_F(ControlsTest, ThrottleAndLeanWorkTogetherUnderTwoFingers) {
    ready();
    press(centre(*controls->accButton), 0);
    press(centre(*controls->pitchUpButton), 1);
    EXPECT_TRUE(motor->isAccrate);
    EXPECT_TRUE(motor->isPitchUp);
    lift(centre(*controls->pitchUpButton), 1);
    EXPECT_TRUE(motor->isAccrate);
    EXPECT_FALSE(motor->isPitchUp);
}

// Two timings are told apart: raise takes effect while the finger is still down, nitro only when
// it lifts. `isCanRaise` reads the other way round from the driving flags, as it is true while a
// raise is available and false once one has been used.
TEST_F(ControlsTest, RaiseActsOnThePressAndNitroOnTheTap) {
    ready();
    press(centre(*controls->raiseButton));
    EXPECT_FALSE(motor->isCanRaise) << "raised (and cooling down)";
    lift(centre(*controls->raiseButton));

    // Fills the nitro store by hand, so the tap that follows has something to burn.
    GamingStorageData::flamePushTime = 3.f;
    press(centre(*controls->flamePushButton));
    EXPECT_FALSE(motor->isFlamePush) << "the press does nothing";
    lift(centre(*controls->flamePushButton));
    EXPECT_TRUE(motor->isFlamePush);
    EXPECT_TRUE(display->shakeBackground->activeInHierarchy()) << "the nitro ring burns";
}

// The delay is caught between two frames of chosen length: 0.001 s is shorter than 1/60 s (about
// 0.0167 s), so the race still runs, and another 0.05 s goes well past it.
TEST_F(ControlsTest, PauseStartsASixtiethOfASecondAfterTheTapAndOnlyDuringTheRace) {
    ready();
    const glm::vec2 at = centre(*controls->resetButton);
    press(at);
    // The release is queued for the coming frame instead of going through lift, so that the test
    // itself decides how long that frame lasts. The lambda copies `at`, because it runs later,
    // inside the frame.
    input->next.push_back([=] { Input::touchEnded(0, at); });
    app->frame(0.001f);
    EXPECT_EQ(pauser->myState, CT_Pause::STATE::resume) << "not yet";
    frame(0.05f);
    EXPECT_EQ(pauser->myState, CT_Pause::STATE::pause);
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    EXPECT_FALSE(shown(controls->accButton.get())) << "the controls hide while paused";
    // Resumes by a direct call and then gives the controls 0.3 s to come back before looking for
    // them.
    pauser->resume();
    frames(0.3f);
    EXPECT_TRUE(shown(controls->accButton.get()));

    // The same tap at the same place, now with the race over. The 0.1 s wait is several times the
    // 1/60 s delay, so a pause that merely came late would be noticed.
    GameData::isOver = true;
    tapAt(at);
    frames(0.1f);
    EXPECT_EQ(pauser->myState, CT_Pause::STATE::resume) << "no pause after the finish";
}

// Two kinds of refusal are kept apart by the button's state. Before the race is ready the button
// does not take the press and stays in WAIT; after a crash it takes the press and goes to TOUCH,
// but the motor's flag stays false.
TEST_F(ControlsTest, PressesAreRefusedUntilTheRaceIsReadyAndAcceptedWithoutEffectAfterACrash) {
    press(centre(*controls->accButton));
    EXPECT_FALSE(motor->isAccrate);
    EXPECT_EQ(controls->accButton->newState, ButtonState::WAIT) << "refused: no release will follow";
    lift(centre(*controls->accButton));
    ready();
    // Set only after ready(), so the controls are already armed and the crash alone can be what
    // keeps the throttle shut.
    GameData::isFail = true;
    press(centre(*controls->accButton));
    EXPECT_EQ(controls->accButton->newState, ButtonState::TOUCH);
    EXPECT_FALSE(motor->isAccrate);
}

// ready() arms the controls first, which means the refused press below can only come from the
// reset. The same press must work once the wait is over.
TEST_F(ControlsTest, ARestartFromACheckpointArmsTheControlsAfterOnePointTwoSeconds) {
    ready();
    GamingStorageData::isStartPlay = false;
    controls->reset();
    press(centre(*controls->accButton));
    EXPECT_FALSE(motor->isAccrate);
    lift(centre(*controls->accButton));
    // Just past the 1.2 s. A much longer wait would also pass if the arming came late.
    frames(1.25f);
    press(centre(*controls->accButton));
    EXPECT_TRUE(motor->isAccrate);
}

// Asks inArea directly, with no touch involved. Pairs of rows close in on a margin from both
// sides: the brake reacts 35 pixels left of its picture but not at 45, and raise reacts 55 above
// but not at 65. The brake's right edge is pulled inwards, so a point 5 pixels inside the picture
// does not count.
TEST_F(ControlsTest, HitMarginsWidenBrakePitchDownAndRaise) {
    ready();
    struct Case {
        const char* what;
        int sign;
        glm::vec2 fromPicture;   ///< design pixels from the named corner of the picture
        // Choose the corner that the offset starts from: left or right edge, bottom or top edge.
        // With both false it is the lower left corner.
        bool fromRight, fromTop;
        bool reacts;
    } cases[] = {
        {"brake, 35 left of its picture", UiSign::PLAY_GAME_UI_BRAKE, {-35, 20}, false, false, true},
        {"brake, 45 left of its picture", UiSign::PLAY_GAME_UI_BRAKE, {-45, 20}, false, false, false},
        {"brake, 5 inside its right edge", UiSign::PLAY_GAME_UI_BRAKE, {-5, 20}, true, false, false},
        {"pitch down, 75 right of its picture", UiSign::PLAY_GAME_UI_PITCHDOWN, {75, 20}, true, false, true},
        {"raise, 35 right of its picture", UiSign::PLAY_GAME_UI_RAISE, {35, 10}, true, false, true},
        {"raise, 55 above its picture", UiSign::PLAY_GAME_UI_RAISE, {10, 55}, false, true, true},
        {"raise, 65 above its picture", UiSign::PLAY_GAME_UI_RAISE, {10, 65}, false, true, false},
    };
    for (const Case& c : cases) {
        ClickButton* b = button(c.sign);
        const eng::Rect r = b->gameObject().getComponent<eng::GUITexture>()->getScreenRect();
        // y grows upwards, so a positive offset from yMax lies above the picture. "raise, 55
        // above" becomes (r.x + 10, r.yMax() + 55). The offsets are added unscaled, which fits a
        // screen at its design size.
        const glm::vec2 at{(c.fromRight ? r.xMax() : r.x) + c.fromPicture.x, (c.fromTop ? r.yMax() : r.y) + c.fromPicture.y};
        EXPECT_EQ(b->inArea(at), c.reacts) << c.what;
    }
}

// Tilt steering is chosen in prepare, and the test calls neither ready() nor reset(), so the
// layout must already have followed the choice when the test body starts.
class TiltModeTest : public RaceScreenFixture {
protected:
    // Whether prepare reports a sensor reading; a derived fixture turns it off to get tilt mode
    // without a sensor.
    bool accelerometer = true;
    void prepare() override {
        GameData::isGravity = true;
        if (accelerometer) Input::setAcceleration({0.f, -1.f, 0.f}, true);
    }
};

// Raise sits at 0.05 here, against 0.22 when the race is ridden with buttons. The call to
// pauseDisplayButton checks that a later refresh of the controls does not bring the lean buttons
// in.
TEST_F(TiltModeTest, LeanButtonsStayHiddenAndRaiseSitsLow) {
    EXPECT_FALSE(shown(controls->pitchUpButton.get()));
    EXPECT_FALSE(shown(controls->pitchDownButton.get()));
    EXPECT_FLOAT_EQ(controls->raiseButton->transform().position().y, 0.05f);
    controls->pauseDisplayButton();
    EXPECT_FALSE(shown(controls->pitchUpButton.get())) << "never shown in tilt mode";
}

class TiltWithoutSensorTest : public TiltModeTest {
protected:
    void prepare() override {
        // Has to come before the base prepare, which reads the flag to decide whether to report an
        // acceleration.
        accelerometer = false;
        TiltModeTest::prepare();
    }
};

// The base prepare has asked for tilt, so finding `isGravity` false shows that the race itself
// fell back to buttons. The lean buttons and the higher raise position must follow from that.
TEST_F(TiltWithoutSensorTest, WithoutAnAccelerometerTheRaceIsRiddenWithButtons) {
    EXPECT_FALSE(GameData::isGravity);
    EXPECT_TRUE(shown(controls->pitchUpButton.get()));
    EXPECT_FLOAT_EQ(controls->raiseButton->transform().position().y, 0.22f);
}

class NarrowScreenTest : public RaceScreenFixture {
protected:
    // Exactly 400 wide, the last width that still counts as narrow. 400 × 240 keeps the 5:3 shape
    // of the 800 × 480 design, so only the size differs.
    void prepare() override { eng::Screen::setSize(400, 240); }
};

TEST_F(NarrowScreenTest, RaiseSitsHigherOnScreensAtMostFourHundredPixelsWide) {
    controls->reset();
    EXPECT_FLOAT_EQ(controls->raiseButton->transform().position().y, 0.26f);
}

class TutorialTest : public RaceScreenFixture {
protected:
    void prepare() override { GameData::isTeach = true; }
    // Puts both sides on the same lesson: the tutorial's own state and, through teachDisplayUI,
    // the controls. Setting only one of them would leave the two disagreeing about which button
    // may act.
    void step(STATE s) {
        teach->myState = s;
        controls->teachDisplayUI(s);
    }
};

// The first part follows the throttle lesson by hand, the table then covers others. A wrong button
// changes neither the motor nor the lesson; the right one sets its flag and moves `teachState` on
// at the press, before any release.
TEST_F(TutorialTest, OnlyTheControlOfTheLessonWorksAndItEndsTheLesson) {
    ready();
    step(STATE::Acc);
    press(centre(*controls->brakeButton));
    EXPECT_FALSE(motor->isDeAccrate) << "brake is swallowed in the throttle lesson";
    EXPECT_EQ(controls->brakeButton->newState, ButtonState::TOUCH) << "accepted, though";
    lift(centre(*controls->brakeButton));
    press(centre(*controls->accButton));
    EXPECT_TRUE(motor->isAccrate);
    EXPECT_EQ(controls->teachState, STATE::AccToBrake);
    // The lesson has already moved on by now, yet the release must still reach the motor, or the
    // throttle would stay open.
    lift(centre(*controls->accButton));
    EXPECT_FALSE(motor->isAccrate);

    struct Case {
        STATE state;
        int sign;
        bool CT_Motor::*flag;
        // `acts` is whether the press reaches the motor, `after` the lesson expected right after
        // the press. In Brake, the throttle gives false and stays in Brake, while the brake gives
        // true and goes to BrakeToTitl. In NitroToHandle the throttle works without ending the
        // step.
        bool acts;
        STATE after;
    } cases[] = {
        {STATE::Brake, UiSign::PLAY_GAME_UI_ACC, &CT_Motor::isAccrate, false, STATE::Brake},
        {STATE::Brake, UiSign::PLAY_GAME_UI_BRAKE, &CT_Motor::isDeAccrate, true, STATE::BrakeToTitl},
        {STATE::Titl, UiSign::PLAY_GAME_UI_PITCHUP, &CT_Motor::isPitchUp, true, STATE::TitlToNitroTips},
        {STATE::Nitro, UiSign::PLAY_GAME_UI_PITCHDOWN, &CT_Motor::isPitchDown, false, STATE::Nitro},
        {STATE::NitroToHandle, UiSign::PLAY_GAME_UI_ACC, &CT_Motor::isAccrate, true, STATE::NitroToHandle},
    };
    for (const Case& c : cases) {
        // Sets the lesson afresh for each row, so no row depends on where the one before ended:
        // the second leaves BrakeToTitl, the third starts from Titl.
        step(c.state);
        press(centre(*button(c.sign)));
        EXPECT_EQ(motor->*c.flag, c.acts) << static_cast<int>(c.state) << " " << c.sign;
        EXPECT_EQ(controls->teachState, c.after) << static_cast<int>(c.state);
        lift(centre(*button(c.sign)));
        EXPECT_FALSE(motor->*c.flag);
    }
}

// Checks which controls each lesson shows. The skip picture also depends on the hub's pause
// screen, so the test takes that away and puts it back.
TEST_F(TutorialTest, StepsShowTheirControlsAndPauseAndHelpStayHidden) {
    // Keeps a reference to the screen, since the hub's own pointer is cleared below and has to be
    // restored.
    const eng::Ref<PauseClickUI> layoutScreen = hub->pauseDisplayUI;
    ASSERT_TRUE(layoutScreen && layoutScreen->skipObj) << "the race layout carries the pause screen and its question";
    hub->pauseDisplayUI = nullptr;
    step(STATE::chooseMode);
    EXPECT_FALSE(shown(controls->skipPic.get())) << "no skip without the pause screen's question to ask";
    hub->pauseDisplayUI = layoutScreen;
    // Enters the same step again, so that the controls decide about the skip picture with the
    // pause screen back in place.
    step(STATE::chooseMode);
    EXPECT_FALSE(shown(controls->accButton.get()));
    EXPECT_TRUE(shown(controls->skipPic.get()));
    step(STATE::Acc);
    EXPECT_TRUE(shown(controls->accButton.get()));
    EXPECT_TRUE(shown(controls->brakeButton.get()));
    EXPECT_FALSE(shown(controls->pitchUpButton.get()));
    step(STATE::Titl);
    EXPECT_TRUE(shown(controls->pitchUpButton.get()));
    EXPECT_TRUE(shown(controls->raiseButton.get()));
    EXPECT_FALSE(shown(controls->resetButton.get()));
    EXPECT_FALSE(shown(controls->helpButton.get()));
}

// Serves the keyboard, the controller and the player's own bindings alike.
class KeyboardTest : public RaceScreenFixture {};

// Two keys share each control and all are tried singly. A key is set once and then left alone for
// 0.1 s, so holding must work from the key's state and not from repeated events.
TEST_F(KeyboardTest, KeysActAsTheirButtonsAndLettingGoReleasesThem) {
    ready();
    struct Case {
        Key key;
        bool CT_Motor::*flag;
    } cases[] = {
        {Key::Up, &CT_Motor::isAccrate},      {Key::W, &CT_Motor::isAccrate},    {Key::Down, &CT_Motor::isDeAccrate},
        {Key::S, &CT_Motor::isDeAccrate},     {Key::Left, &CT_Motor::isPitchUp}, {Key::A, &CT_Motor::isPitchUp},
        {Key::Right, &CT_Motor::isPitchDown}, {Key::D, &CT_Motor::isPitchDown},
    };
    for (const Case& c : cases) {
        frameWith([&] { Input::setKey(c.key, true); });
        EXPECT_TRUE(motor->*c.flag) << static_cast<int>(c.key);
        frames(0.1f);
        EXPECT_TRUE(motor->*c.flag) << "held " << static_cast<int>(c.key);
        frameWith([&] { Input::setKey(c.key, false); });
        EXPECT_FALSE(motor->*c.flag) << static_cast<int>(c.key);
    }
    // Throttle, lean back, raise and nitro together.
    GamingStorageData::flamePushTime = 2.f;
    // All four go down in the same frame, so none may hide another. Nitro starts here while
    // LeftShift is still down, unlike the on-screen button, which waits for the finger to lift.
    frameWith([] {
        Input::setKey(Key::Up, true);
        Input::setKey(Key::Left, true);
        Input::setKey(Key::Space, true);
        Input::setKey(Key::LeftShift, true);
    });
    EXPECT_TRUE(motor->isAccrate);
    EXPECT_TRUE(motor->isPitchUp);
    EXPECT_FALSE(motor->isCanRaise);
    EXPECT_TRUE(motor->isFlamePush);
}

// For 0.3 s no key is down. If a key that is merely up were taken as a release in each frame, the
// keyboard would close the throttle under the pointer.
TEST_F(KeyboardTest, AnIdleKeyboardDoesNotReleaseAButtonHeldByTheMouse) {
    ready();
    press(centre(*controls->accButton));
    frames(0.3f);
    EXPECT_TRUE(motor->isAccrate);
}

// Up goes down before the race is ready and is not pressed again, so the key's state has to count
// and not only the moment it went down.
TEST_F(KeyboardTest, KeysWaitForTheRaceAndDoNothingWhilePaused) {
    frameWith([] { Input::setKey(Key::Up, true); });
    EXPECT_FALSE(motor->isAccrate) << "not ready";
    ready();
    EXPECT_TRUE(motor->isAccrate) << "a key held down counts once the race is ready";
    // Let go before the pause, so the throttle is not still held when Down is tried.
    frameWith([] { Input::setKey(Key::Up, false); });
    pauser->pause();
    frameWith([] { Input::setKey(Key::Down, true); });
    EXPECT_FALSE(motor->isDeAccrate);
}

// Pad values stay as set until changed, so each step sets only what differs. The stick is tried at
// 0.2, which must do nothing, and at 0.7, which must lean; the left side leans back as Left does
// on the keyboard.
TEST_F(KeyboardTest, TheControllerDrivesWithTriggersStickAndButtons) {
    ready();
    frameWith([] {
        Input::setPadConnected(true);
        Input::setPadAxis(eng::PadAxis::TriggerRight, 0.8f);
        Input::setPadAxis(eng::PadAxis::LeftX, -0.2f);
    });
    EXPECT_TRUE(motor->isAccrate);
    EXPECT_FALSE(motor->isPitchUp) << "inside the stick's dead zone";
    frameWith([] { Input::setPadAxis(eng::PadAxis::LeftX, -0.7f); });
    EXPECT_TRUE(motor->isPitchUp);
    // The stick jumps from one side to the other and the triggers swap within one frame. The old
    // lean and the throttle must end in the same frame in which their opposites begin.
    frameWith([] {
        Input::setPadAxis(eng::PadAxis::LeftX, 0.7f);
        Input::setPadAxis(eng::PadAxis::TriggerRight, 0.f);
        Input::setPadAxis(eng::PadAxis::TriggerLeft, 1.f);
    });
    EXPECT_FALSE(motor->isPitchUp);
    EXPECT_TRUE(motor->isPitchDown);
    EXPECT_FALSE(motor->isAccrate);
    EXPECT_TRUE(motor->isDeAccrate);
    GamingStorageData::flamePushTime = 1.f;
    frameWith([] {
        Input::setPadButton(eng::PadButton::South, true);
        Input::setPadButton(eng::PadButton::West, true);
    });
    EXPECT_FALSE(motor->isCanRaise);
    EXPECT_TRUE(motor->isFlamePush);
    frameWith([] { Input::setPadButton(eng::PadButton::Start, true); });
    EXPECT_EQ(pauser->myState, CT_Pause::STATE::pause);
    // Start has to be let go before it can count as a new press; a button still held would not
    // toggle the pause again. The second press is also read while the race is paused, when the
    // driving keys do nothing.
    frameWith([] { Input::setPadButton(eng::PadButton::Start, false); });
    frameWith([] { Input::setPadButton(eng::PadButton::Start, true); });
    EXPECT_EQ(pauser->myState, CT_Pause::STATE::resume) << "Start again resumes";
}

// A file replaces the keys of the controls it names and leaves the rest alone: throttle moves from
// Up to I, while Left still leans back.
TEST_F(KeyboardTest, ThePlayersOwnBindingsDriveTheRace) {
    // The process id in the name keeps test processes running side by side from using each other's
    // file.
    const auto file = std::filesystem::temp_directory_path() / ("rf_controls_" + std::to_string(::getpid()) + ".json");
    {
        // The inner block closes the stream, so the text is on disk before load reads it.
        std::ofstream out(file);
        out << R"({"keyboard": {"throttle": ["I"], "nitro": ["N"]}, "controller": {"throttle": ["A"]}})";
    }
    std::string error;
    ASSERT_TRUE(ControlBindings::load(file, &error)) << error;
    ready();
    frameWith([] { Input::setKey(Key::Up, true); });
    EXPECT_FALSE(motor->isAccrate) << "Up no longer rides";
    // Up is released in the frame that presses I, so the throttle seen next can only come from I.
    frameWith([] {
        Input::setKey(Key::Up, false);
        Input::setKey(Key::I, true);
    });
    EXPECT_TRUE(motor->isAccrate);
    frameWith([] { Input::setKey(Key::I, false); });
    EXPECT_FALSE(motor->isAccrate);
    frameWith([] {
        Input::setPadConnected(true);
        Input::setPadButton(eng::PadButton::South, true);
    });
    EXPECT_TRUE(motor->isAccrate) << "the pad's A rides now";
    frameWith([] { Input::setKey(Key::Left, true); });
    EXPECT_TRUE(motor->isPitchUp) << "controls the file leaves out keep their defaults";
    GamingStorageData::flamePushTime = 1.f;
    frameWith([] { Input::setKey(Key::N, true); });
    EXPECT_TRUE(motor->isFlamePush);
    std::filesystem::remove(file);
    // This load also puts the default bindings back. They are loaded through a static call and
    // belong to no fixture object, so the player's keys could otherwise stay in force for later
    // tests.
    ASSERT_TRUE(ControlBindings::load(file, &error)) << "a missing file is the defaults";
}

}  // namespace

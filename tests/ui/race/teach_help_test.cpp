// The tutorial's steps and the help overlay on the real race screen and overlay layouts: what
// each lesson shows and stops, where its finger goes, the chooser, the explanations, the rewind
// after a crash, and the help that freezes the race and gives it back with every control working.
#include "RaceScreenFixture.h"
#include "core/UiSign.h"
#include "engine/gui/GUIText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/FileData.h"
#include "ui/PauseButtonAnimation.h"

namespace {

using eng::Input;
using eng::Key;
using STATE = TeachUI::STATE;

// Drives the lesson screen and the help overlay through the race-screen fixture: the tests call a
// lesson's start or end method or tap a button, run frames, then read back what is shown and which
// step is set. The state they watch is shared: eng::Time::timeScale, where 0 holds the race, the
// static GameData, FileData and GamingStorageData values, and the step, kept in teach->myState and
// followed by controls->teachState. Mode flags are set in prepare(). A lesson test usually comes
// in through countDownEnds() and toThrottleLesson(), a help test through ready() and openHelp().
const char* name(STATE s) {
    // Indexed by the numeric value of STATE, so the order must match the enum: value 1 gives
    // "Acc". A step added to the enum needs its label at the same place here, or the later
    // failures are reported under the wrong name.
    static const char* names[] = {"chooseMode", "Acc",  "AccToBrake", "Brake", "BrakeToTitl", "Titl", "TitlToNitroTips",
                                  "NitroTips",  "NitroTipsToPoint", "Point", "PointToNitro", "Nitro", "NitroToHandle",
                                  "Handle",     "HandleToResult"};
    return names[static_cast<int>(s)];
}

// The race screen with the teaching level switched on. The helpers build on each other:
// toThrottleLesson() runs countDownEnds() and then closes the chooser, so a test calls one of them
// and not both.
class TeachTest : public RaceScreenFixture {
protected:
    void prepare() override { GameData::isTeach = true; }
    // The count-down's end in the teaching level.
    void countDownEnds() {
        ready();
        // Called by hand once the screen is ready; it puts up the mode chooser, which holds the
        // race at a timeScale of 0.
        teach->startTeach();
        // Locks the race controls. The OK of the chooser is what has to release them again, and
        // the chooser test checks this flag for that.
        controls->isTeach = true;
        frame();
    }
    // The chooser closed with OK: the throttle lesson is up.
    void toThrottleLesson() {
        countDownEnds();
        tapAt(centre(*teach->okButton));
    }
    // For plain pictures; centre() serves the click buttons. The rectangle starts at its lower
    // left corner, so a picture at x 100 with a width of 40 is tapped at x 120.
    glm::vec2 centreOf(const eng::GUITexture* picture) const {
        const eng::Rect r = picture->getScreenRect();
        return {r.x + r.width / 2.f, r.y + r.height / 2.f};
    }
};

TEST_F(TeachTest, TheChooserFreezesTheRaceAndSavesTheModeForTheNextRaces) {
    // Starts from button mode, so the tick is first on the buttons and the change to 1 below can
    // come only from the tap.
    FileData::isUseGravity = 0;
    countDownEnds();
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    EXPECT_TRUE(shown(teach->chooseModeObj.get()));
    EXPECT_FALSE(shown(controls->accButton.get())) << "the race controls are hidden";
    EXPECT_FALSE(shown(display->spendAllTime.get())) << "and the display";
    EXPECT_TRUE(shown(teach->buttonDuihao.get()));
    EXPECT_FALSE(shown(teach->gravityDuihao.get()));

    tapAt(centreOf(teach->modeGravityPic.get()));
    // Two flags hold the mode: FileData::isUseGravity is the saved choice and GameData::isGravity
    // is what the running race uses. The tap may change only the first.
    EXPECT_EQ(FileData::isUseGravity, 1);
    // The default of -1 tells a value that was never written from a saved 0 or 1.
    EXPECT_EQ(eng::PlayerPrefs::current().getInt(FileData::IS_USE_GRAVITY, -1), 1) << "saved";
    EXPECT_TRUE(shown(teach->gravityDuihao.get()));
    EXPECT_FALSE(shown(teach->buttonDuihao.get()));
    EXPECT_FALSE(GameData::isGravity) << "this race keeps its mode";
    EXPECT_EQ(teach->myState, STATE::chooseMode) << "picking a mode is not the OK";

    tapAt(centreOf(teach->okPic.get()));
    EXPECT_FALSE(shown(teach->chooseModeObj.get()));
    EXPECT_EQ(teach->myState, STATE::Acc);
    EXPECT_FALSE(controls->isTeach) << "the controls are unlocked for the throttle lesson";
    EXPECT_TRUE(shown(teach->accObj.get()));
    EXPECT_EQ(eng::Time::timeScale, 0.f) << "the lesson holds the race";
}

TEST_F(TeachTest, EachLessonHoldsTheRaceAndPutsItsFingerOnItsControl) {
    toThrottleLesson();
    // Member pointers let one loop run the five lessons: start, hint and finger are applied to
    // teach, control to controls. A new lesson needs only a new row.
    struct Case {
        void (TeachUI::*start)();
        STATE step;
        eng::Ref<eng::GameObject> TeachUI::*hint;
        eng::Ref<eng::GameObject> TeachUI::*finger;
        eng::Ref<ClickButton> GamingClickUI::*control;
        // Distance from the control's position to the finger's. The throttle has its own offset,
        // the other four share FINGER_OFFSET.
        glm::vec3 offset;
    } cases[] = {
        {&TeachUI::accStart, STATE::Acc, &TeachUI::accObj, &TeachUI::accFinger, &GamingClickUI::accButton,
         TeachUI::ACC_FINGER_OFFSET},
        {&TeachUI::brakeStart, STATE::Brake, &TeachUI::brakeObj, &TeachUI::brakeFinger, &GamingClickUI::brakeButton,
         TeachUI::FINGER_OFFSET},
        {&TeachUI::titlStart, STATE::Titl, &TeachUI::titlButtonobj, &TeachUI::titlFinger, &GamingClickUI::pitchUpButton,
         TeachUI::FINGER_OFFSET},
        {&TeachUI::NitroStart, STATE::Nitro, &TeachUI::nitroButtonObj, &TeachUI::nitroFinger,
         &GamingClickUI::flamePushButton, TeachUI::FINGER_OFFSET},
        {&TeachUI::handleStart, STATE::Handle, &TeachUI::handleButtonObj, &TeachUI::handleButtonFinger,
         &GamingClickUI::raiseButton, TeachUI::FINGER_OFFSET},
    };
    for (const Case& c : cases) {
        // Time runs and two controls are held before each start, so the checks below prove that
        // this lesson stopped them. Without this the 0 left by the lesson before would pass for
        // it.
        eng::Time::timeScale = 1.f;
        motor->isAccrate = motor->isPitchUp = true;
        (teach->*c.start)();
        frame();
        EXPECT_EQ(teach->myState, c.step) << name(c.step);
        EXPECT_EQ(controls->teachState, c.step) << "the controls follow " << name(c.step);
        EXPECT_EQ(eng::Time::timeScale, 0.f) << name(c.step);
        EXPECT_FALSE(motor->isAccrate || motor->isPitchUp) << "every control let go in " << name(c.step);
        EXPECT_TRUE(shown((teach->*c.hint).get())) << name(c.step);
        eng::GameObject& finger = *(teach->*c.finger);
        // The expected place is worked out from the button as it stands now, not from fixed
        // coordinates, so moving a button in the layout must move its finger too. The tolerance
        // only covers float rounding.
        const glm::vec3 at = (controls->*c.control)->transform().position() + c.offset;
        EXPECT_NEAR(finger.transform().position().x, at.x, 1e-5f) << name(c.step);
        EXPECT_NEAR(finger.transform().position().y, at.y, 1e-5f) << name(c.step);
        EXPECT_EQ(finger.getComponent<PauseButtonAnimation>()->animationStr, TeachUI::FINGER) << name(c.step);
        EXPECT_TRUE(shown((controls->*c.control).get())) << "its control is shown in " << name(c.step);
        (teach->*c.hint)->setActive(false);
    }
}

TEST_F(TeachTest, TheFingerMovesOnRealTimeWhileTheRaceStandsStill) {
    toThrottleLesson();
    // The moving picture sits two levels below the finger object, as first child of its first
    // child. Reordering those children in the layout makes this test watch the wrong object.
    eng::Transform* hand = teach->accFinger->transform().children()[0];
    eng::Transform* picture = hand->children()[0];
    // Both start beyond any real position, so the first frame replaces both and the difference is
    // the true range of the movement.
    float low = 1e9f, high = -1e9f;
    const double gameTime = eng::Time::time;
    for (int i = 0; i < 60; ++i) {
        frame();
        low = std::min(low, picture->localPosition().y);
        high = std::max(high, picture->localPosition().y);
    }
    // An exact comparison is right here: with timeScale at 0 nothing is added to the game clock,
    // while the clip has to keep playing.
    EXPECT_EQ(eng::Time::time, gameTime);
    EXPECT_GT(high - low, 0.02f) << "the finger taps";
}

TEST_F(TeachTest, ExplanationsAreClosedByTheirButtonsAndTheNitroOneFillsAnEmptyStore) {
    toThrottleLesson();
    // An empty store is the case in which the explanation tops it up; the second half of the test
    // starts from 1 and expects no change.
    GamingStorageData::flamePushTime = 0.f;
    // The step is set by hand to the one before the nitro explanation, in place of riding through
    // the lean lesson.
    teach->myState = STATE::TitlToNitroTips;
    teach->NitroTipsStart();
    frame();
    EXPECT_EQ(teach->myState, STATE::NitroTips);
    EXPECT_FLOAT_EQ(GamingStorageData::flamePushTime, TeachUI::NITRO_TIPS_STORE) << "enough for the nitro lesson";
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    tapAt(centreOf(teach->nitroTipsPic.get()));
    EXPECT_EQ(teach->myState, STATE::NitroTipsToPoint);
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    EXPECT_FALSE(shown(teach->nitroTipsObj.get()));

    GamingStorageData::flamePushTime = 1.f;
    teach->myState = STATE::TitlToNitroTips;
    teach->NitroTipsStart();
    EXPECT_FLOAT_EQ(GamingStorageData::flamePushTime, 1.f) << "a store with nitro is left as it is";
    // Press and release go into separate frames, so the press is seen as a key going down and the
    // key is up again for the steps that follow.
    frameWith([] { Input::setKey(Key::Enter, true); });
    frameWith([] { Input::setKey(Key::Enter, false); });
    EXPECT_EQ(teach->myState, STATE::NitroTipsToPoint) << "Enter closes it too";

    teach->pointStart();
    frame();
    EXPECT_EQ(teach->myState, STATE::Point);
    EXPECT_TRUE(shown(teach->pointObj.get()));
    tapAt(centreOf(teach->pointPic.get()));
    EXPECT_EQ(teach->myState, STATE::PointToNitro);
    // Called again after the explanation was closed: the step must stay at PointToNitro and not
    // return to Point.
    teach->pointStart();
    EXPECT_EQ(teach->myState, STATE::PointToNitro) << "the checkpoint is explained once per scene";
    // reset() leaves PointToNitro as it is, so a change of step seen below could come only from
    // the pointStart() after it.
    teach->reset();
    teach->pointStart();
    EXPECT_EQ(teach->myState, STATE::PointToNitro) << "a restart does not explain it again";
}

// The same lessons in tilt mode, which swaps the lean buttons for a tilt picture and puts the
// raise button at another height.
class TiltTeachTest : public TeachTest {
protected:
    void prepare() override {
        // Keeps the teaching flag set by the base; without this call the race would be a tilt race
        // with no lessons switched on.
        TeachTest::prepare();
        GameData::isGravity = true;
        // The reading lies wholly along z, with nothing on x or y, so no sideways tilt ends the
        // lesson before the test does.
        Input::setAcceleration({0.f, 0.f, -1.f}, true);
    }
};

TEST_F(TiltTeachTest, TiltModeLessonsShowTheTiltPictureAndTheLowRaiseButton) {
    toThrottleLesson();
    teach->myState = STATE::BrakeToTitl;
    // Read just before titlStart() with no frame between, so the two times must be equal. It is
    // real time because the game clock stands still during a lesson.
    const float lessonAt = eng::Time::realtimeSinceStartup;
    teach->titlStart();
    frame();
    EXPECT_TRUE(shown(teach->titlGravityobj.get()));
    EXPECT_FALSE(shown(teach->titlButtonobj.get()));
    EXPECT_EQ(teach->titlGravity->getComponent<PauseButtonAnimation>()->animationStr, TeachUI::TITL_GRAVITY);
    EXPECT_FLOAT_EQ(teach->titlStartTime, lessonAt) << "the tilt is read from then on";
    EXPECT_FALSE(shown(controls->pitchUpButton.get())) << "no lean buttons in tilt mode";
    // The lesson ends in two stages: titlEnd() moves the step on but leaves the picture up, and
    // titlTipsEnd() later takes it away.
    teach->titlEnd();   // the tilt reading, past its dead zone
    EXPECT_EQ(teach->myState, STATE::TitlToNitroTips);
    EXPECT_EQ(controls->teachState, STATE::TitlToNitroTips);
    EXPECT_TRUE(shown(teach->titlGravityobj.get())) << "a reminder while riding on to the jump";
    teach->titlTipsEnd();   // a flip
    EXPECT_FALSE(shown(teach->titlGravityobj.get()));

    teach->handleStart();
    frame();
    EXPECT_TRUE(shown(teach->handleGravityObj.get()));
    EXPECT_FALSE(shown(teach->handleButtonObj.get()));
    // The raise button stands at RAISE_Y_TILT in this mode, and the finger's height is checked
    // against that live position, so it must follow the button down.
    const glm::vec3 raise = controls->raiseButton->transform().position();
    EXPECT_FLOAT_EQ(raise.y, GamingClickUI::RAISE_Y_TILT);
    EXPECT_NEAR(teach->handleGravityFinger->transform().position().y, raise.y + TeachUI::FINGER_OFFSET.y, 1e-5f);
}

// Sets each step by hand and calls reset(), as after a crash. The two steps around the nitro
// explanation fall back to AccToBrake and NitroToHandle falls back to PointToNitro; the other
// three stay put.
TEST_F(TeachTest, ACrashSendsTheMiddleStepsBack) {
    struct Case {
        STATE before, after;
    } cases[] = {
        {STATE::AccToBrake, STATE::AccToBrake},     {STATE::TitlToNitroTips, STATE::AccToBrake},
        {STATE::NitroTipsToPoint, STATE::AccToBrake}, {STATE::PointToNitro, STATE::PointToNitro},
        {STATE::NitroToHandle, STATE::PointToNitro}, {STATE::HandleToResult, STATE::HandleToResult},
    };
    for (const Case& c : cases) {
        teach->myState = c.before;
        // Set before every reset, so finding it false afterwards shows that it is cleared whether
        // or not the step moves.
        teach->isFirstDropGround = true;
        teach->reset();
        EXPECT_EQ(teach->myState, c.after) << name(c.before);
        EXPECT_FALSE(teach->isFirstDropGround);
    }
}

TEST_F(TeachTest, SkipWorksOnlyBetweenLessons) {
    toThrottleLesson();
    // Switched on by hand so the taps have a button to land on; otherwise the refusals below would
    // prove nothing.
    controls->skipButton->gameObject().setActive(true);
    for (STATE s : {STATE::Acc, STATE::Brake, STATE::Titl, STATE::Nitro, STATE::Handle}) {
        // Both copies of the step are set, since no start method runs here to bring the controls
        // into line.
        teach->myState = s;
        controls->teachState = s;
        tapAt(centre(*controls->skipButton));
        EXPECT_NE(pauser->myState, CT_Pause::STATE::pause) << name(s);
    }
    // The throttle lesson left time at 0, so it is set running again; the 0 checked at the end
    // then comes from the pause.
    eng::Time::timeScale = 1.f;
    teach->myState = controls->teachState = STATE::BrakeToTitl;
    tapAt(centre(*controls->skipButton));
    EXPECT_EQ(pauser->myState, CT_Pause::STATE::pause) << "the skip question is asked between lessons";
    EXPECT_EQ(eng::Time::timeScale, 0.f);
}

// The help overlay in a normal race with buttons. The tests call ready() before openHelp(), as the
// help is opened by a tap on a button of the race screen.
class HelpTest : public RaceScreenFixture {
protected:
    void openHelp() {
        tapAt(centre(*controls->helpButton));
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks fail as well.
        ASSERT_TRUE(help->isTeach);
    }
    static glm::vec2 middle(const ClickButton& b) { return centre(b); }
    // The viewport centre of a circle's group, in screen pixels.
    static glm::vec2 circleAt(const eng::GameObject& group) {
        // Positions of the circle groups are shares of the screen, so 0.5 on a screen 800 pixels
        // wide is pixel 400. This makes them comparable with the pixel centres of the buttons.
        const glm::vec3 p = group.transform().position();
        return {p.x * static_cast<float>(eng::Screen::width()), p.y * static_cast<float>(eng::Screen::height())};
    }
};

TEST_F(HelpTest, HelpFreezesTheRaceLocksTheControlsAndGivesEveryControlBack) {
    ready();
    // The arguments are the start, the checkpoints, the coins and the finish.
    display->displayRoadMessage({0, 0, 0}, {{0, 0, 50}}, {{0, 0, 20}, {0, 0, 40}}, {0, 0, 100});
    openHelp();
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    EXPECT_TRUE(shown(help->stop.get()));
    EXPECT_TRUE(shown(help->buttonClickObj.get()));
    EXPECT_FALSE(shown(help->gravityObj.get()));
    // The first entry names std::pair so that the others can be written as plain braces. The five
    // circles are compared with the live buttons, to less than a pixel.
    for (auto [group, control] : {std::pair{help->accCircle.get(), controls->accButton.get()},
                                  {help->brakeCircle.get(), controls->brakeButton.get()},
                                  {help->pitchUpCircle.get(), controls->pitchUpButton.get()},
                                  {help->pitchDownCircle.get(), controls->pitchDownButton.get()},
                                  {help->raiseCircle.get(), controls->raiseButton.get()}}) {
        EXPECT_TRUE(shown(group)) << group->name();
        const glm::vec2 d = circleAt(*group) - middle(*control);
        EXPECT_LT(glm::length(d), 1.f) << group->name() << " circles its button";
    }
    const double frozen = eng::Time::time;
    press(centre(*controls->accButton));
    EXPECT_FALSE(motor->isAccrate) << "the controls are locked while the help is open";
    lift(centre(*controls->accButton));
    // Half a second of frames passes while the game clock must not move at all.
    frames(0.5f);
    EXPECT_EQ(eng::Time::time, frozen);

    tapAt(centre(*help->stopButton));
    EXPECT_FALSE(help->isTeach);
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    EXPECT_FALSE(shown(help->stop.get()));
    EXPECT_FALSE(shown(help->circleObj.get()));
    EXPECT_FALSE(controls->isTeach);
    // Every control works again.
    for (auto [sign, flag] : {std::pair{UiSign::PLAY_GAME_UI_ACC, &CT_Motor::isAccrate},
                              {UiSign::PLAY_GAME_UI_BRAKE, &CT_Motor::isDeAccrate},
                              {UiSign::PLAY_GAME_UI_PITCHUP, &CT_Motor::isPitchUp},
                              {UiSign::PLAY_GAME_UI_PITCHDOWN, &CT_Motor::isPitchDown}}) {
        // Each control is pressed, read while held and lifted before the next, so no flag is left
        // over from the one before.
        press(centre(*button(sign)));
        EXPECT_TRUE(motor->*flag) << sign;
        lift(centre(*button(sign)));
    }
    GamingStorageData::flamePushTime = 2.f;
    // Nitro is a tap and not a hold: its flag is read after the finger is up. The store is filled
    // first so there is nitro to use.
    tapAt(centre(*controls->flamePushButton));
    EXPECT_TRUE(motor->isFlamePush);
    openHelp();   // and it opens again
    EXPECT_EQ(eng::Time::timeScale, 0.f);
}

TEST_F(HelpTest, ThePointersShowTheLastUntakenCoinAndTheFirstCheckpoint) {
    ready();
    display->displayRoadMessage({0, 0, 0}, {{0, 0, 50}, {0, 0, 80}}, {{0, 0, 20}, {0, 0, 40}, {0, 0, 60}}, {0, 0, 100});
    // One flag for each coin on the road, in the same order. The search runs from the end: coin 2
    // is taken, so coin 1, at 40 of 100, gets the pointer.
    GamingStorageData::pickUpCoin = {false, false, true};
    openHelp();
    const glm::vec3 coin = display->coin[1]->transform().position();
    EXPECT_TRUE(shown(help->coinCircle.get()));
    EXPECT_NEAR(help->coinCircle->transform().position().x, coin.x, 1e-5f) << "the last coin not yet taken";
    EXPECT_NEAR(help->coinArrow->transform().position().x, coin.x, 1e-5f);
    // The first checkpoint is at index 1 of the display's marks, while the coins count from 0.
    const glm::vec3 first = display->checkPoint[1]->transform().position();
    EXPECT_NEAR(help->checkpointCircle->transform().position().x, first.x, 1e-5f) << "the first checkpoint";
    EXPECT_NEAR(help->checkPointText->transform().position().x, first.x, 1e-5f);
    // Closed before the flags change, because the pointers are placed when the help opens.
    tapAt(centre(*help->stopButton));

    GamingStorageData::pickUpCoin = {true, true, true};
    openHelp();
    EXPECT_FALSE(shown(help->coinCircle.get())) << "every coin taken: no coin pointer";
    EXPECT_FALSE(shown(help->coinArrow.get()));
    EXPECT_FALSE(shown(help->coinText.get()));
    EXPECT_TRUE(shown(help->checkpointCircle.get()));
}

TEST_F(HelpTest, EnterClosesTheHelpButAltEnterIsTheFullScreenSwitch) {
    ready();
    openHelp();
    // Both keys go down in one frame and up in one frame, so Enter is never seen without Alt.
    frameWith([] {
        Input::setKey(Key::LeftAlt, true);
        Input::setKey(Key::Enter, true);
    });
    frameWith([] {
        Input::setKey(Key::LeftAlt, false);
        Input::setKey(Key::Enter, false);
    });
    EXPECT_TRUE(help->isTeach);
    frameWith([] { Input::setKey(Key::Enter, true); });
    EXPECT_FALSE(help->isTeach);
    EXPECT_FALSE(controls->isTeach);
}

TEST_F(HelpTest, BackClosesTheHelpATenthOfASecondLaterAndOnlyWhileItsCloseButtonIsUp) {
    ready();
    openHelp();
    frameWith([] { Input::setKey(Key::Escape, true); });
    EXPECT_FALSE(shown(help->stop.get())) << "the close button goes at once";
    EXPECT_TRUE(help->isTeach) << "the race comes back a moment later";
    EXPECT_NE(pauser->myState, CT_Pause::STATE::pause) << "Back does not pause the race under the help";
    frameWith([] { Input::setKey(Key::Escape, false); });
    // The delay has to run on real time, since the race is still frozen until it ends.
    frames(0.1f);
    EXPECT_FALSE(help->isTeach);
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    EXPECT_NE(pauser->myState, CT_Pause::STATE::pause);

    openHelp();
    // Hides the close button without closing the help, which is the state Back must ignore.
    help->stop->gameObject().setActive(false);
    frameWith([] { Input::setKey(Key::Escape, true); });
    frameWith([] { Input::setKey(Key::Escape, false); });
    // Three times the closing delay, so a close that was only late would still be caught.
    frames(0.3f);
    EXPECT_TRUE(help->isTeach) << "without its close button Back does nothing";
}

class TiltHelpTest : public HelpTest {
protected:
    // Only the mode and a level reading are needed here; the teaching flag stays untouched, as
    // this is the help and not a lesson.
    void prepare() override {
        GameData::isGravity = true;
        Input::setAcceleration({0.f, 0.f, -1.f}, true);
    }
};

TEST_F(TiltHelpTest, TiltModeHelpExplainsTheTiltAndHasNoLeanCircles) {
    ready();
    openHelp();
    EXPECT_TRUE(shown(help->gravityObj.get()));
    EXPECT_FALSE(shown(help->buttonClickObj.get()));
    EXPECT_FALSE(shown(help->pitchUpCircle.get()));
    EXPECT_FALSE(shown(help->pitchDownCircle.get()));
    // Raising is still done with a button in tilt mode, so its circle stays while the two lean
    // circles go.
    EXPECT_TRUE(shown(help->raiseCircle.get()));
}

}  // namespace

// Keys and the pad on a screen's buttons: the frame moves to the nearest shown button in the
// direction pressed, Enter presses the framed button as a finger would, one key acts once.
#include <map>

#include "UiTestScene.h"
#include "ui/ClickButton.h"
#include "ui/FocusNavigator.h"

namespace {

using eng::Input;
using eng::Key;

// Drives a FocusNavigator with keys over five buttons laid out in two rows and checks which one is
// framed and what the screen is told. press() plays a key going down and up again over two frames,
// and framed() translates the navigator's current button back to its letter. The navigator keeps
// state shared between instances, so it is reset before one is made and again after the scene is
// torn down. Tests that look at key presses advance the frame count by hand.
struct FocusTest : UiTestScene {
    std::map<char, ClickButton*> buttons;
    FocusNavigator* nav = nullptr;

    void SetUp() override {
        UiTestScene::SetUp();
        FocusNavigator::resetForTests();
        nav = &scene.createObject("nav").addComponent<FocusNavigator>();
        // A B C   (top row)
        // D E     (bottom row)
        const std::pair<char, eng::Rect> layout[] = {{'A', {80, 280, 40, 40}},  {'B', {280, 280, 40, 40}},
                                                     {'C', {480, 280, 40, 40}}, {'D', {80, 80, 40, 40}},
                                                     {'E', {280, 80, 40, 40}}};
        for (const auto& [name, r] : layout) {
            ClickButton& b = button<ClickButton>(r);
            // The name and the map key are the same letter, so failures and framed() speak of the
            // same button.
            b.gameObject().setName(std::string(1, name));
            buttons[name] = &b;
            nav->add(b);
        }
    }
    void TearDown() override {
        UiTestScene::TearDown();
        FocusNavigator::resetForTests();
    }
    // The second frame releases the key, so the next call with the same key counts as a new press.
    // frame() leaves frameCount alone, which is why it is raised before both.
    void press(Key k) {
        ++eng::Time::frameCount;
        frame([=] { Input::setKey(k, true); });
        ++eng::Time::frameCount;
        frame([=] { Input::setKey(k, false); });
    }
    char framed() const {
        for (const auto& [name, b] : buttons)
            if (nav->current() == b) return name;
        // Stands for no current button as well as for one outside the map.
        return '-';
    }
};

TEST_F(FocusTest, TheFirstKeyShowsTheFrameThenArrowsGoToTheNearestButtonThatWay) {
    press(Key::Right);
    EXPECT_EQ(framed(), 'A') << "the first key only shows where the frame is";
    struct Step {
        Key key;
        char expected;
    } steps[] = {
        {Key::Right, 'B'}, {Key::Right, 'C'}, {Key::Right, 'C'},   // nothing further right
        {Key::Down, 'E'},                                          // the only button below
        {Key::Left, 'D'},  {Key::Up, 'A'},    {Key::Up, 'A'},
        {Key::Down, 'D'},  {Key::Right, 'E'}, {Key::Up, 'B'},       // straight up before diagonally
    };
    // The steps build on each other: every key starts from the button the previous one reached, so
    // one wrong move can make later rows fail too.
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(framed(), s.expected);
    }
}

TEST_F(FocusTest, HiddenButtonsAreSkippedAndAFramedButtonThatGoesHandsTheFrameOn) {
    press(Key::Down);
    buttons['B']->gameObject().setActive(false);
    press(Key::Right);
    EXPECT_EQ(framed(), 'C') << "over the hidden one";
    buttons['C']->gameObject().setActive(false);
    ++eng::Time::frameCount;
    // No key is pressed here; a single update has to notice that the framed button is hidden.
    frame();
    EXPECT_EQ(framed(), 'A') << "the frame goes back to the first shown button";
}

TEST_F(FocusTest, EnterPressesTheFramedButtonAsATapWouldAndARefusedPressGoesNoFurther) {
    press(Key::Enter);
    EXPECT_TRUE(screen->log.empty()) << "the first Enter shows the frame";
    press(Key::Enter);
    EXPECT_EQ(screen->joined(), "touch tap leave:3");
    EXPECT_EQ(buttons['A']->newState, ButtonState::WAIT);
    screen->log.clear();
    // The screen now refuses the press, so Space gets as far as "touch" and no tap or leave
    // follows.
    screen->accept = false;
    press(Key::Space);
    EXPECT_EQ(screen->joined(), "touch");
}

TEST_F(FocusTest, NothingHappensWhileTheScreenTakesNoInputAndOneKeyActsOnce) {
    bool open = false;
    // The lambda reads open by reference, so setting it later opens the same navigator. While it
    // gives false, not even the first Enter switches keyboard mode on.
    nav->canNavigate = [&] { return open; };
    press(Key::Enter);
    press(Key::Enter);
    EXPECT_FALSE(FocusNavigator::keyboardMode());
    EXPECT_TRUE(screen->log.empty());
    open = true;
    auto& other = scene.createObject("other").addComponent<FocusNavigator>();
    other.add(*buttons['E']);
    press(Key::Enter);
    press(Key::Enter);
    // Both navigators have a button and both see the Enter, and their buttons report to the same
    // screen. If both acted, the sequence would be logged twice.
    EXPECT_EQ(screen->joined(), "touch tap leave:3") << "one of the two screens took the press";
}

TEST_F(FocusTest, TheFrameSurroundsTheFramedButtonAndATouchHidesIt) {
    press(Key::Down);
    press(Key::Right);
    eng::GameObject* frameObject = scene.find("navFocus");
    ASSERT_NE(frameObject, nullptr);
    const eng::Rect r = frameObject->getComponent<eng::GUITexture>()->getScreenRect();
    const eng::Rect b = buttons['B']->gameObject().getComponent<eng::GUITexture>()->getScreenRect();
    EXPECT_LT(r.x, b.x);
    EXPECT_LT(r.y, b.y);
    EXPECT_GT(r.xMax(), b.xMax());
    EXPECT_GT(r.yMax(), b.yMax());
    ++eng::Time::frameCount;
    // The point is clear of all five buttons, so the touch itself hides the frame, not a press on
    // a button.
    frame([] { Input::touchBegan(0, {700.f, 400.f}); });
    EXPECT_FALSE(FocusNavigator::keyboardMode());
    EXPECT_FALSE(frameObject->activeSelf());
}

TEST_F(FocusTest, TheBackKeyIsTakenOncePerPress) {
    ++eng::Time::frameCount;
    frame([] { Input::setKey(Key::Escape, true); });
    EXPECT_TRUE(FocusNavigator::takeBack());
    EXPECT_FALSE(FocusNavigator::takeBack()) << "a second screen does not see the same press";
    // Escape is never released, so this frame differs from the first in that the key was already
    // down.
    ++eng::Time::frameCount;
    frame();
    EXPECT_FALSE(FocusNavigator::takeBack()) << "held, not pressed again";
}

}  // namespace

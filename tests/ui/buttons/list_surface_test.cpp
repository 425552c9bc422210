// Drag surfaces: the 10-design-pixel threshold, drag steps, speed cap, leaves and the block
// while a race is failed or over.
#include "UiTestScene.h"
#include "level/GlobalDefine.h"
#include "ui/ListButtonAcross.h"
#include "ui/ListButtonVertical.h"

namespace {

using eng::Input;

// Moves a finger over horizontal and vertical drag surfaces and checks the direction, step and
// speed they work out and the calls the screen receives. A surface reports a drag once the finger
// has gone far enough, and a leave when the finger lifts or goes outside. Distances are in design
// pixels, so they grow with the screen scale. The race flags are global and silence the horizontal
// surface but not the vertical one.
class ListSurfaceTest : public UiTestScene {};

TEST_F(ListSurfaceTest, SmallMovesDoNotDragAndLongDragsStepEveryTenDesignPixels) {
    auto& list = button<ListButtonAcross>({0, 0, 600, 300});
    frame([] { Input::touchBegan(0, {100, 100}); });
    EXPECT_FLOAT_EQ(list.distance, 10.f);
    EXPECT_EQ(list.newState, ButtonState::TOUCH);
    frame([] { Input::touchMoved(0, {110, 100}); });
    EXPECT_EQ(screen->joined(), "") << "exactly 10 pixels is not a drag";
    frame([] { Input::touchMoved(0, {111, 100}); });
    EXPECT_EQ(list.dir, BaseButton::DIR_RIGHT);
    frame([] { Input::touchMoved(0, {121, 100}); });
    frame([] { Input::touchMoved(0, {125, 100}); });
    frame([] { Input::touchMoved(0, {90, 100}); });
    EXPECT_EQ(list.dir, BaseButton::DIR_LEFT);
    // The finger went to 111, 121, 125 and 90, four moves for three drags, so a frame in which it
    // has not covered a step reports nothing.
    EXPECT_EQ(screen->joined(), "drag drag drag");
    frame([] { Input::touchEnded(0, {90, 100}); });
    EXPECT_EQ(screen->joined(), "drag drag drag leave:4") << "the screen sees DRAG while the drag ends";
    EXPECT_EQ(list.newState, ButtonState::WAIT);
}

TEST_F(ListSurfaceTest, ATapLeavesWithTouchAndLeavingTheSurfaceEndsTheDrag) {
    auto& list = button<ListButtonVertical>({0, 0, 600, 300});
    frame([] { Input::touchBegan(0, {100, 100}); });
    frame([] { Input::touchEnded(0, {100, 100}); });
    // Unlike a tap button, the surface logs no "touch" when pressed and no "tap" when lifted.
    EXPECT_EQ(screen->joined(), "leave:1");
    screen->log.clear();
    frame([] { Input::touchBegan(0, {100, 100}); });
    frame([] { Input::touchMoved(0, {100, 120}); });
    EXPECT_EQ(list.dir, BaseButton::DIR_UP);
    frame([] { Input::touchMoved(0, {100, 400}); });
    EXPECT_EQ(screen->joined(), "drag leave:4") << "outside the surface";
}

TEST_F(ListSurfaceTest, StepAndSpeedAreDesignScreenSharesCappedAtSevenTenthsPerSecond) {
    eng::Screen::setSize(1600, 960);   // scale 2: the threshold is 20 pixels
    // The surface is wider than the screen because the second case takes the finger to 1000 + 800
    // = 1800, which must still be inside.
    auto& list = button<ListButtonAcross>({0, 0, 3200, 960});
    // The numbers fit a share of the 800-pixel design width times 0.7: 160 pixels are 80 design
    // pixels, 80 / 800 × 0.7 = 0.07. In the second case 400 design pixels would give 0.35 in 0.1
    // s, or 3.5 per second; the cap of 0.7 leaves a step of 0.7 × 0.1 = 0.07.
    struct Case {
        float seconds, move, diff, speed;
    } cases[] = {
        {1.f, 160.f, 0.07f, 0.07f},      // 80 design pixels in a second
        {0.1f, 800.f, 0.07f, 0.7f},      // too fast: capped, and the step shortened to match
        {0.1f, -800.f, -0.07f, -0.7f},
        {0.5f, -40.f, -0.0175f, -0.035f},
    };
    for (const Case& c : cases) {
        frame([] { Input::touchBegan(0, {1000, 100}); });
        // The clock is moved by hand and the next frame adds 0, so exactly c.seconds pass between
        // press and move.
        eng::Time::time += c.seconds;
        frame([&] { Input::touchMoved(0, {1000 + c.move, 100}); }, 0.f);
        EXPECT_NEAR(list.diff, c.diff, 1e-5f) << c.move;
        EXPECT_NEAR(list.speed, c.speed, 1e-5f) << c.move;
        frame([&] { Input::touchEnded(0, {1000 + c.move, 100}); });
    }
    EXPECT_FLOAT_EQ(list.distance, 20.f);
}

TEST_F(ListSurfaceTest, WhileTheRaceIsFailedOrOverTheHorizontalSurfaceReportsNothing) {
    for (bool* flag : {&GameData::isFail, &GameData::isOver}) {
        Input::resetAll();
        screen->log.clear();
        auto& across = button<ListButtonAcross>({0, 0, 300, 300});
        frame([] { Input::touchBegan(0, {100, 100}); });
        *flag = true;
        frame([] { Input::touchMoved(0, {200, 100}); });
        frame([] { Input::touchEnded(0, {200, 100}); });
        frame();
        EXPECT_EQ(screen->joined(), "") << "not even a leave";
        // The press came before the flag was set, and the state stays frozen at TOUCH even after
        // the finger has gone.
        EXPECT_EQ(across.newState, ButtonState::TOUCH);
        *flag = false;
        scene.destroyImmediate(across.gameObject());
    }
}

TEST_F(ListSurfaceTest, TheVerticalSurfaceKeepsWorkingWhileTheRaceIsFailed) {
    GameData::isFail = true;
    auto& vertical = button<ListButtonVertical>({400, 0, 300, 300});
    frame([] { Input::touchBegan(0, {500, 100}); });
    frame([] { Input::touchMoved(0, {500, 200}); });
    frame([] { Input::touchEnded(0, {500, 200}); });
    EXPECT_EQ(screen->joined(), "drag leave:4");
    EXPECT_EQ(vertical.newState, ButtonState::WAIT);
}

}  // namespace

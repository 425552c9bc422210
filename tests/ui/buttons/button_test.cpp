// The tap button's state machine against fingers (the mouse arrives as finger 0).
#include <functional>

#include "UiTestScene.h"
#include "ui/ClickButton.h"

namespace {

using eng::Input;

// Plays scripted finger input to a ClickButton and compares what the screen was told with an
// expected string. An Op is one finger event, a Frame is the events that arrive together, and
// apply() hands them to the shared Input before the scene updates. RecordingScreen collects the
// button's calls in order, and joined() turns them into the text that is compared. Input outlives
// a single button, so it is cleared between cases.
struct Op {
    enum Kind { Begin, Move, End, Cancel } kind;
    int finger;
    glm::vec2 at;
};
using Frame = std::vector<Op>;

void apply(const Frame& ops) {
    for (const Op& o : ops) switch (o.kind) {
            case Op::Begin: Input::touchBegan(o.finger, o.at); break;
            case Op::Move: Input::touchMoved(o.finger, o.at); break;
            case Op::End: Input::touchEnded(o.finger, o.at); break;
            // A cancel takes the same path as a lift, with the extra argument marking it; the
            // table below expects the button to tap for both.
            case Op::Cancel: Input::touchEnded(o.finger, o.at, true); break;
        }
}

// One row of the table: the frames are played in order, then both the joined log and the button's
// final state must match. With accept false the screen still logs the touch but refuses it.
struct Case {
    const char* what;
    bool accept;
    std::vector<Frame> frames;
    const char* events;   ///< what the screen saw, in order ("leave:3" is a leave during the tap)
    ButtonState last;
};

// The button covers x 100..150, y 100..150; a point on an edge is outside.
constexpr glm::vec2 kIn{120, 120}, kIn2{130, 140}, kOut{200, 200}, kEdge{100, 120}, kTopEdge{120, 150};

class ClickButtonTest : public UiTestScene {};

TEST_F(ClickButtonTest, StateMachineFollowsTheFingers) {
    const Case cases[] = {
        {"a finger on the left edge is outside", true, {{{Op::Begin, 0, kEdge}}, {{Op::End, 0, kEdge}}}, "", ButtonState::WAIT},
        {"a finger on the top edge is outside", true, {{{Op::Begin, 0, kTopEdge}}}, "", ButtonState::WAIT},
        {"a press held still stays pressed", true, {{{Op::Begin, 0, kIn}}, {}, {}}, "touch", ButtonState::TOUCH},
        {"lifted inside: tap then leave in one frame", true, {{{Op::Begin, 0, kIn}}, {{Op::End, 0, kIn}}},
         "touch tap leave:3", ButtonState::WAIT},
        {"a cancelled finger inside taps too", true, {{{Op::Begin, 0, kIn}}, {{Op::Cancel, 0, kIn}}},
         "touch tap leave:3", ButtonState::WAIT},
        {"slid out: leave without tap", true, {{{Op::Begin, 0, kIn}}, {{Op::Move, 0, kOut}}, {{Op::End, 0, kOut}}},
         "touch leave:1", ButtonState::WAIT},
        {"lifted outside after sliding out in the same frame", true, {{{Op::Begin, 0, kIn}}, {{Op::End, 0, kOut}}},
         "touch leave:1", ButtonState::WAIT},
        {"a refused press never taps or leaves", false, {{{Op::Begin, 0, kIn}}, {}, {{Op::End, 0, kIn}}}, "touch",
         ButtonState::WAIT},
        {"landed outside, slid in, lifted inside", true,
         {{{Op::Begin, 0, kOut}}, {{Op::Move, 0, kIn}}, {{Op::End, 0, kIn}}}, "touch tap leave:3", ButtonState::WAIT},
        {"sliding in presses with MOVE", true, {{{Op::Begin, 0, kOut}}, {{Op::Move, 0, kIn}}}, "touch", ButtonState::MOVE},
        {"two fingers: the first lifted taps, the other moving presses again", true,
         {{{Op::Begin, 0, kIn}, {Op::Begin, 1, kIn2}}, {{Op::End, 0, kIn}}, {{Op::Move, 1, kIn2 + glm::vec2(1, 1)}}},
         "touch tap leave:3 touch", ButtonState::MOVE},
        {"a second finger inside keeps the press while the first slides out", true,
         {{{Op::Begin, 0, kIn}}, {{Op::Begin, 1, kIn2}}, {{Op::Move, 0, kOut}}}, "touch", ButtonState::TOUCH},
        {"every finger gone: leave", true, {{{Op::Begin, 0, kIn}}, {{Op::End, 0, kOut}}, {}}, "touch leave:1",
         ButtonState::WAIT},
    };
    for (const Case& c : cases) {
        // A case may end with a finger still down, as the held press does; without the reset that
        // finger would be there for the next button.
        Input::resetAll();
        screen->log.clear();
        screen->accept = c.accept;
        auto& b = button<ClickButton>({100, 100, 50, 50});
        // An empty Frame still runs an update: fingers that are down stay down, and one that ended
        // in the frame before is dropped.
        for (const Frame& f : c.frames) frame([&] { apply(f); });
        EXPECT_EQ(screen->joined(), c.events) << c.what;
        EXPECT_EQ(b.newState, c.last) << c.what;
        // The screen and scene are shared by the rows, so a button left behind would answer the
        // next row's touches too and double its log.
        scene.destroyImmediate(b.gameObject());
    }
}

TEST_F(ClickButtonTest, AParentButtonIgnoresEveryFinger) {
    auto& b = button<ClickButton>({100, 100, 50, 50});
    // Without this flag the same two frames would log "touch tap leave:3", as in the table.
    b.isParent = true;
    frame([] { Input::touchBegan(0, kIn); });
    frame([] { Input::touchEnded(0, kIn); });
    EXPECT_EQ(screen->joined(), "");
}

TEST_F(ClickButtonTest, AMarginCountsOnlyAfterTheRectangleIsRecomputed) {
    auto& b = button<ClickButton>({100, 100, 50, 50});
    // The margin is added to x, y, width and height: x becomes 100 - 40 = 60 and the width 50 + 30
    // = 80, so the right edge lies at 60 + 80 = 140. Until resetRect() runs, the old rectangle
    // stays in force.
    b.addExtarRect({-40, 0, 30, 0});
    EXPECT_EQ(b.rect, (eng::Rect{100, 100, 50, 50}));
    EXPECT_FALSE(b.inArea({70, 120}));
    b.resetRect();
    EXPECT_EQ(b.rect, (eng::Rect{60, 100, 80, 50}));
    EXPECT_TRUE(b.inArea({70, 120}));
    EXPECT_FALSE(b.inArea({140, 120})) << "the right edge moved in by 10";
}

TEST_F(ClickButtonTest, ResetReturnsToWaitWithoutTellingTheScreen) {
    auto& b = button<ClickButton>({100, 100, 50, 50});
    frame([] { Input::touchBegan(0, kIn); });
    ASSERT_EQ(b.newState, ButtonState::TOUCH);
    // The finger is still down here; a leave would have added "leave:1" to the log.
    b.reset();
    EXPECT_EQ(b.newState, ButtonState::WAIT);
    EXPECT_EQ(screen->joined(), "touch");
}

}  // namespace

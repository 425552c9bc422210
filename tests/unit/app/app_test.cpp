/*
 * Covers the frame loop of Application and the command line parser of Options. Loop tests drive
 * frames by hand or through run at a fixed rate, while a small component and a small system count
 * the calls that reach them. SceneManager and Time are global, so the fixture resets both before a
 * test, and the repeatability test does so again before each of its runs.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {

// Counts the calls the loop makes. ping is listed in RF_OPERATIONS because a test asks for it by
// name through invoke.
class Counter : public Component {
    RF_COMPONENT(Counter)
public:
    int fixed = 0, frames = 0, pings = 0;
    void fixedUpdate() override { ++fixed; }
    void ping() { ++pings; }
    RF_OPERATIONS(Counter, RF_OP(ping))
    void update() override { ++frames; }
};

// The application takes ownership of the system, so the count lives outside it, where the test can
// read it. The int behind the pointer must be alive whenever steps run.
struct StepCounter : System {
    int* steps;
    explicit StepCounter(int* s) : steps(s) {}
    void afterFixedUpdate() override { ++*steps; }
};

struct AppTest : ::testing::Test {
    void SetUp() override {
        SceneManager::instance().resetForTests();
        Time::resetForTests();
    }
};

TEST_F(AppTest, FixedStepsFollowScaledGameTime) {
    Application app;
    int physicsSteps = 0;
    app.addSystem(std::make_unique<StepCounter>(&physicsSteps));
    auto& c = GameObject::create("c").addComponent<Counter>();
    // One second of game time holds 50 fixed steps of 0.02 s, whatever the frame rate, while
    // update runs once per frame, 60 times.
    for (int i = 0; i < 60; ++i) app.frame(1.f / 60.f);  // 1 s
    EXPECT_EQ(c.fixed, 50);
    EXPECT_EQ(physicsSteps, 50);
    EXPECT_EQ(c.frames, 60);
    EXPECT_NEAR(Time::time, 1.f, 1e-4f);

    Time::timeScale = 0.f;  // paused: frames go on, game time and physics stand still
    for (int i = 0; i < 60; ++i) app.frame(1.f / 60.f);
    EXPECT_EQ(c.fixed, 50);
    EXPECT_EQ(c.frames, 120);
    EXPECT_NEAR(Time::time, 1.f, 1e-4f);
    // Real time ignores timeScale: one second before the pause and one during it make 2.
    EXPECT_NEAR(Time::realtimeSinceStartup, 2.f, 1e-4f);

    Time::timeScale = 1.f;
    app.frame(2.f);  // a long stall is capped, not caught up step by step
    // At 50 Hz the 2 s stall would owe 100 steps; the cap bounds how many a single frame may run.
    EXPECT_LE(c.fixed, 50 + Application::kMaxStepsPerFrame);
}

// Hours into a run (here 11) the clocks must still move by a 1 ms frame: a float clock past
// 32,768 s has a step coarser than the frame and stands still.
TEST_F(AppTest, TheClocksKeepAdvancingAfterAVeryLongRun) {
    Application app;
    app.setFixedFrameRate(1000);
    auto& c = GameObject::create("c").addComponent<Counter>();
    app.frame(0.001f);
    const double start = 40000.0;
    Time::time = start;
    Time::realtimeSinceStartup = start;
    for (int i = 0; i < 1000; ++i) app.frame(0.001f);
    // Floats near 40,000 lie about 0.004 apart, so a clock kept in float could not meet this
    // tolerance with 1 ms frames.
    EXPECT_NEAR(Time::time, start + 1.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup, start + 1.0, 1e-6);
    EXPECT_EQ(c.fixed, 50) << "a second of 50 Hz steps";

    c.invoke("ping", 0.5f);
    // 490 frames reach 0.49 s, just short of the call. The 30 after them reach 0.52 s, which
    // leaves room for a whole 0.02 s step past the due time.
    for (int i = 0; i < 490; ++i) app.frame(0.001f);
    EXPECT_EQ(c.pings, 0) << "not due before its half second";
    for (int i = 0; i < 30; ++i) app.frame(0.001f);
    EXPECT_EQ(c.pings, 1) << "run on the step at its half second";
}

TEST_F(AppTest, FixedFrameModeIsRepeatable) {
    auto runOnce = [] {
        // Both runs share this process, so without these resets the second would start with the
        // objects, clock and frame count of the first.
        SceneManager::instance().resetForTests();
        Time::resetForTests();
        Application app;
        app.setFixedFrameRate(30);
        auto& c = GameObject::create("c").addComponent<Counter>();
        app.afterFrame.push_back([&] {
            // Ninety frames at 30 per second make 3 s, and the code given to quit is what run
            // returns.
            if (Time::frameCount == 90) app.quit(3);
        });
        int code = app.run();
        return std::make_tuple(code, c.fixed, c.frames, Time::time);
    };
    auto a = runOnce();
    auto b = runOnce();
    // Compared exactly, the clock included: a fixed frame rate has to give the same result bit for
    // bit, not merely a close one.
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::get<0>(a), 3);
    EXPECT_EQ(std::get<1>(a), 150);  // 3 s of 50 Hz steps
}

TEST(OptionsTest, ParsesTheCommandLineAndRejectsWhatItDoesNotKnow) {
    Options o;
    std::string err;
    ASSERT_TRUE(Options::parse({"--headless", "--level", "0-3", "--autoplay", "--report", "json", "--seed", "7",
                                "--fixed-frame", "60"},
                               o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.level, std::make_pair(0, 3));
    EXPECT_EQ(o.report, "json");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.fixedFrame, 60);

    // The upper bound of a level depends on its first number: "1-15" is refused here, while "0-15"
    // passes below. "inf" and "nan" read as numbers in many parsers, so they are tried as well.
    struct Bad {
        std::vector<std::string> args;
        const char* expect;
    } bad[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--level"}, "needs a value"},
        {{"--level", "4-0"}, "--level expects"},
        {{"--level", "1-15"}, "--level expects"},
        {{"--level", "0-x"}, "--level expects"},
        {{"--report", "xml"}, "only \"json\""},
        {{"--width", "10"}, "--width expects"},
        {{"--at", "-1"}, "--at expects"},
        {{"--at", "inf"}, "--at expects"},
        {{"--at", "1e30"}, "--at expects"},
        {{"--at", "nan"}, "--at expects"},
        {{"--max-time", "nan"}, "--max-time expects"},
        {{"--max-time", "inf"}, "--max-time expects"},
        {{"--max-time", "0"}, "--max-time expects"},
        {{"--fixed-frame", "1e9"}, "--fixed-frame expects"},
        {{"--fps", "-1"}, "--fps expects"},
        {{"--fps", "1001"}, "--fps expects"},
        {{"--fps", "sixty"}, "--fps expects"},
        {{"--headless", "--screenshot", "a.png"}, "cannot be combined"},
    };
    for (auto& b : bad) {
        Options x;
        std::string e;
        EXPECT_FALSE(Options::parse(b.args, x, e));
        EXPECT_NE(e.find(b.expect), std::string::npos) << e;
    }
    Options t;
    EXPECT_TRUE(Options::parse({"--level", "0-15"}, t, err));  // the teaching level
    // FPS_UNSET tells "not given" apart from 0, which is a valid value of its own. The next parse
    // also covers the form with "=".
    EXPECT_EQ(t.fps, Options::FPS_UNSET);
    EXPECT_TRUE(Options::parse({"--fps=0"}, t, err));
    EXPECT_EQ(t.fps, 0);
    EXPECT_NE(Options::usage().find("--headless"), std::string::npos);
}

}  // namespace

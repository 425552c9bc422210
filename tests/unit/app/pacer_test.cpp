#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/FramePacer.h"

using namespace eng;

namespace {

// A display and a frame loop on a clock of our own: each frame takes `work` seconds, its swap
// `swapWait` more (a display honouring vsync holds the swap until the next refresh).
struct FakeDisplay {
    double now = 0.0;
    double refresh = 60.0;
    bool vsync = false;
    FramePacer pacer{{[this] { return now; }, [this](double s) { now += s; }}};

    // Frames shown in `seconds` of the clock.
    int run(double seconds, double work) {
        pacer.setDisplayRate(refresh);
        int frames = 0;
        const double end = now + seconds;
        while (now < end) {
            now += work;
            double swap = 0.0;
            if (vsync) {
                const double next = std::ceil(now * refresh - 1e-9) / refresh;
                swap = next - now;
                now = next;
            }
            pacer.frameShown(swap);
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST(FramePacer, AnUnhonouredVsyncIsFoundAndTheFramesComeAtTheRefreshRate) {
    struct Case {
        double refresh;
        int limit;
        double expectFps;
        bool judged;   ///< a limit below the refresh rate paces anyway: vsync goes unjudged
    } cases[] = {
        {60, FramePacer::NO_LIMIT, 60, true},
        {144, FramePacer::NO_LIMIT, 144, true},
        {60, 30, 30, false},
        {0, FramePacer::NO_LIMIT, FramePacer::DEFAULT_REFRESH, true},   // a display that does not say
        {60, 120, 120, true},   // a limit above the refresh rate still caps an unpaced display
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.refresh) + " Hz, limit " + std::to_string(c.limit));
        FakeDisplay d;
        d.refresh = c.refresh;
        d.pacer.setLimit(c.limit);
        d.run(1.0, 0.002);   // found out within the first window of frames
        EXPECT_EQ(d.pacer.vsyncHonoured(), !c.judged);
        const int frames = d.run(2.0, 0.002);
        EXPECT_NEAR(frames / 2.0, c.expectFps, 1.0);
    }
}

TEST(FramePacer, AnHonouredVsyncIsLeftToPaceAlone) {
    FakeDisplay d;
    d.vsync = true;
    EXPECT_NEAR(d.run(2.0, 0.004), 120, 1);
    EXPECT_TRUE(d.pacer.vsyncHonoured());
    EXPECT_EQ(d.pacer.sleptSeconds(), 0.0);
    EXPECT_GT(d.pacer.medianSwapSeconds(), 0.01);   // the swaps waited for the display

    d.pacer.setLimit(30);   // a limit below the refresh rate paces even a vsynced display
    EXPECT_NEAR(d.run(2.0, 0.004), 60, 1);
}

TEST(FramePacer, SlowFramesAreNeitherDelayedNorMadeUpFor) {
    FakeDisplay d;
    d.run(1.0, 0.002);
    ASSERT_FALSE(d.pacer.vsyncHonoured());
    const double slept = d.pacer.sleptSeconds();
    // Frames slower than the refresh rate: nothing to wait for.
    EXPECT_NEAR(d.run(1.0, 0.025), 40, 1);
    EXPECT_NEAR(d.pacer.sleptSeconds(), slept, 1e-9);
    // After a stall (a level loading) the fast frames come at the refresh rate again, not in a
    // burst that makes up for the lost ones.
    d.now += 0.5;
    d.pacer.frameShown(0.0);
    const double start = d.now;
    EXPECT_EQ(d.run(0.05, 0.001), 3);
    EXPECT_NEAR(d.now - start, 3 / 60.0, 0.002);
}

TEST(FramePacer, TheCommandLineLimitWinsOverTheSettingAndZeroTurnsPacingOff) {
    FakeDisplay d;
    d.pacer.lockLimit(30);
    d.pacer.setLimit(120);   // the settings load after the command line
    EXPECT_EQ(d.pacer.limit(), 30);
    d.run(1.0, 0.002);
    EXPECT_NEAR(d.run(2.0, 0.002), 60, 1);

    FakeDisplay free;
    free.pacer.lockLimit(0);
    free.pacer.setLimit(60);
    EXPECT_FALSE(free.pacer.enabled());
    EXPECT_NEAR(free.run(1.0, 0.002), 500, 1);
}

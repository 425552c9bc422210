/*
 * Plays short rides and checks what the engine channels do with them. A test opens a scene through
 * SoundFixture, sets the ranges with init, then mixes playSound requests and body speeds with
 * stretches of frames(), and reads pitch and volume from the channels. Requests only set the wish;
 * the smooth changes happen in the player's update, which frames() calls after moving the clock,
 * so a reading means little before some frames have run. fail and over silence the engine until
 * reset, which is why the crash and goal cases end with a new race.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace {

using EngineSound = SoundFixture;
using Name = Audio::STATE_AUDIO_NAME;

TEST_F(EngineSound, SettingsOfTheRace) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.init(0.5f, 2.f, 4.f);
    EXPECT_FLOAT_EQ(a.pitchMin, 0.8f);
    // This comes to 3 × 0.35 + 0.9 = 1.95, well above the 1.2 set further down, so a reset that
    // forgot to restore the pitch would show.
    EXPECT_FLOAT_EQ(a.pitchMax, 3.f * 0.35000002f + 0.9f);
    EXPECT_FLOAT_EQ(a.oldPitchMax, a.pitchMax);
    EXPECT_EQ(a.notAccVolMax, 0.35f);

    a.playSound(Name::MOTOR_ACC);
    a.pitchMax = 1.2f;   // nitro
    a.fail();
    // There are three things to undo at this point: the throttle state, the changed pitchMax,
    // which comes back from oldPitchMax, and the stop that fail() left behind. The volume limits
    // must come out as they were.
    a.reset();
    EXPECT_EQ(a.motorState, Audio::MOTOR_STATE::WAIT);
    EXPECT_FALSE(a.isAcc);
    EXPECT_FALSE(a.engineStopped());
    EXPECT_FLOAT_EQ(a.pitchMax, a.oldPitchMax);
    EXPECT_EQ(a.notAccVolMin, 0.f);
    EXPECT_EQ(a.notAccVolMax, 0.35f);
    EXPECT_EQ(a.accEngerMin, 0.15f);
    EXPECT_EQ(a.accEngerMax, 0.35f);
    EXPECT_EQ(a.accThrolMin, 0.2f);
    EXPECT_EQ(a.accThrolMax, 0.5f);
}

// The pitch keeps following the ride however long it lasts: higher with speed, higher with the
// throttle open than closed at the same speed, the whole range from standstill to top speed.
TEST_F(EngineSound, PitchFollowsThrottleAndSpeedAllRideLong) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.init(0.f, 1.f, 1.f);   // pitch 0.8 .. 1.25
    eng::AudioSource& throttle = channel(a.OBJ_MOTOR_THROTTLE);
    frames(10.f);            // a long way into the ride
    const float V = kTopSpeed;
    float lastOpen = 0.f;
    for (float share : {0.f, 0.4f, 0.6f, 0.8f, 1.f}) {
        speed(0.f, share * V);
        a.playSound(Name::MOTOR_NOT_ACC);
        // The revs move gradually, so each reading waits 1.5 seconds for them to settle; a shorter
        // wait would measure the way there and not the pitch that belongs to this speed.
        frames(1.5f);
        const float closed = throttle.pitch();
        a.playSound(Name::MOTOR_ACC);
        frames(1.5f);
        const float open = throttle.pitch();
        EXPECT_GT(open, closed + 0.05f) << "throttle at " << share << " of the top speed";
        EXPECT_GT(open, lastOpen + 0.02f) << "faster at " << share;
        // This layer runs 0.2 below the throttle loop but not under 0.8: at 1.25 it plays at 1.05,
        // while at 0.95 the difference of 0.75 is raised to 0.8.
        EXPECT_NEAR(channel(a.OBJ_MOTOR_ACC).pitch(), std::max(open - 0.2f, 0.8f), 1e-5f);
        if (share == 0.f) {
            EXPECT_NEAR(closed, a.pitchMin, 1e-4f) << "standing, throttle shut: idle";
        }
        lastOpen = open;
    }
    EXPECT_NEAR(lastOpen, a.pitchMax, 1e-4f) << "top speed, throttle open";
    // With a top speed of 20 this is |-5| + |-15| = 20, so riding backwards and falling counts as
    // full speed. The throttle is still open from the last round of the loop.
    speed(-0.25f * V, -0.75f * V);   // speed is |v.y| + |v.z|, either way
    frames(1.f);
    EXPECT_NEAR(throttle.pitch(), a.pitchMax, 1e-4f);
}

TEST_F(EngineSound, RevsRiseAndFallSmoothlyAndSagOnALanding) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.init(0.f, 1.f, 1.f);
    eng::AudioSource& throttle = channel(a.OBJ_MOTOR_THROTTLE);
    speed(0.f, kTopSpeed);
    a.playSound(Name::MOTOR_ACC);
    // Five frames are enough to leave idle but not to get halfway: between 0.8 and 1.25 the middle
    // is 1.025, and the pitch must still be below it.
    frames(0.1f);
    EXPECT_GT(throttle.pitch(), a.pitchMin);
    EXPECT_LT(throttle.pitch(), a.pitchMin + 0.5f * (a.pitchMax - a.pitchMin)) << "no jump to full revs";
    frames(1.f);
    ASSERT_NEAR(throttle.pitch(), a.pitchMax, 1e-4f);

    // One frame later the pitch must have lost more than a fifth of its range, so it lies under
    // 1.25 - 0.09 = 1.16. Throttle and speed have not changed, so half a second brings it back to
    // the top.
    a.motorDropGround(1.f);   // the hardest landing
    frames(0.02f);
    const float sag = throttle.pitch();
    EXPECT_LT(sag, a.pitchMax - 0.2f * (a.pitchMax - a.pitchMin));
    frames(0.5f);
    EXPECT_NEAR(throttle.pitch(), a.pitchMax, 1e-4f) << "and the revs climb back";

    a.playSound(Name::MOTOR_NOT_ACC);
    frames(0.1f);
    EXPECT_GT(throttle.pitch(), a.pitchMax - 0.5f * (a.pitchMax - a.pitchMin)) << "no drop to idle at once";
    speed(0.f, 0.f);
    frames(1.f);
    EXPECT_NEAR(throttle.pitch(), a.pitchMin, 1e-4f);
}

// The idle loop runs against the revs: 0.35 while standing with the throttle shut, nothing at top
// speed with it open.
TEST_F(EngineSound, IdleFadesAsTheRevsRise) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.init(0.f, 0.f, 0.f);   // idle volume 0 .. 0.35
    eng::AudioSource& idle = channel(a.OBJ_MOTOR_NOT_ACC);
    a.playSound(Name::MOTOR_NOT_ACC);
    frames(0.5f);
    EXPECT_NEAR(idle.volume(), 0.35f, 1e-5f) << "at rest";
    speed(0.f, kTopSpeed);
    a.playSound(Name::MOTOR_ACC);
    frames(1.f);
    EXPECT_NEAR(idle.volume(), 0.f, 1e-5f) << "at top speed under throttle";
}

TEST_F(EngineSound, ThrottleLoopsSwellAndFade) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.init(0.f, 0.f, 0.f);
    eng::AudioSource& acc = channel(a.OBJ_MOTOR_ACC);
    eng::AudioSource& throttle = channel(a.OBJ_MOTOR_THROTTLE);
    a.playSound(Name::MOTOR_ACC);
    frames(0.2f);   // 1 per second
    EXPECT_NEAR(acc.volume(), 0.2f, 1e-4f);
    EXPECT_NEAR(throttle.volume(), 0.2f, 1e-4f);
    // After 1.2 seconds at 1 per second the loops would be far past their limits of 0.35 and 0.5.
    // The tolerance is one frame's step of 0.02 and a little for rounding.
    frames(1.f);   // capped, give or take a frame's step
    EXPECT_NEAR(acc.volume(), 0.35f, 0.021f);
    EXPECT_NEAR(throttle.volume(), 0.5f, 0.021f);
    // The request was made 1.2 seconds ago, yet the start time equals the present: update moves it
    // along for as long as the throttle is open. The same holds for startNotAccTime below.
    EXPECT_FLOAT_EQ(a.startAccTime, eng::Time::time);

    a.playSound(Name::MOTOR_NOT_ACC);
    const float from = throttle.volume();
    frames(0.2f);   // half as fast down
    EXPECT_NEAR(throttle.volume(), from - 0.1f, 1e-4f);
    // The fall ends at the lower limits, 0.15 and 0.2, not at silence. A frame's step is now 0.01,
    // hence the smaller tolerance.
    frames(2.f);
    EXPECT_NEAR(acc.volume(), 0.15f, 0.011f);
    EXPECT_NEAR(throttle.volume(), 0.2f, 0.011f);
    EXPECT_FLOAT_EQ(a.startNotAccTime, eng::Time::time);
}

// A crash cuts the engine, the goal winds it down; either way it stays silent whatever the
// controls still ask for, until the next race resets it.
TEST_F(EngineSound, EngineFallsSilentAfterACrashAndAfterTheGoal) {
    // Both times count in seconds from the stop. An audibleAt of 0 skips the check for a slow
    // ending, since a crash may cut the sound at once.
    struct Case {
        const char* end;
        void (Audio::*stop)();
        float audibleAt, silentBy;
    };
    for (const Case& c : {Case{"crash", &Audio::fail, 0.f, 0.3f}, Case{"goal", &Audio::over, 0.5f, 1.5f}}) {
        Audio& a = open(ApplicationLevel::PLAY_GAME);
        a.init(0.f, 1.f, 1.f);
        const Audio::Channel* engine[] = {&a.OBJ_MOTOR_ACC, &a.OBJ_MOTOR_THROTTLE, &a.OBJ_MOTOR_NOT_ACC, &a.OBJ_MOTOR_NOTIR};
        // A channel can go on playing at volume 0, so both conditions are needed to call it heard.
        auto audible = [&] {
            for (const Audio::Channel* ch : engine)
                if (channel(*ch).isPlaying() && channel(*ch).volume() > 0.f) return true;
            return false;
        };
        speed(0.f, kTopSpeed);
        // Asking for idle first and throttle second leaves the idle loop and both throttle loops
        // running; with the nitro, all four engine channels have something to stop.
        a.playSound(Name::MOTOR_NOT_ACC);
        a.playSound(Name::MOTOR_ACC);
        a.playSound(Name::MOTOR_NOTIR);
        frames(1.f);
        ASSERT_TRUE(audible());
        (a.*c.stop)();
        EXPECT_FALSE(channel(a.OBJ_MOTOR_NOTIR).isPlaying()) << c.end << ": the nitro stops at once";
        if (c.audibleAt > 0.f) {
            frames(c.audibleAt);
            EXPECT_TRUE(audible()) << c.end << ": winds down, not cut";
        }
        frames(c.silentBy - c.audibleAt);
        EXPECT_FALSE(audible()) << c.end;
        for (const Audio::Channel* ch : engine) EXPECT_FALSE(channel(*ch).isPlaying()) << c.end;
        // The controls go on asking (the idle request comes every physics step), a pause ends.
        for (int i = 0; i < 50; ++i) {
            a.playSound(Name::MOTOR_NOT_ACC);
            a.playSound(Name::MOTOR_ACC);
            a.playSound(Name::MOTOR_NOTIR);
            frames(0.02f);
        }
        // A pause and resume could restart the loops, and setting the state back to WAIT keeps the
        // next idle request from being dropped as a repeat. What holds the engine silent here must
        // therefore be the stop itself.
        a.stopAllSound();
        a.motorState = Audio::MOTOR_STATE::WAIT;
        a.resume();
        a.playSound(Name::MOTOR_NOT_ACC);
        frames(0.5f);
        EXPECT_FALSE(audible()) << c.end << " stays silent";

        a.reset();   // the next race
        a.playSound(Name::MOTOR_ACC);
        frames(0.5f);
        EXPECT_TRUE(audible()) << "after " << c.end;
    }
}

TEST_F(EngineSound, OnlyTheRaceShapesTheEngine) {
    Audio& menu = open(ApplicationLevel::CHOOSE_LEVEL);
    // The throttle flag is set by hand and half a second of updates follows, yet the volume stays
    // at 0, because the menu scene does not shape the engine.
    menu.isAcc = true;
    frames(0.5f);
    EXPECT_EQ(channel(menu.OBJ_MOTOR_ACC).volume(), 0.f);

    Audio& race = open(ApplicationLevel::PLAY_GAME);
    // With no motorcycle to read a speed from, the open throttle has no effect on the revs: pitch
    // stays at its minimum and the idle loop at its full volume.
    hub->ct_motor->myMotor.reset();   // between races: no motorcycle
    race.playSound(Name::MOTOR_ACC);
    frames(0.1f);
    EXPECT_NEAR(channel(race.OBJ_MOTOR_THROTTLE).pitch(), race.pitchMin, 1e-6f);
    EXPECT_NEAR(channel(race.OBJ_MOTOR_NOT_ACC).volume(), race.notAccVolMax, 1e-6f);
}

}  // namespace

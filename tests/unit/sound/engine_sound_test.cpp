#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace {

using EngineSound = SoundFixture;
using Name = Audio::STATE_AUDIO_NAME;

TEST_F(EngineSound, SettingsOfTheRace) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.init(0.5f, 2.f, 4.f);
    EXPECT_FLOAT_EQ(a.pitchMin, 0.8f);
    EXPECT_FLOAT_EQ(a.pitchMax, 3.f * 0.35000002f + 0.9f);
    EXPECT_FLOAT_EQ(a.oldPitchMax, a.pitchMax);
    EXPECT_EQ(a.notAccVolMax, 0.35f);

    a.over();
    EXPECT_EQ(a.accThrolMin, 0.15f);
    EXPECT_EQ(a.notAccVolMax, 0.2f);
    EXPECT_EQ(a.accEngerMin, 0.05f);
    a.fail();
    EXPECT_EQ(a.accThrolMin, 0.2f);
    EXPECT_EQ(a.notAccVolMax, 0.3f);
    EXPECT_EQ(a.accEngerMin, 0.1f);

    a.playSound(Name::MOTOR_ACC);
    a.pitchMax = 1.2f;   // nitro
    a.reset();
    EXPECT_EQ(a.motorState, Audio::MOTOR_STATE::WAIT);
    EXPECT_FALSE(a.isAcc);
    EXPECT_FLOAT_EQ(a.pitchMax, a.oldPitchMax);
    EXPECT_EQ(a.notAccVolMin, 0.f);
    EXPECT_EQ(a.notAccVolMax, 0.35f);
    EXPECT_EQ(a.accEngerMin, 0.15f);
    EXPECT_EQ(a.accEngerMax, 0.35f);
    EXPECT_EQ(a.accThrolMin, 0.2f);
    EXPECT_EQ(a.accThrolMax, 0.5f);
}

TEST_F(EngineSound, PitchRisesOverTheUpperHalfOfTheSpeedRange) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.pitchMin = 0.8f;
    a.pitchMax = 1.6f;
    a.playSound(Name::MOTOR_ACC);
    struct Case {
        float vy, vz, pitch;
    };
    const float V = kTopSpeed;
    const Case cases[] = {
        {0.f, 0.f, 0.8f},
        {0.f, V / 2, 0.8f},               // at half the top speed: still the lowest pitch
        {0.f, 0.75f * V, 1.2f},           // halfway up the upper half
        {-0.25f * V, -0.5f * V, 1.2f},    // speed is |v.y| + |v.z|, either way
        {0.f, V, 1.6f},
        {0.f, 1.5f * V, 1.6f},            // above the top speed
    };
    for (const Case& c : cases) {
        speed(c.vy, c.vz);
        frames(0.02f);
        EXPECT_NEAR(channel(a.OBJ_MOTOR_THROTTLE).pitch(), c.pitch, 1e-5f) << c.vy << " " << c.vz;
        EXPECT_NEAR(channel(a.OBJ_MOTOR_ACC).pitch(), std::max(c.pitch - 0.2f, 0.8f), 1e-5f) << c.vy << " " << c.vz;
    }
    GameData::isFail = true;   // a crashed motorcycle counts as standing still
    frames(0.02f);
    EXPECT_NEAR(channel(a.OBJ_MOTOR_THROTTLE).pitch(), 0.8f, 1e-5f);
}

TEST_F(EngineSound, ReleasedThrottleFallsOneUnitOfPitchPerSecond) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.pitchMin = 0.8f;
    a.pitchMax = 1.7f;
    a.playSound(Name::MOTOR_ACC);
    speed(0.f, kTopSpeed * 2.f);
    frames(0.02f);
    ASSERT_NEAR(channel(a.OBJ_MOTOR_ACC).pitch(), 1.5f, 1e-5f);
    a.playSound(Name::MOTOR_NOT_ACC);   // released at pitch 1.5
    frames(0.35f, 0.01f);
    EXPECT_NEAR(channel(a.OBJ_MOTOR_THROTTLE).pitch(), 1.15f, 1e-4f);
    frames(0.35f, 0.01f);
    EXPECT_NEAR(channel(a.OBJ_MOTOR_THROTTLE).pitch(), 0.8f, 1e-4f);   // 0.7 s after the release
    frames(1.f);
    EXPECT_NEAR(channel(a.OBJ_MOTOR_THROTTLE).pitch(), 0.8f, 1e-5f);
    EXPECT_NEAR(channel(a.OBJ_MOTOR_ACC).pitch(), 0.8f, 1e-5f);
}

TEST_F(EngineSound, IdleFadesAsTheSpeedRises) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.init(0.f, 0.f, 0.f);   // idle volume 0 .. 0.35
    struct Case {
        float vz, volume;
    };
    for (Case c : {Case{0.f, 0.35f}, Case{kTopSpeed / 4, 0.175f}, Case{kTopSpeed / 2, 0.f}, Case{kTopSpeed, 0.f}}) {
        speed(0.f, c.vz);
        frames(0.02f);
        EXPECT_NEAR(channel(a.OBJ_MOTOR_NOT_ACC).volume(), c.volume, 1e-5f) << c.vz;
    }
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
    frames(1.f);   // capped, give or take a frame's step
    EXPECT_NEAR(acc.volume(), 0.35f, 0.021f);
    EXPECT_NEAR(throttle.volume(), 0.5f, 0.021f);
    EXPECT_EQ(a.startAccTime, eng::Time::time);

    a.playSound(Name::MOTOR_NOT_ACC);
    const float from = throttle.volume();
    frames(0.2f);   // half as fast down
    EXPECT_NEAR(throttle.volume(), from - 0.1f, 1e-4f);
    frames(2.f);
    EXPECT_NEAR(acc.volume(), 0.15f, 0.011f);
    EXPECT_NEAR(throttle.volume(), 0.2f, 0.011f);
    EXPECT_EQ(a.startNotAccTime, eng::Time::time);
}

TEST_F(EngineSound, OnlyTheRaceShapesTheEngine) {
    Audio& menu = open(ApplicationLevel::CHOOSE_LEVEL);
    menu.isAcc = true;
    frames(0.5f);
    EXPECT_EQ(channel(menu.OBJ_MOTOR_ACC).volume(), 0.f);

    Audio& race = open(ApplicationLevel::PLAY_GAME);
    hub->ct_motor->myMotor.reset();   // between races: no motorcycle
    race.playSound(Name::MOTOR_ACC);
    frames(0.1f);
    EXPECT_NEAR(channel(race.OBJ_MOTOR_THROTTLE).pitch(), race.pitchMin, 1e-6f);
    EXPECT_NEAR(channel(race.OBJ_MOTOR_NOT_ACC).volume(), race.notAccVolMax, 1e-6f);
}

}  // namespace

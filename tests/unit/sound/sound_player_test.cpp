/*
 * Checks which channel a request reaches, with which clip and settings, and what stops, pauses and
 * resumes it. SoundFixture opens a menu or race scene on a silent device whose playback follows
 * real time, so wait() moves the sounds along without running the player's update, and frames() is
 * needed only where update does the work, as with the race music. The switches and the
 * small-screen flag are shared global state: SetUp puts them back before a test, but open() does
 * not, so a test that opens several scenes carries its own changes along.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SoundFixture.h"

namespace {

using Sounds = SoundFixture;
using Name = Audio::STATE_AUDIO_NAME;
using MOTOR_STATE = Audio::MOTOR_STATE;

TEST_F(Sounds, ChannelsAreMadeOnceWithTheirClipsLoaded) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    for (const Audio::Channel* c : {&a.OBJ_GUI_BACKGROUND, &a.OBJ_UI_ONE, &a.OBJ_UI_MODEL_BOUNCE, &a.OBJ_MOTOR_DROP}) {
        ASSERT_TRUE(*c);
        // The channels are child objects of the player, which the test of unknown names relies on
        // when it walks the children to look at them all.
        EXPECT_EQ((*c)->transform().parent(), &a.transform());
        EXPECT_FALSE(channel(*c).playOnAwake);
    }
    EXPECT_EQ(a.OBJ_MOTOR_ACC->name(), "OBJ_MOTOR_ACC");
    // Engine loops start silent: the engine shaping raises them.
    EXPECT_EQ(channel(a.OBJ_MOTOR_THROTTLE).volume(), 0.f);
    for (const Audio::Clip* clip : {&a.button, &a.guiBackground, &a.motorBoomFive, &a.motorAcc, &a.motorThrol,
                                    &a.motorNotAcc, &a.pickUp, &a.countDownFirst, &a.fireworks, &a.bounce, &a.lift,
                                    &a.motorStart, &a.upgrade})
        EXPECT_TRUE(*clip);
    EXPECT_EQ(a.countDownFirst, a.countDownSecond);   // one file serves both beeps
}

TEST_F(Sounds, SwitchesDecideWhatPlays) {
    struct Case {
        int sounds, music, scene;
        Name name;
        bool plays;
    };
    const Case cases[] = {
        {0, 1, ApplicationLevel::CHOOSE_LEVEL, Name::GUI_BACKGROUND, true},
        {0, 1, ApplicationLevel::CHOOSE_LEVEL, Name::GUI_BUTTON, false},
        {0, 0, ApplicationLevel::CHOOSE_LEVEL, Name::GUI_BACKGROUND, false},
        {1, 0, ApplicationLevel::CHOOSE_LEVEL, Name::GUI_BACKGROUND, false},
        {1, 0, ApplicationLevel::CHOOSE_LEVEL, Name::GUI_BUTTON, true},
        {1, 1, ApplicationLevel::CHOOSE_LEVEL, Name::GUI_BACKGROUND, true},
        {1, 1, ApplicationLevel::PLAY_GAME, Name::GUI_BACKGROUND, false},   // the music is the menus' only
        {0, 1, ApplicationLevel::PLAY_GAME, Name::UI_PICKUP, false},
        {1, 1, ApplicationLevel::PLAY_GAME, Name::UI_PICKUP, true},
    };
    for (const Case& c : cases) {
        Audio& a = open(c.scene);
        // The scene is already open when the switches change, so playSound has to look at them at
        // the moment of the request. Music decides over the background loop alone and sounds over
        // the rest, neither standing in for the other.
        FileData::sounds = c.sounds;
        FileData::music = c.music;
        a.playSound(c.name);
        const Audio::Channel& ch = c.name == Name::GUI_BACKGROUND ? a.OBJ_GUI_BACKGROUND
                                   : c.name == Name::GUI_BUTTON   ? a.OBJ_GUI_ONE
                                                                  : a.OBJ_UI_ONE;
        EXPECT_EQ(channel(ch).isPlaying(), c.plays) << "sounds " << c.sounds << " music " << c.music << " scene "
                                                    << c.scene << " sound " << static_cast<int>(c.name);
    }
}

TEST_F(Sounds, NamesOutsideTheListAndUiBackgroundPlayNothing) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    // These numbers are cast straight to the enum, so playSound has to cope with values that match
    // no sound, negative ones included, without starting a channel or touching the engine state.
    for (int v : {0, 10, 36, -1, 1000}) a.playSound(static_cast<Name>(v));
    for (auto* c : a.gameObject().transform().children()) EXPECT_FALSE(c->gameObject().getComponent<eng::AudioSource>()->isPlaying()) << c->gameObject().name();
    EXPECT_EQ(a.motorState, MOTOR_STATE::WAIT);
}

TEST_F(Sounds, SmallScreensHearNoObstacles) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    // The flag is set after the clips were loaded, so here it is the request that is refused, not
    // a clip that is missing.
    GameData::isSmallScreen = true;
    for (Name n : {Name::UI_LIFT, Name::UI_FAN, Name::UI_BOMB, Name::UI_ROLL_MU, Name::UI_BOUNCE}) a.playSound(n);
    for (const Audio::Channel* c : {&a.OBJ_UI_MODEL_LIFT, &a.OBJ_UI_MODEL_FAN, &a.OBJ_UI_MODEL_BOMB,
                                    &a.OBJ_UI_MODEL_ROLL, &a.OBJ_UI_MODEL_BOUNCE})
        EXPECT_FALSE(channel(*c).isPlaying()) << (*c)->name();
    a.playSound(Name::UI_PICKUP);   // the rest still plays
    EXPECT_TRUE(channel(a.OBJ_UI_ONE).isPlaying());

    // Below 500 pixels the obstacle clips are not even loaded.
    eng::Screen::setSize(480, 320);
    Audio& narrow = open(ApplicationLevel::PLAY_GAME);
    for (const Audio::Clip* clip : {&narrow.lift, &narrow.fan, &narrow.bomb, &narrow.roll_mu, &narrow.roll_tie,
                                    &narrow.revolute, &narrow.drop, &narrow.crashPlate, &narrow.bounce})
        EXPECT_FALSE(*clip);
    EXPECT_TRUE(narrow.motorAcc);
}

// Several sounds share a channel, so each request has to write clip, loop, volume and pitch anew.
// The second countdown beep leaves its channel at pitch 0.5, an octave down, and the next case on
// the same channel expects 1 again.
TEST_F(Sounds, ChannelSettingsFollowTheTable) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    struct Case {
        Name name;
        const Audio::Channel* channel;
        const Audio::Clip* clip;
        bool loop;
        float volume, pitch;
    };
    const Case cases[] = {
        {Name::UI_COUNT_DOWN_FIRST, &a.OBJ_UI_ONE, &a.countDownFirst, false, 0.5f, 1.f},
        {Name::UI_COUNT_DOWN_SECOND, &a.OBJ_UI_ONE, &a.countDownSecond, false, 1.f, 0.5f},
        {Name::UI_COUNT_DOWN_OTHER, &a.OBJ_UI_ONE, &a.countDownSecond, false, 1.f, 1.f},
        {Name::UI_NUMBERADD, &a.OBJ_UI_ONE, &a.numberAdd, true, 1.f, 1.f},
        {Name::UI_FIRE_WORK, &a.OBJ_UI_ONE, &a.fireworks, false, 0.6f, 1.f},
        {Name::UI_HAPPY, &a.OBJ_UI_TWO, &a.happy, false, 0.6f, 1.f},
        {Name::GUI_MOTOR_BOOM_FOUR, &a.OBJ_GUI_ONE, &a.motorBoomFour, false, 0.8f, 1.f},
        {Name::GUI_MOTOR_BOOM_FIVE, &a.OBJ_GUI_ONE, &a.motorBoomFive, false, 0.6f, 1.f},
        {Name::UI_LIFT, &a.OBJ_UI_MODEL_LIFT, &a.lift, true, 1.f, 1.f},
        {Name::UI_CRASH_PLATE, &a.OBJ_UI_MODEL_CRASHPLATE, &a.crashPlate, false, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        a.stopSound(Name::UI_NUMBERADD);   // frees the shared channel for the next case
        a.playSound(c.name);
        eng::AudioSource& s = channel(*c.channel);
        EXPECT_TRUE(s.isPlaying()) << static_cast<int>(c.name);
        EXPECT_EQ(s.clip(), *c.clip) << static_cast<int>(c.name);
        EXPECT_EQ(s.loop(), c.loop) << static_cast<int>(c.name);
        EXPECT_FLOAT_EQ(s.volume(), c.volume) << static_cast<int>(c.name);
        EXPECT_FLOAT_EQ(s.pitch(), c.pitch) << static_cast<int>(c.name);
    }
}

// Asks for each sound twice, 0.1 seconds apart, and reads the playing position to tell a restart
// from a sound that ran on.
TEST_F(Sounds, RestartRules) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    struct Case {
        Name name;
        const Audio::Channel* channel;
        bool restarts;
    };
    const Case cases[] = {
        {Name::UI_PICKUP, &a.OBJ_UI_ONE, true},         // stops and starts again
        {Name::UI_PERSON_DIE, &a.OBJ_UI_TWO, true},     // starts again
        {Name::UI_BOMB, &a.OBJ_UI_MODEL_BOMB, true},
        {Name::UI_LIFT, &a.OBJ_UI_MODEL_LIFT, false},   // a running loop continues undisturbed
        {Name::UI_FAN, &a.OBJ_UI_MODEL_FAN, false},
        {Name::UI_ROLL_MU, &a.OBJ_UI_MODEL_ROLL, false},
        {Name::UI_ROLL_TIE, &a.OBJ_UI_MODEL_ROLL_TIE, false},
        {Name::UI_REVOLUTE, &a.OBJ_UI_MODEL_REVOLUTE, false},
        {Name::MOTOR_NOTIR, &a.OBJ_MOTOR_NOTIR, false},
        {Name::MOTOR_DROP, &a.OBJ_MOTOR_DROP, false},   // a landing while one plays is not heard again
    };
    for (const Case& c : cases) {
        a.playSound(c.name);
        wait(0.1f);
        const float before = channel(*c.channel).time();
        // The position must have moved clearly away from the start, or a restart and a sound left
        // alone would look the same below.
        ASSERT_GT(before, 0.05f) << static_cast<int>(c.name);
        a.playSound(c.name);
        EXPECT_TRUE(channel(*c.channel).isPlaying()) << static_cast<int>(c.name);
        // No real time passes between the second request and this reading, so a restarted sound
        // stands near 0 and an undisturbed one exactly where it was.
        if (c.restarts) EXPECT_LT(channel(*c.channel).time(), 0.01f) << static_cast<int>(c.name);
        else EXPECT_FLOAT_EQ(channel(*c.channel).time(), before) << static_cast<int>(c.name);
    }
}

TEST_F(Sounds, NumberAddKeepsOneLoopUntilStopped) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    eng::AudioSource& s = channel(a.OBJ_UI_ONE);
    a.playSound(Name::UI_NUMBERADD);
    for (int frame = 0; frame < 10; ++frame) {   // requested every frame of a count-up
        wait(0.02f);
        a.playSound(Name::UI_NUMBERADD);
    }
    EXPECT_TRUE(s.isPlaying());
    // Ten waits of 0.02 seconds add up to 0.2. Had any of the requests restarted the loop, the
    // position would be smaller.
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
    a.stopSound(Name::UI_NUMBERADD);
    EXPECT_FALSE(s.isPlaying());
    // Stopping also takes the clip off the channel, so the next request has to set it again and
    // begins at 0.
    EXPECT_FALSE(s.clip());
    a.playSound(Name::UI_NUMBERADD);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
}

// The clock is set by hand and no frame runs, so the start times seen here come from the requests
// alone. A request for the state the engine is already in must neither restart a loop nor move its
// start time.
TEST_F(Sounds, EngineStatesIgnoreTheirOwnRequests) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    eng::Time::time = 5.f;
    a.playSound(Name::MOTOR_ACC);
    EXPECT_EQ(a.motorState, MOTOR_STATE::ACC);
    EXPECT_TRUE(a.isAcc);
    EXPECT_EQ(a.startAccTime, 5.f);
    EXPECT_TRUE(channel(a.OBJ_MOTOR_ACC).isPlaying());
    EXPECT_TRUE(channel(a.OBJ_MOTOR_THROTTLE).isPlaying());
    EXPECT_TRUE(channel(a.OBJ_MOTOR_THROTTLE).loop());
    wait(0.3f);
    a.playSound(Name::MOTOR_ACC);   // a second request while accelerating: the loops run on
    EXPECT_NEAR(channel(a.OBJ_MOTOR_THROTTLE).time(), 0.3f, 1e-3f);

    eng::Time::time = 6.f;
    a.playSound(Name::MOTOR_NOT_ACC);
    EXPECT_EQ(a.motorState, MOTOR_STATE::NOTACC);
    EXPECT_FALSE(a.isAcc);
    EXPECT_EQ(a.startNotAccTime, 6.f);
    EXPECT_TRUE(channel(a.OBJ_MOTOR_NOT_ACC).isPlaying());
    EXPECT_TRUE(channel(a.OBJ_MOTOR_THROTTLE).isPlaying());   // fades under the idle loop
    eng::Time::time = 7.f;
    // Braking asks for the same closed throttle that is already in force, so the start time stays
    // at 6 though the clock says 7.
    a.playSound(Name::MOTOR_BRAKE);   // after MOTOR_NOT_ACC: nothing
    EXPECT_EQ(a.startNotAccTime, 6.f);

    a.playSound(Name::MOTOR_START);
    EXPECT_EQ(a.motorState, MOTOR_STATE::START);
    EXPECT_FLOAT_EQ(channel(a.OBJ_MOTOR_START).volume(), 0.6f);
    wait(0.2f);
    a.playSound(Name::MOTOR_START);
    EXPECT_NEAR(channel(a.OBJ_MOTOR_START).time(), 0.2f, 1e-3f);

    a.stopSound(Name::MOTOR_ACC);   // the throttle loop only; the engine layer stays
    EXPECT_FALSE(channel(a.OBJ_MOTOR_ACC).isPlaying());
    EXPECT_TRUE(channel(a.OBJ_MOTOR_THROTTLE).isPlaying());
}

// The nitro sets the same flag and start time as opening the throttle, without a MOTOR_ACC
// request, but its own sound plays once and does not loop.
TEST_F(Sounds, NitroCountsAsThrottle) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    eng::Time::time = 3.f;
    a.playSound(Name::MOTOR_NOTIR);
    EXPECT_TRUE(a.isAcc);
    EXPECT_EQ(a.startAccTime, 3.f);
    EXPECT_FALSE(channel(a.OBJ_MOTOR_NOTIR).loop());
    a.stopSound(Name::MOTOR_NOTIR);
    EXPECT_FALSE(channel(a.OBJ_MOTOR_NOTIR).isPlaying());
}

// One name can stop more than its own channel: the request for UI_ROLL_TIE ends both rolling
// sounds and leaves the fan running. A bomb is not covered by stopSound at all, so the call
// changes nothing.
TEST_F(Sounds, StopSoundTouchesOnlyItsChannels) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    a.playSound(Name::UI_ROLL_MU);
    a.playSound(Name::UI_ROLL_TIE);
    a.playSound(Name::UI_FAN);
    a.stopSound(Name::UI_ROLL_TIE);   // both roll channels
    EXPECT_FALSE(channel(a.OBJ_UI_MODEL_ROLL).isPlaying());
    EXPECT_FALSE(channel(a.OBJ_UI_MODEL_ROLL_TIE).isPlaying());
    EXPECT_TRUE(channel(a.OBJ_UI_MODEL_FAN).isPlaying());
    a.playSound(Name::UI_BOMB);
    a.stopSound(Name::UI_BOMB);   // not a stoppable sound
    EXPECT_TRUE(channel(a.OBJ_UI_MODEL_BOMB).isPlaying());
}

TEST_F(Sounds, PauseStopsTheLoopsAndResumeRestartsExactlyThose) {
    struct Case {
        bool acc, idle, nitro;
    };
    // The first case asks for throttle and then idle, which leaves all the engine loops running at
    // once; the second has idle and nitro without throttle; the third has throttle alone.
    for (Case c : {Case{true, true, false}, Case{false, true, true}, Case{true, false, false}}) {
        Audio& a = open(ApplicationLevel::PLAY_GAME);
        if (c.acc) a.playSound(Name::MOTOR_ACC);
        if (c.idle) {
            a.playSound(Name::MOTOR_NOT_ACC);
            // With the state back at WAIT, motorState no longer tells that the idle loop was
            // running, yet resume must bring it back. It has to go by what the pause stopped.
            if (!c.acc) a.motorState = MOTOR_STATE::WAIT;
        }
        if (c.nitro) a.playSound(Name::MOTOR_NOTIR);
        a.playSound(Name::UI_BOMB);
        a.playSound(Name::UI_FAN);
        a.playSound(Name::UI_CHEER_UP);
        a.stopAllSound();
        for (const Audio::Channel* ch : {&a.OBJ_MOTOR_ACC, &a.OBJ_MOTOR_THROTTLE, &a.OBJ_MOTOR_NOT_ACC, &a.OBJ_MOTOR_NOTIR,
                                         &a.OBJ_UI_MODEL_FAN, &a.OBJ_UI_TWO})
            EXPECT_FALSE(channel(*ch).isPlaying()) << (*ch)->name();
        EXPECT_TRUE(channel(a.OBJ_UI_MODEL_BOMB).isPlaying());   // one-shots of the obstacles play out
        a.resume();
        // Each loop is compared with what the case started, so one that comes back without having
        // played before the pause fails as surely as one that stays away.
        EXPECT_EQ(channel(a.OBJ_MOTOR_ACC).isPlaying(), c.acc);
        EXPECT_EQ(channel(a.OBJ_MOTOR_THROTTLE).isPlaying(), c.acc);
        EXPECT_EQ(channel(a.OBJ_MOTOR_NOT_ACC).isPlaying(), c.idle);
        EXPECT_EQ(channel(a.OBJ_MOTOR_NOTIR).isPlaying(), c.nitro);
        EXPECT_FALSE(channel(a.OBJ_UI_MODEL_FAN).isPlaying());   // the fan asks again itself
    }
}

// Each big map's theme has its own loop; the music switch starts and stops it within a frame,
// a pause leaves it playing, and the menus never hear it.
TEST_F(Sounds, RaceMusicFollowsTheBigMapAndTheMusicSwitch) {
    // The map index is global and the fixture does not reset it, so it is put back at the end for
    // the tests that follow.
    const int savedMap = GameData::bigMapIndex;
    for (int map = 0; map < 4; ++map) {
        GameData::bigMapIndex = map;
        Audio& a = open(ApplicationLevel::PLAY_GAME);
        eng::AudioSource& music = channel(a.OBJ_UI_BACKGROUND);
        // No request is made for this music. One frame is enough, because update itself compares
        // the switch with what is playing, here and after each change of the switch below.
        frames(0.02f);
        ASSERT_TRUE(music.isPlaying()) << map;
        EXPECT_TRUE(music.loop());
        // Loading the same name again must give the very clip the channel holds, so this also
        // relies on clips being shared between loads.
        EXPECT_EQ(music.clip(), eng::AudioClip::load(Audio::RACE_MUSIC_CLIPS[map])) << map;
        // The music is held against the throttle loop's upper limit, 0.5.
        EXPECT_LT(music.volume(), a.accThrolMax) << "under the engine";
        a.stopAllSound();
        EXPECT_TRUE(music.isPlaying()) << "a pause keeps the music";
        FileData::music = 0;
        frames(0.02f);
        EXPECT_FALSE(music.isPlaying()) << "music switched off";
        FileData::music = 1;
        frames(0.02f);
        EXPECT_TRUE(music.isPlaying()) << "and on again";
    }
    GameData::bigMapIndex = 1;
    // The music switch is on and a valid map is set, so the scene alone is what keeps the race
    // music silent here.
    Audio& menu = open(ApplicationLevel::CHOOSE_LEVEL);
    frames(0.1f);
    EXPECT_FALSE(channel(menu.OBJ_UI_BACKGROUND).isPlaying());
    GameData::bigMapIndex = savedMap;
}

TEST_F(Sounds, ResumeObeysTheSwitches) {
    Audio& a = open(ApplicationLevel::CHOOSE_LEVEL);
    a.playSound(Name::GUI_BACKGROUND);
    // This stop takes the clip away, so resume cannot simply continue the channel; it has to
    // request the menu music afresh, with its volume of 0.7.
    a.stopSound(Name::GUI_BACKGROUND);
    EXPECT_FALSE(channel(a.OBJ_GUI_BACKGROUND).clip());
    a.resume();   // music on: the menu music comes back
    EXPECT_TRUE(channel(a.OBJ_GUI_BACKGROUND).isPlaying());
    EXPECT_FLOAT_EQ(channel(a.OBJ_GUI_BACKGROUND).volume(), 0.7f);

    Audio& race = open(ApplicationLevel::PLAY_GAME);
    race.playSound(Name::MOTOR_ACC);
    race.stopAllSound();
    // The sounds are switched off during the pause. The throttle loop was playing when the pause
    // began, but the switch as it stands at resume decides.
    FileData::sounds = 0;
    race.resume();
    EXPECT_FALSE(channel(race.OBJ_MOTOR_THROTTLE).isPlaying());
}

// Motorcycles 0 to 3 have a clip each and any other number tried here, above the range or
// negative, gets the fifth.
TEST_F(Sounds, RevsByMotorcycle) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    struct Case {
        int motor;
        const Audio::Clip* clip;
    };
    for (Case c : {Case{0, &a.motorBoomOne}, Case{1, &a.motorBoomTwo}, Case{2, &a.motorBoomThree},
                   Case{3, &a.motorBoomFour}, Case{4, &a.motorBoomFive}, Case{9, &a.motorBoomFive},
                   Case{-1, &a.motorBoomFive}}) {
        a.motorBoomChoice(c.motor);
        EXPECT_EQ(channel(a.OBJ_GUI_ONE).clip(), *c.clip) << c.motor;
        // Without this, a clip that failed to load would pass the comparison above as two empty
        // values.
        EXPECT_TRUE(*c.clip);
    }
}

TEST_F(Sounds, LandingLoudnessFollowsTheFall) {
    Audio& a = open(ApplicationLevel::PLAY_GAME);
    struct Case {
        float fall, volume;
    };
    for (Case c : {Case{10.f, 1.f}, Case{2.5f, 0.5f}, Case{50.f, 1.f}}) {
        a.stopSound(Name::MOTOR_DROP);   // not stoppable: let the previous landing end
        // A landing is not started while another still plays, and stopSound does not end one, so
        // the channel itself is stopped. Otherwise the second and third falls would be ignored and
        // keep the first one's volume.
        channel(a.OBJ_MOTOR_DROP).stop();
        // The fall is divided by 5 before the call, and the volume is that strength capped at 1:
        // 2.5 gives 0.5, while 10 gives 2 and 50 gives 10, both heard at 1.
        a.motorDropGround(c.fall / 5.f);
        EXPECT_FLOAT_EQ(channel(a.OBJ_MOTOR_DROP).volume(), c.volume) << c.fall;
        EXPECT_TRUE(channel(a.OBJ_MOTOR_DROP).isPlaying());
    }
}

}  // namespace

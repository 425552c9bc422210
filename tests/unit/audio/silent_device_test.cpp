// The silent device and the AudioSource component's own rules (no sound card involved).
#include <gtest/gtest.h>

#include "audio_fixtures.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentDevice.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/template/Template.h"

using namespace eng;

namespace {

// No test here waits: advance() adds to the engine's real-time clock, and the expected positions
// follow from that clock alone.
struct SilentAudio : ::testing::Test {
    std::unique_ptr<AudioDevice> device;
    Scene scene{"audio"};
    std::shared_ptr<AudioClip> clip = audiotest::sine(440.f, 1.f, 8000);

    void SetUp() override {
        // The clock is static and would otherwise carry time added by an earlier test into this
        // one.
        Time::resetForTests();
        std::string msg;
        device = AudioDevice::open(/*headless=*/true, &msg);
        ASSERT_TRUE(device->isSilent()) << msg;
        AudioDevice::setCurrent(device.get());
    }
    void TearDown() override { AudioDevice::setCurrent(nullptr); }
    void advance(float seconds) { Time::realtimeSinceStartup += seconds; }
    AudioSource& source(float pitch, bool loop) {
        auto& s = scene.createObject("src").addComponent<AudioSource>();
        s.setClip(clip);
        s.setPitch(pitch);
        s.setLoop(loop);
        return s;
    }
};

TEST_F(SilentAudio, SourcesAdvanceByPitchAndStopOnTime) {
    struct Case {
        float pitch;
        bool loop;
        float after;      // real seconds
        bool playing;
        float time;
    };
    // The expected position is pitch times elapsed time on a one-second clip. Pitch 2 for 0.4 s
    // gives 0.8, while 0.55 s gives 1.1, past the end, so the source has stopped and reads 0. A
    // looping source wraps instead: 1.5 becomes 0.5 and 3.25 becomes 0.25. At pitch 0 the position
    // never moves, so the source never finishes.
    const Case cases[] = {
        {1.f, false, 0.4f, true, 0.4f},  {1.f, false, 1.05f, false, 0.f}, {2.f, false, 0.4f, true, 0.8f},
        {2.f, false, 0.55f, false, 0.f}, {0.5f, false, 1.9f, true, 0.95f}, {1.5f, true, 1.f, true, 0.5f},
        {1.f, true, 3.25f, true, 0.25f}, {0.f, false, 5.f, true, 0.f},
    };
    for (const Case& c : cases) {
        AudioSource& s = source(c.pitch, c.loop);
        s.play();
        advance(c.after);
        EXPECT_EQ(s.isPlaying(), c.playing) << "pitch " << c.pitch << " loop " << c.loop << " after " << c.after;
        EXPECT_NEAR(s.time(), c.time, 1e-3f) << "pitch " << c.pitch << " loop " << c.loop << " after " << c.after;
        s.stop();
    }
}

TEST_F(SilentAudio, PauseHoldsTimeAndPlayRestarts) {
    AudioSource& s = source(1.f, false);
    s.play();
    advance(0.3f);
    s.pause();
    // Longer than the whole clip, so paused time that was wrongly counted would end the source or
    // move its position.
    advance(5.f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 1e-4f);
    s.unPause();
    advance(0.2f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    s.play();   // playing: from the start again
    advance(0.1f);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
    s.setClip(audiotest::sine(220.f, 2.f, 8000));   // a new clip stops the source
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.f);
    s.unPause();   // nothing paused: stays stopped
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SilentAudio, PlayOnAwakeFollowsActivationAndDisableStops) {
    GameObject& go = scene.createObject("channel");
    // Deactivated before the component is added, so the clip can be set first and the later
    // activation is what starts playback.
    go.setActive(false);
    auto& s = go.addComponent<AudioSource>();
    s.setClip(clip);
    EXPECT_FALSE(s.isPlaying());
    go.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    advance(0.2f);
    go.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    // With the flag off, activation alone must not start the source again, although it was playing
    // when it was deactivated.
    s.playOnAwake = false;
    go.setActive(true);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    // The object stays active here: disabling just the component has to stop the sound too.
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SilentAudio, SourceMovesToANewCurrentDeviceAndSurvivesItsDeviceClosing) {
    AudioSource& s = source(1.f, true);
    s.setVolume(0.25f);
    s.play();
    // This destroys the very device that was set as current, so the source must neither report
    // playing nor depend on its old voice afterwards.
    device.reset();   // closed under a playing source
    EXPECT_FALSE(s.isPlaying());
    s.play();         // now on the fallback device
    EXPECT_TRUE(s.isPlaying());
    // A local of the test body, so it is destroyed before TearDown clears the current device, and
    // again under a source that is still looping.
    auto other = std::make_unique<SilentDevice>();
    AudioDevice::setCurrent(other.get());
    EXPECT_FALSE(s.isPlaying());   // a fresh voice, settings kept
    EXPECT_FLOAT_EQ(s.volume(), 0.25f);
    s.play();
    advance(2.5f);
    EXPECT_TRUE(s.isPlaying());    // still looping
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
}

TEST_F(SilentAudio, ClonedSourceHasItsOwnVoice) {
    GameObject& a = scene.createObject("a");
    auto& s = a.addComponent<AudioSource>();
    // Without this the clone could start by itself when instantiated, and the check that it is
    // silent would say nothing about separate voices.
    s.playOnAwake = false;
    s.setClip(clip);
    s.setPitch(2.f);
    s.play();
    GameObject& b = scene.instantiate(a);
    auto* copy = b.getComponent<AudioSource>();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_FLOAT_EQ(copy->pitch(), 2.f);
    // Compares the shared pointers: both sources must refer to the same clip object, not to equal
    // sample data.
    EXPECT_EQ(copy->clip(), clip);
    // If the two shared a voice, stopping the copy would silence the original as well.
    copy->stop();
    EXPECT_TRUE(s.isPlaying());
}

// Takes no fixture and accepts either kind of device, so the result does not depend on the sound
// hardware of the machine. The message must match the device that was opened.
TEST(AudioDeviceOpen, SystemOutputOrSilentFallbackAlwaysPlays) {
    // Without a sound card this is the silent device; with one (or ALSOFT_DRIVERS=null) OpenAL.
    std::string msg;
    auto device = AudioDevice::open(/*headless=*/false, &msg);
    ASSERT_TRUE(device);
    EXPECT_NE(msg.find(device->isSilent() ? "sound is off" : "OpenAL"), std::string::npos) << msg;
    AudioDevice::setCurrent(device.get());
    {
        // The inner block destroys the scene and its playing source before the current device is
        // cleared and the device itself goes.
        Scene scene("open");
        auto& s = scene.createObject("src").addComponent<AudioSource>();
        s.setClip(audiotest::sine(440.f, 1.f, 8000));
        s.play();
        EXPECT_TRUE(s.isPlaying());
    }
    AudioDevice::setCurrent(nullptr);
}

TEST(AudioTemplates, SourceFieldsAndBadClipPath) {
    // Registration comes before parsing so that the component type names in the JSON can be
    // resolved.
    registerAudioComponents();
    std::string err;
    auto t = TemplateLoader::parse(R"({"name": "OBJ_UI_ONE", "components": [
        {"type": "AudioSource", "volume": 0.7, "pitch": 0.5, "loop": true, "playOnAwake": false,
         "spatial": true, "minDistance": 2, "maxDistance": 40},
        {"type": "AudioListener"}]})", "GUI/channel.prefab.json", &err);
    ASSERT_TRUE(t) << err;
    auto* s = t->root().getComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    EXPECT_FLOAT_EQ(s->pitch(), 0.5f);
    EXPECT_TRUE(s->loop());
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_TRUE(s->spatial());
    EXPECT_FLOAT_EQ(s->maxDistance(), 40.f);
    EXPECT_FALSE(s->clip());

    // Emptied so that the text checked below can only come from the second parse.
    err.clear();
    // A clip that cannot be found rejects the whole template, and the error has to name both the
    // template file and the clip path.
    EXPECT_FALSE(TemplateLoader::parse(R"({"name": "x", "components": [{"type": "AudioSource", "clip": "Audio/nothing"}]})",
                                       "GUI/bad.prefab.json", &err));
    EXPECT_NE(err.find("GUI/bad.prefab.json"), std::string::npos) << err;
    EXPECT_NE(err.find("Audio/nothing"), std::string::npos) << err;
}

}  // namespace

// Sources mixed by OpenAL Soft into memory through the loopback extension: what is heard.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_fixtures.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/core/Scene.h"

using namespace eng;

namespace {

constexpr int kRate = 44100;

// The mix moves on only when a test renders, so playback time here is the number of frames asked
// for and not wall-clock time.
struct Loopback : ::testing::Test {
    // Declared before the scene so that it is destroyed after it: the sources go while the device
    // still exists.
    std::unique_ptr<OpenALDevice> device;
    Scene scene{"audio"};
    std::shared_ptr<AudioClip> tone = audiotest::sine(440.f, 1.f, kRate);

    void SetUp() override {
        std::string err;
        device = OpenALDevice::openLoopback(kRate, &err);
        ASSERT_TRUE(device) << err;
        AudioDevice::setCurrent(device.get());
    }
    void TearDown() override {
        AudioDevice::setCurrent(nullptr);
    }
    AudioSource& source(float pitch = 1.f, float volume = 1.f, bool loop = false) {
        auto& s = scene.createObject("src").addComponent<AudioSource>();
        s.setClip(tone);
        s.setPitch(pitch);
        s.setVolume(volume);
        s.setLoop(loop);
        return s;
    }
    // Left and right channel of the next `seconds` of the mix.
    std::pair<std::vector<float>, std::vector<float>> renderStereo(float seconds) {
        int frames = static_cast<int>(seconds * kRate);
        std::vector<float> buf(static_cast<size_t>(frames) * 2), l(static_cast<size_t>(frames)), r(l.size());
        device->render(buf.data(), frames);
        // The device writes interleaved pairs, left sample first, so frame i sits at 2i and 2i +
        // 1.
        for (size_t i = 0; i < l.size(); ++i) l[i] = buf[2 * i], r[i] = buf[2 * i + 1];
        return {l, r};
    }
    std::vector<float> render(float seconds) { return renderStereo(seconds).first; }
    // An empty buffer gives 0 instead of dividing by zero. A sine of amplitude 0.5 would give
    // about 0.35.
    static float rms(const std::vector<float>& s) {
        double sum = 0;
        for (float v : s) sum += double(v) * v;
        return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    }
    // Counts upward zero crossings, one per cycle. At 440 Hz, 0.4 s holds about 176 of them, and
    // 176 * 44100 / 17640 is 440. One crossing more or less shifts the result by 2.5 Hz in that
    // window. The buffer must not be empty.
    static float frequency(const std::vector<float>& s) {
        int crossings = 0;
        for (size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0.f && s[i] >= 0.f;
        return static_cast<float>(crossings) * kRate / static_cast<float>(s.size());
    }
};

TEST_F(Loopback, PitchScalesTheHeardFrequency) {
    for (float pitch : {1.f, 1.5f, 0.5f}) {
        AudioSource& s = source(pitch);
        s.play();
        render(0.05f);   // let the resampler settle
        float f = frequency(render(0.4f));
        EXPECT_NEAR(f, 440.f * pitch, 440.f * pitch * 0.02f) << "pitch " << pitch;
        // The next round adds another source to the same scene, so this one must be quiet or two
        // tones would be counted together.
        s.stop();
    }
}

TEST_F(Loopback, VolumeScalesTheLevelAndMasterVolumeOnTop) {
    // The source does not loop and the clip lasts one second. The renders below add up to 0.75 s,
    // and longer ones could run into the silence after the end.
    AudioSource& s = source();
    s.play();
    render(0.05f);
    float full = rms(render(0.2f));
    // The later checks divide by this level, so a near-silent mix has to fail here first. Using
    // ratios keeps them independent of the absolute output level.
    ASSERT_GT(full, 0.05f);
    s.setVolume(0.5f);
    render(0.05f);
    EXPECT_NEAR(rms(render(0.2f)) / full, 0.5f, 0.03f);
    device->setMasterVolume(0.5f);
    render(0.05f);
    // The source's own 0.5 still applies, so both factors multiply to 0.25.
    EXPECT_NEAR(rms(render(0.2f)) / full, 0.25f, 0.03f);
}

TEST_F(Loopback, StoppedPausedAndFinishedSourcesAreSilent) {
    AudioSource& s = source();
    s.play();
    render(0.1f);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(rms(render(0.1f)), 1e-4f);

    s.play();
    render(0.3f);
    s.pause();
    float at = s.time();
    EXPECT_NEAR(at, 0.3f, 0.03f);
    EXPECT_LT(rms(render(0.1f)), 1e-4f);
    EXPECT_FLOAT_EQ(s.time(), at);
    s.unPause();
    render(0.8f);   // runs past the end of the one-second clip
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(rms(render(0.1f)), 1e-4f);
}

TEST_F(Loopback, LoopingSourceKeepsGoingPastItsEnd) {
    AudioSource& s = source(1.f, 1.f, true);
    s.play();
    render(2.5f);
    EXPECT_TRUE(s.isPlaying());
    // 2.5 s into a one-second clip is two full passes and a half.
    EXPECT_NEAR(s.time(), 0.5f, 0.03f);
    auto tail = render(0.2f);
    EXPECT_GT(rms(tail), 0.05f);
    // In a 0.2 s window one crossing counts for 5 Hz, so the tolerance allows for one miscounted
    // cycle.
    EXPECT_NEAR(frequency(tail), 440.f, 9.f);
}

TEST_F(Loopback, PlayRestartsAndSetTimeSeeks) {
    AudioSource& s = source();
    s.play();
    render(0.5f);
    s.play();
    render(0.1f);
    // Had the second play carried on from where the source was, this would read 0.6.
    EXPECT_NEAR(s.time(), 0.1f, 0.03f);
    s.stop();
    // Seeking while stopped must survive the following play: 0.75 plus the 0.1 rendered gives
    // 0.85, whereas play on a source already playing goes back to zero.
    s.setTime(0.75f);
    s.play();
    render(0.1f);
    EXPECT_NEAR(s.time(), 0.85f, 0.03f);
}

TEST_F(Loopback, SpatialSourcesPanAndFadeFromTheListener) {
    GameObject& ears = scene.createObject("camera");
    ears.addComponent<AudioListener>();
    AudioSource& s = source(1.f, 1.f, true);
    s.setSpatial(true, 1.f, 100.f);
    s.transform().setPosition({3, 0, 0});   // to the listener's right (+x) while it looks along +z
    s.play();
    // Runs the scene's update passes before mixing, so components get a turn after each move of a
    // transform. The first 0.05 s is thrown away to keep the transition out of the measured
    // levels.
    auto levels = [&] {
        scene.runUpdate();
        scene.runLateUpdate();
        render(0.05f);
        auto [l, r] = renderStereo(0.2f);
        return std::pair{rms(l), rms(r)};
    };
    auto [l1, r1] = levels();
    EXPECT_GT(r1, 1.5f * l1);
    // Half a turn about the y axis: the listener now looks along -z, which puts the unmoved source
    // on its left.
    ears.transform().setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));   // turned round
    auto [l2, r2] = levels();
    EXPECT_GT(l2, 1.5f * r2);
    s.transform().setPosition({0, 0, -12});   // straight ahead now, four times as far
    auto [l3, r3] = levels();
    EXPECT_NEAR(l3, r3, 0.1f * r3);
    // The sum of both channels is compared because the source moved from one side to the centre,
    // so a single channel would mix panning with distance. The distance went from 3 to 12.
    EXPECT_LT(l3 + r3, 0.5f * (l1 + r1));
}

}  // namespace

/*
 * Checks how sound files become 16-bit samples. AudioClip::decode gets its bytes from memory,
 * either WAV files assembled from a WavSpec by the helpers in audio_fixtures.h or Ogg data read
 * from the source tree, both intact and damaged. The AudioClipResources fixture then puts files
 * under a temporary root and loads them by path through Resources. Its last test changes the file
 * behind a clip already loaded, because such a clip goes back to disk for its samples.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <unistd.h>

#include "audio_fixtures.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using namespace eng;
using namespace audiotest;
namespace fs = std::filesystem;

namespace {

// Gives an empty string if the file cannot be opened, which is why the Ogg test first asserts that
// it got some bytes.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
const fs::path kOgg = fs::path(RF_SOURCE_DIR) / "tests/unit/audio/data/tone440.ogg";

TEST(AudioClipDecode, WavLayoutsBecome16BitSamples) {
    struct Case {
        const char* name;
        WavSpec spec;
        int channels;
        std::vector<int16_t> expect;
    };
    // Unsigned 8-bit sound has its silence at 0x80, so a sample becomes (v - 128) * 256: 0x00
    // gives -32768, 0xff gives 32512 and 0x40 gives -16384. The explicit length of 4 is needed
    // because the payload starts with a zero byte, which would otherwise end the string.
    WavSpec u8 = spec([](WavSpec& w) { w.bits = 8; w.payload = std::string("\x00\x80\xff\x40", 4); });
    WavSpec s16 = spec([](WavSpec& w) { w.channels = 2; w.rate = 22050; w.payload = pcm16({-32768, 32767, 0, -2}); });
    // Floats are clamped to -1..1, scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384,
    // and both -1 and -7 give -32767. NaN has no place in that range and becomes 0.
    WavSpec f32 = spec([](WavSpec& w) { w.tag = 3; w.bits = 32; w.payload = float32({0.f, 0.5f, -1.f, 2.f, -7.f, NAN}); });
    // With the extensible tag the real format stands in the sub-tag, 3 for float and 1 for PCM, so
    // both are tried. Here -0.25 * 32767 = -8191.75 rounds to -8192.
    WavSpec ext = spec([](WavSpec& w) { w.tag = 0xFFFE; w.subTag = 3; w.bits = 32; w.payload = float32({1.f, -0.25f}); });
    WavSpec ext16 = spec([](WavSpec& w) { w.tag = 0xFFFE; w.subTag = 1; w.payload = pcm16({123, -456}); });
    // A chunk before "fmt " and an odd-sized padded chunk must be skipped.
    WavSpec list = spec([](WavSpec& w) { w.payload = pcm16({7, 8}); w.extraChunk = std::string("LIST\x03\x00\x00\x00" "abc\x00", 12); });
    // Three samples in two channels make one and a half frames. The lone third sample is dropped,
    // so the data stays a whole number of frames.
    WavSpec partial = spec([](WavSpec& w) { w.channels = 2; w.payload = pcm16({1, 2, 3}); });   // last frame incomplete
    std::vector<Case> cases = {
        {"8-bit unsigned", u8, 1, {-32768, 0, 32512, -16384}},
        {"16-bit stereo", s16, 2, {-32768, 32767, 0, -2}},
        {"32-bit float, clamped, NaN silenced", f32, 1, {0, 16384, -32767, 32767, -32767, 0}},
        {"extensible float", ext, 1, {32767, -8192}},
        {"extensible PCM", ext16, 1, {123, -456}},
        {"unknown chunk skipped", list, 1, {7, 8}},
        {"partial frame dropped", partial, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        std::string err;
        auto clip = AudioClip::decode(wav(c.spec), "x.wav", &err);
        ASSERT_TRUE(clip) << c.name << ": " << err;
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.spec.rate)) << c.name;
        EXPECT_EQ(clip->data(), c.expect) << c.name;
        // samples() counts frames, not single values: the four values of the stereo case make 2.
        EXPECT_EQ(clip->samples(), static_cast<int>(c.expect.size()) / c.channels) << c.name;
    }
}

TEST(AudioClipDecode, MalformedWavNamesFileAndFault) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    };
    // Three 16-bit samples take 6 bytes. The truncated case cuts off the last 2, so the data chunk
    // announces more than the file still holds.
    std::string good = wav(spec([](WavSpec& w) { w.payload = pcm16({1, 2, 3}); }));
    std::vector<Case> cases = {
        {"empty file", "", "neither a WAV nor an Ogg"},
        {"text file", "hello, this is no sound", "neither a WAV nor an Ogg"},
        {"truncated in data", good.substr(0, good.size() - 2), "runs past the end"},
        {"no fmt", wav(spec([](WavSpec& w) { w.payload = pcm16({1}); w.withFmt = false; })), "no \"fmt \" chunk"},
        {"no data", wav(spec([](WavSpec& w) { w.withData = false; })), "no \"data\" chunk"},
        {"24-bit", wav(spec([](WavSpec& w) { w.bits = 24; w.payload = std::string(6, '\0'); })), "unsupported sample format"},
        {"ADPCM", wav(spec([](WavSpec& w) { w.tag = 2; w.bits = 4; w.payload = "ab"; })), "unsupported sample format"},
        {"six channels", wav(spec([](WavSpec& w) { w.channels = 6; w.payload = pcm16({1, 2, 3, 4, 5, 6}); })), "6 channels"},
        {"zero rate", wav(spec([](WavSpec& w) { w.rate = 0; w.payload = pcm16({1}); })), "sample rate"},
        {"no samples", wav(WavSpec{}), "no audio samples"},
        {"short fmt", [] {
             // Built by hand: a "fmt " chunk of 4 bytes, where the format needs at least 16. Its
             // sizes agree with the bytes that follow, so the fault met is the short chunk and not
             // one running past the end.
             std::string b = "WAVEfmt ";
             put32(b, 4);
             b += "abcd";
             std::string out = "RIFF";
             put32(out, static_cast<uint32_t>(b.size()));
             return out + b;
         }(), "too short"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(AudioClip::decode(c.bytes, "Audio/bad.wav", &err)) << c.name;
        // The message has to start with the file's path, so that a bad sound can be found from the
        // log line alone.
        EXPECT_EQ(err.rfind("Audio/bad.wav: ", 0), 0u) << c.name << ": " << err;
        EXPECT_NE(err.find(c.fault), std::string::npos) << c.name << ": " << err;
    }
}

TEST(AudioClipDecode, OggVorbisDecodesAndBrokenOggIsReported) {
    std::string bytes = readAll(kOgg);
    ASSERT_FALSE(bytes.empty()) << kOgg;
    std::string err;
    auto clip = AudioClip::decode(bytes, kOgg.string(), &err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_EQ(clip->name(), "tone440");
    // The tone is there: about 440 rising zero crossings per second.
    int crossings = 0;
    const auto& d = clip->data();
    // The condition adds 0 or 1. Counting just the rises gives one per period, so half a second of
    // the tone holds about 220, and dividing by the length gives 440.
    for (size_t i = 1; i < d.size(); ++i) crossings += d[i - 1] < 0 && d[i] >= 0;
    EXPECT_NEAR(crossings / clip->length(), 440.f, 10.f);

    // Cuts at several depths, from the bare four-byte mark to a file that lacks just its last
    // byte, plus a valid mark followed by junk. Even the smallest loss must be an error and not a
    // slightly shorter clip.
    for (auto broken : {bytes.substr(0, 40), std::string("OggS") + std::string(200, 'x'), bytes.substr(0, 4),
                        bytes.substr(0, bytes.size() / 2), bytes.substr(0, bytes.size() - 100),
                        bytes.substr(0, bytes.size() - 1)}) {
        err.clear();
        EXPECT_FALSE(AudioClip::decode(broken, "Audio/broken.ogg", &err));
        EXPECT_EQ(err.rfind("Audio/broken.ogg: ", 0), 0u) << err;
    }

    // A setup header the fuzzer made: a sparse codebook declaring 4.8 million entries, on which
    // the library gave up and leaked its 4.8 MB table (seen under the address sanitizer). It is
    // refused before the library reads it.
    err.clear();
    EXPECT_FALSE(AudioClip::decode(readAll(fs::path(RF_SOURCE_DIR) / "tests/unit/audio/data/damagedSetup.ogg"),
                                   "Audio/damaged.ogg", &err));
    EXPECT_NE(err.find("Audio/damaged.ogg: invalid Vorbis setup header (codebook"), std::string::npos) << err;
    EXPECT_NE(err.find("entries in"), std::string::npos) << err;
}

struct AudioClipResources : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("rf_audio_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(root / "Audio");
        fs::copy_file(kOgg, root / "Audio/both.ogg");
        // Shares its stem with the Ogg file above, so a load without an extension has to choose
        // between the two.
        std::ofstream(root / "Audio/both.wav", std::ios::binary) << wav(spec([](WavSpec& w) { w.payload = pcm16({1, 2}); }));
        std::ofstream(root / "Audio/button.wav", std::ios::binary) << wav(spec([](WavSpec& w) { w.payload = pcm16({1, 2, 3, 4}); }));
        std::ofstream(root / "Audio/corrupt.ogg", std::ios::binary) << "OggS but not really";
        Resources::setRoot(root);
        Resources::clearCache();
    }
    void TearDown() override {
        Resources::clearCache();
        fs::remove_all(root);
    }
};

TEST_F(AudioClipResources, LoadsByPathCachedAndReportsBadFiles) {
    auto ogg = AudioClip::load("Audio/both");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->frequency(), 22050);   // .ogg wins over .wav
    // A second load gives the very same clip, so the cache answered and no new clip was made.
    EXPECT_EQ(AudioClip::load("Audio/both"), ogg);
    auto wavClip = AudioClip::load("Audio/button");
    ASSERT_TRUE(wavClip);
    EXPECT_EQ(wavClip->samples(), 4);

    std::string err;
    EXPECT_FALSE(AudioClip::load("Audio/corrupt", &err));
    // The caller gave no extension, yet the message must name the full path of the file that was
    // tried.
    EXPECT_NE(err.find((root / "Audio/corrupt.ogg").string()), std::string::npos) << err;
    err.clear();
    EXPECT_FALSE(AudioClip::load("Audio/missing", &err));
    EXPECT_NE(err.find("Audio/missing"), std::string::npos) << err;
    err.clear();
    // A path that climbs out of the resource root gets its own "refused" message, not the one for
    // a missing file.
    EXPECT_FALSE(AudioClip::load("../etc/passwd", &err));
    EXPECT_NE(err.find("refused"), std::string::npos) << err;
}

// A clip loaded by path keeps only its shape and reads its samples from the file when a device
// asks; a file that changed or went away gives silence of the clip's length, not a crash.
TEST_F(AudioClipResources, LoadedClipReadsItsSamplesAgainAndSurvivesAChangedFile) {
    auto clip = AudioClip::load("Audio/button");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->data(), (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(clip->data(), (std::vector<int16_t>{1, 2, 3, 4}));   // read again, same samples

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The changes build on one another in this order, and the last removes the file that the
    // second overwrote. The first writes a valid WAV of 2 samples: handing those out would
    // contradict the 4 that the clip still reports.
    std::vector<Case> cases = {
        {"another length", [&] { std::ofstream(root / "Audio/button.wav", std::ios::binary) << wav(spec([](WavSpec& w) { w.payload = pcm16({9, 9}); })); }},
        {"corrupt", [&] { std::ofstream(root / "Audio/button.wav", std::ios::binary) << "RIFF but not really"; }},
        {"gone", [&] { fs::remove(root / "Audio/button.wav"); }},
    };
    for (const Case& c : cases) {
        c.change();
        // Created after the change and anew for each case, so the count of one problem covers just
        // the read that follows.
        LogCapture log;
        // The parentheses matter: this is four samples of 0, whereas braces would make a list of
        // the two values 4 and 0.
        EXPECT_EQ(clip->data(), std::vector<int16_t>(4, 0)) << c.name;
        ASSERT_EQ(log.problems().size(), 1u) << c.name;
        EXPECT_NE(log.problems()[0].find("button"), std::string::npos) << c.name << ": " << log.problems()[0];
        // The length was fixed at loading and must outlast a failed read, since users of the clip
        // may have planned with it.
        EXPECT_EQ(clip->samples(), 4) << c.name;
    }
}

}  // namespace

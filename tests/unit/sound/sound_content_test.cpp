/*
 * Checks the sound files themselves, without the player. One test runs the synthesiser over the
 * recipes into a temporary folder and compares the result with the stored files byte by byte; the
 * other loads the stored clips and measures format, length, peak, loudness and loop seam. Recipe
 * and sound are matched by file name without extension, so a renamed file has to be renamed on
 * both sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRecipes = fs::path(RF_SOURCE_DIR) / "content/audio";
const fs::path kSounds = fs::path(RF_ASSET_DIR) / "Audio";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> stems(const fs::path& dir, const std::string& ext) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ext) out.insert(e.path().stem().string());
    return out;
}

// A recipe without a loop entry counts as not looping. A missing or broken recipe makes the parser
// throw, which fails the test.
bool loops(const std::string& name) {
    return nlohmann::json::parse(readAll(kRecipes / (name + ".json"))).value("loop", false);
}

// The floor of 1e-9 turns silence into -180 dB where the logarithm of zero would give minus
// infinity.
double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

TEST(SoundContent, RegeneratingTheSoundsChangesNothing) {
    const fs::path out = fs::temp_directory_path() / ("rf_sounds_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = std::string(RF_RUN) + "\"" + RF_SOUND_SYNTH + "\" \"" + kRecipes.string() + "\" \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Comparing the sets of names catches a sound without a recipe as well as a recipe without a
    // sound; the loop after it then compares contents.
    EXPECT_EQ(stems(out, ".wav"), stems(kSounds, ".wav")) << "every committed sound comes from a recipe";
    for (const std::string& name : stems(out, ".wav"))
        EXPECT_TRUE(readAll(out / (name + ".wav")) == readAll(kSounds / (name + ".wav")))
            << name << ".wav is out of date: run rf_sound_synth content/audio assets/Audio";
    fs::remove_all(out);
}

TEST(SoundContent, EveryClipIsSmallBalancedAndLoopsWithoutASeam) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    const std::set<std::string> names = stems(kSounds, ".wav");
    ASSERT_GE(names.size(), 33u);
    for (const std::string& name : names) {
        std::string error;
        auto clip = eng::AudioClip::load("Audio/" + name, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
        EXPECT_LE(clip->length(), 16.01f) << name;

        const auto& x = clip->data();
        double peak = 0.0, best = 0.0, sum = 0.0, maxStep = 0.0;
        // Loudness is taken over 0.3 seconds, 22050 × 3 / 10 = 6615 samples, or over the whole
        // clip if it is shorter. A quiet tail therefore does not make a short, loud sound count as
        // quiet.
        const size_t window = std::min<size_t>(x.size(), 22050 * 3 / 10);
        for (size_t n = 0; n < x.size(); ++n) {
            const double v = x[n] / 32768.0;
            peak = std::max(peak, std::abs(v));
            sum += v * v;
            // The sum slides along: once the window is full, the sample that leaves it is taken
            // off again, so sample 6615 comes in as sample 0 goes out. Only full windows compete
            // for the loudest, which the next line sees to.
            if (n >= window) sum -= (x[n - window] / 32768.0) * (x[n - window] / 32768.0);
            if (n + 1 >= window) best = std::max(best, sum);
            if (n > 0) maxStep = std::max(maxStep, std::abs(v - x[n - 1] / 32768.0));
        }
        const double loudest = db(std::sqrt(best / static_cast<double>(window)));
        // A level of -0.9 dB is about 0.9 of full scale.
        EXPECT_LE(db(peak), -0.9) << name << ": peaks must stay under the ceiling";
        EXPECT_GT(loudest, -19.0) << name << " is too quiet beside the others";
        EXPECT_LT(loudest, -11.0) << name << " is too loud beside the others";
        if (loops(name)) {
            // The jump from the last sample back to the first is no larger than any step inside.
            const double seam = std::abs(x.back() / 32768.0 - x.front() / 32768.0);
            EXPECT_LE(seam, maxStep) << name << " clicks where it loops";
        }
    }
}

}  // namespace

// The game binary run as a user runs it: what it prints, where it writes, how it exits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// The code stays -1 when the command could not be started or did not exit normally, so it matches
// none of the exit codes the tests expect.
struct Outcome {
    int code = -1;
    std::string out;   ///< stdout and stderr together
};

// The command goes through the shell: env must be a prefix that can stand before a program, and
// args are split at spaces, so a path with a space in it would fall apart.
Outcome run(const std::string& env, const std::string& args) {
    Outcome r;
    const std::string cmd = env + " " + RF_RUN + RF_GAME_BINARY + " " + args + " 2>&1";
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        // The output is read to its end before this wait; a child with more to print than the pipe
        // holds would otherwise block, and pclose with it.
        const int status = ::pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

// Gives each test an empty home folder of its own, removed afterwards even when an ASSERT ends the
// test early.
class HomeDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        home = fs::temp_directory_path() / ("rf_cli_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died before TearDown may have left a folder under the same id.
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }
    // A user's environment with this test's own home, so the player's default save lives in it.
    std::string env() const { return "env HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "data").string(); }
    fs::path home;
};

// Runs the same race with both spellings of the options, "--level 0-1" and "--level=0-1", since
// each must be understood and neither may touch the default save.
TEST_F(HomeDir, SimulatedRacesLeaveThePlayersSaveAlone) {
    for (const char* args : {"--headless --level 0-1 --autoplay --max-time 3 --report json",
                             "--headless --level=0-1 --autoplay --max-time=3 --report=json"}) {
        const Outcome r = run(env(), args);
        ASSERT_EQ(r.code, 0) << args << "\n" << r.out;
        // Starts at the first brace, as log lines may come before the report. With exceptions
        // turned off, bad JSON comes back as a discarded value and the next check can print the
        // output.
        const auto json = nlohmann::json::parse(r.out.substr(r.out.find('{')), nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << r.out;
        EXPECT_EQ(json["level"], "0-1") << args;
        EXPECT_FALSE(fs::exists(home / "data" / "ridgeflip")) << args << ": wrote into the default save folder";
    }
    // Named explicitly, the save folder is written.
    const fs::path save = home / "explicit";
    const Outcome r = run(env(), "--headless --level 0-1 --autoplay --max-time 3 --save-dir " + save.string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(save / "prefs.sqlite"));
}

// A bad command line exits with 2, which tells it apart from the 1 of a run that started and
// failed.
TEST_F(HomeDir, ABadCommandLineSaysWhatIsWrongInOneLine) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--frobnicate", "unknown option \"--frobnicate\""},
        {"--level=9-9", "--level expects"},
        {"--headless=yes", "option --headless takes no value"},
        {"--width", "option --width needs a value"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(env(), c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_TRUE(r.out.starts_with("ridgeflip: ")) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_TRUE(r.out.ends_with(" (see --help)\n")) << r.out;
        // The first line break must be the last character. Empty output would pass this line, as
        // npos equals 0 - 1, but the checks above have already failed on it.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line, not the whole usage:\n" << r.out;
    }
}

// The ride is limited to 1 s and the picture is due at 30 s, so its moment never comes. The
// offscreen driver lets the game draw on a machine without a display.
TEST_F(HomeDir, AScreenshotPastTheEndOfTheRideIsAnError) {
    const fs::path shot = home / "late.png";
    const Outcome r = run(env() + " SDL_VIDEODRIVER=offscreen",
                          "--level 0-1 --autoplay --max-time 1 --screenshot " + shot.string() + " --at 30");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("before --at 30; no picture was written"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(HomeDir, MotorDataThatIsNoNumbersStopsTheRaceWithTheFileNamed) {
    // Data of NaN used to run a race without a motorcycle to the time limit and exit 0.
    const fs::path data = home / "assets";
    fs::copy(RF_ASSET_DIR, data, fs::copy_options::recursive);
    const fs::path property = data / "Motor/data/motorProperty.txt";
    fs::remove(property);
    std::FILE* f = std::fopen(property.c_str(), "w");
    ASSERT_TRUE(f);
    // Writes two rows of 40 fields, parted by a bar, so that the values are at fault and the error
    // names the very first one.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 40; ++i) std::fputs("nan;", f);
        if (row == 0) std::fputs("|", f);
    }
    std::fclose(f);
    const Outcome r = run(env(), "--headless --level 0-1 --autoplay --max-time 30 --report json --data-dir " + data.string());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("motorProperty.txt: row 0 field 0: \"nan\" is not a number"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("motorcycle of level motor0_1 cannot be built"), std::string::npos) << r.out;
}

// Damages one file of each kind in a copy of the assets and validates once: the check has to go on
// past the first problem to name them all.
TEST_F(HomeDir, ContentCheckNamesADamagedFileOfEveryKind) {
    const fs::path data = home / "assets";
    fs::copy(RF_ASSET_DIR, data, fs::copy_options::recursive);
    // An ASSERT in here leaves only the lambda; the test itself goes on to the next file.
    auto write = [&](const char* file, const std::string& text) {
        fs::remove(data / file);   // the copy may share nothing with the tree, but be sure
        std::FILE* f = std::fopen((data / file).c_str(), "wb");
        ASSERT_TRUE(f) << file;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    auto truncate = [&](const char* file, size_t keep) { fs::resize_file(data / file, keep); };
    struct Damage {
        const char* file;
        std::string text;   ///< written over the file; empty: the file is cut short instead
    };
    // The damage differs in kind: some texts are broken JSON (a lone brace, a bracket missing),
    // others parse but hold a wrong type, such as a number for a name, and 1e400 is well formed
    // but too large for a double.
    const Damage damages[] = {
        {"Mission/mission.txt", "0;0;2;fast;9;1"},
        {"Motor/Data/2Cost.txt", "#Ok+fine.\n|lots\n|1;5\n|1;5\n|1;5\n|1;5\n"},
        {"Motor/Data/3Traits.txt", "boomMax:x"},
        {"Motor/data/motorProperty.txt", "nan"},
        {"Curve/titleCuve.curve.json", "{\"keys\": [[0, 1e400]]}"},
        {"Camera/Anim/dieShake.clip.json", "{"},
        {"GUI/Race/HelpUI.layout.json", "[[[[]]]"},
        {"Audio/star.wav", "not a sound"},
        {"GUI/Icon/ridgeflip128.png", ""},
        {"Scene/Physics/biker.physmat.json", "{\"dynamicFriction\": \"slippery\"}"},
        {"Motor/motor3.prefab.json", ""},
        {"Biker/biker0.prefab.json", "{\"name\": 12}"},
        {"Camera/raceCamera.prefab.json", ""},
    };
    for (const Damage& d : damages) {
        // Half the file is kept, so it exists and begins as it should: a check that looks only for
        // the file or its first bytes would miss the damage.
        if (d.text.empty()) truncate(d.file, fs::file_size(data / d.file) / 2);
        else write(d.file, d.text);
    }
    const Outcome r = run(env(), "--validate-content --data-dir " + data.string());
    EXPECT_EQ(r.code, 1) << r.out;
    for (const Damage& d : damages) EXPECT_NE(r.out.find(d.file), std::string::npos) << d.file << " not named:\n" << r.out;
}

}  // namespace

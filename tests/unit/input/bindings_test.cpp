// Controls bound by name to keys and controller inputs, read from the player's file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/input/Bindings.h"

namespace fs = std::filesystem;
using eng::Bindings;
using eng::Input;
using eng::Key;
using eng::PadAxis;
using eng::PadButton;
using eng::PadInput;

namespace {

// The table that a Bindings falls back to. A PadInput has both a button and an axis field, and its
// kind decides which one counts; the other is filled with South or LeftX.
Bindings defaults() {
    return Bindings({{"throttle", {{Key::Up, Key::W}, {{PadInput::Kind::AxisPositive, PadButton::South, PadAxis::TriggerRight}}}},
                     {"leanBack", {{Key::Left}, {{PadInput::Kind::AxisNegative, PadButton::South, PadAxis::LeftX}}}},
                     {"raise", {{Key::Space}, {{PadInput::Kind::Button, PadButton::South, PadAxis::LeftX}}}}});
}

class BindingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time from sharing a file.
        file = fs::temp_directory_path() / ("rf_bindings_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        Input::resetAll();
    }
    void TearDown() override {
        fs::remove(file);
        Input::resetAll();
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so load
    // sees the full text.
    void write(const std::string& text) { std::ofstream(file) << text; }
    fs::path file;
};

// A file overrides per control and per device: naming throttle under keyboard leaves its
// controller side alone. One bad name rejects the whole load. The digit keys are written as the
// digit, so "8" gives Key::Num8 while "Num8" is unknown.
TEST_F(BindingsFile, TheFileReplacesWhatItNamesAndKeepsTheRest) {
    Bindings b = defaults();
    write("{\n  \"keyboard\": {\"throttle\": [\"I\", \"Num8\"]},\n  \"controller\": {\"raise\": [\"RightShoulder\"]}\n}\n");
    std::string error;
    EXPECT_FALSE(b.load(file, &error)) << "Num8 is not a key name";
    EXPECT_NE(error.find(file.string() + ":2: unknown key \"Num8\" for throttle"), std::string::npos) << error;
    EXPECT_EQ(b.get("throttle").keys, (std::vector<Key>{Key::Up, Key::W})) << "a bad file leaves the defaults";

    write("{\n  \"keyboard\": {\"throttle\": [\"I\", \"8\"]},\n  \"controller\": {\"raise\": [\"RightShoulder\"]}\n}\n");
    ASSERT_TRUE(b.load(file, &error)) << error;
    EXPECT_EQ(b.get("throttle").keys, (std::vector<Key>{Key::I, Key::Num8}));
    EXPECT_EQ(b.get("throttle").pad, defaults().get("throttle").pad) << "the controller side was not named";
    EXPECT_EQ(b.get("raise").pad, (std::vector<PadInput>{{PadInput::Kind::Button, PadButton::RightShoulder, PadAxis::LeftX}}));
    EXPECT_EQ(b.get("leanBack"), defaults().get("leanBack"));
}

// Each row breaks a different rule of the format, with line breaks placed so that the reported
// line is the faulty entry's own and not always 1.
TEST_F(BindingsFile, ABadFileIsNamedWithItsLineAndTheDefaultsHold) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\n\"keyboard\": {\"throttle\": [\"I\"]\n", ":3:"},   // cut short: the parser's line
        {"[1, 2]", ":1: expected {\"keyboard\""},
        {"{\"keyboard\": {},\n \"mouse\": {}}", ":2: unknown section \"mouse\""},
        {"{\"keyboard\": {\n\n \"jump\": [\"J\"]}}", ":3: unknown control \"jump\""},
        {"{\"keyboard\": {\"raise\": \"Space\"}}", ":1: \"raise\" is not a list of names"},
        {"{\"controller\": {\n \"raise\": [\"Z\"]}}", ":2: unknown controller input \"Z\" for raise"},
        {"{\"keyboard\": {\"raise\": [7]}}", ":1: unknown key \"7\" for raise"},
    };
    for (const Case& c : cases) {
        Bindings b = defaults();
        // Moves raise away from its default first. The check at the end then proves that a failed
        // load brings back the defaults and does not just keep the bindings that were in use.
        b.set("raise", {{Key::K}, {}});
        write(c.text);
        std::string error;
        EXPECT_FALSE(b.load(file, &error)) << c.text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find("the default controls are used"), std::string::npos) << error;
        EXPECT_EQ(b.get("raise"), defaults().get("raise")) << c.text;
    }
}

TEST_F(BindingsFile, SavedBindingsReadBackTheSame) {
    Bindings b = defaults();
    b.set("throttle", {{Key::F5, Key::RightCtrl}, {{PadInput::Kind::AxisPositive, PadButton::South, PadAxis::LeftY}}});
    std::string error;
    ASSERT_TRUE(b.save(file, &error)) << error;
    Bindings again = defaults();
    ASSERT_TRUE(again.load(file, &error)) << error;
    EXPECT_EQ(again.table(), b.table());
    // On Linux /proc takes no new files or directories, so the save has to fail and name the path.
    EXPECT_FALSE(b.save("/proc/rf-no-such-place/controls.json", &error));
    EXPECT_NE(error.find("controls.json"), std::string::npos) << error;
}

// The two numbers passed to held are thresholds for analogue inputs. The trigger values 0.25 and
// 0.5 lie below and above both, and a key counts as held whatever they are.
TEST(Bindings, HeldAndPressedFollowKeysButtonsAndAxesPastTheirThresholds) {
    Bindings b = defaults();
    Input::resetAll();
    EXPECT_FALSE(b.held("throttle", 0.3f, 0.35f));
    // beginFrame marks the border between frames, so it comes before setKey: the press then
    // belongs to the new frame, and the next beginFrame ends down but not held.
    Input::beginFrame();
    Input::setKey(Key::W, true);
    EXPECT_TRUE(b.held("throttle", 0.3f, 0.35f));
    EXPECT_TRUE(b.down("throttle"));
    Input::beginFrame();
    EXPECT_TRUE(b.held("throttle", 0.3f, 0.35f));
    EXPECT_FALSE(b.down("throttle")) << "a press lasts one frame";
    // The key is released before the trigger moves, otherwise it would keep throttle held and hide
    // the trigger's result.
    Input::setKey(Key::W, false);
    Input::setPadConnected(true);
    Input::setPadAxis(PadAxis::TriggerRight, 0.25f);
    EXPECT_FALSE(b.held("throttle", 0.3f, 0.35f)) << "a trigger short of its threshold";
    Input::setPadAxis(PadAxis::TriggerRight, 0.5f);
    EXPECT_TRUE(b.held("throttle", 0.3f, 0.35f));
    Input::setPadAxis(PadAxis::LeftX, -0.3f);
    EXPECT_FALSE(b.held("leanBack", 0.3f, 0.35f)) << "inside the stick's dead zone";
    Input::setPadAxis(PadAxis::LeftX, -0.5f);
    EXPECT_TRUE(b.held("leanBack", 0.3f, 0.35f));
    // leanBack is bound to the negative half of the axis, so 0.9 is far enough but has the wrong
    // sign.
    Input::setPadAxis(PadAxis::LeftX, 0.9f);
    EXPECT_FALSE(b.held("leanBack", 0.3f, 0.35f)) << "the other way";
    Input::resetAll();
}

TEST(Bindings, EveryNameReadsBackAsItsInput) {
    // Goes through the enum's values from Escape up to Count, so a key added between them needs a
    // name of its own. Two keys sharing a name would fail too, since a name reads back as one key.
    for (int k = static_cast<int>(Key::Escape); k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(Bindings::keyNamed(Bindings::keyName(static_cast<Key>(k))), static_cast<Key>(k)) << k;
    // Controller names are checked the other way round, from name to input and back, because one
    // axis has a name for each direction.
    for (const char* name : {"A", "B", "X", "Y", "Start", "Back", "LeftShoulder", "DpadLeft", "LeftStickLeft",
                             "RightStickDown", "LeftTrigger", "RightTrigger"}) {
        const auto p = Bindings::padNamed(name);
        // Stops before the dereference below if the name was not found.
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(Bindings::padName(*p), name);
    }
}

}  // namespace

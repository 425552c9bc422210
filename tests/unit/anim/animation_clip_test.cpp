/*
 * Checks how clips written as JSON turn into AnimationClip objects, and how a clip built in code
 * reacts to edits. The parse tests hand text straight to AnimationClip::parse, first for what good
 * clips yield and then for the message a bad one leaves in err. Another test edits a clip through
 * setCurve, addEvent and setLength and watches its length and version. The ClipResources fixture
 * writes real files under a temporary root and points Resources at it, so that load can be tested
 * by path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/anim/AnimationClip.h"
#include "engine/resources/Resources.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

TEST(AnimationClipFile, ParsesCurvesTangentRulesEventsAndLength) {
    std::string err;
    auto clip = AnimationClip::parse(R"({
        "wrapMode": "pingpong",
        "curves": [
          {"path": "", "type": "GUITexture", "property": "pixelInset.x", "keys": [[0, 0], [1, 10], [2, 0]]},
          {"path": "a/b", "type": "Transform", "property": "localScale.y", "tangents": "linear",
           "keys": [[0, 0], [1, 10], [3, 12, 5, 5]]},
          {"type": "GUITexture", "property": "color.a", "tangents": "flat", "keys": [[0, 0], [1, 1]]}],
        "events": [{"time": 2.5, "function": "setFalse"}, {"time": 0.5, "function": "mark", "int": 3},
                   {"time": 1, "function": "mark", "string": "hi"}, {"time": 1.5, "function": "mark", "float": 0.25}]
    })", "GUI/Anim/RightAppear.clip.json", &err);
    ASSERT_TRUE(clip) << err;
    // With no "name" key the clip is named after its file, without folder and ".clip.json"; the
    // second clip below shows that a given name wins.
    EXPECT_EQ(clip->name(), "RightAppear");
    EXPECT_EQ(clip->wrapMode, AnimationWrapMode::PingPong);
    EXPECT_FLOAT_EQ(clip->length(), 3.f);   // last key (events end at 2.5)
    ASSERT_EQ(clip->curves().size(), 3u);
    // This curve gives no "tangents", so the two checks also pin smooth as the default rule.
    const auto& smooth = clip->curves()[0].curve;
    EXPECT_FLOAT_EQ(smooth.keys()[1].inTangent, 0.f);    // a peak: smooth is flat there
    EXPECT_FLOAT_EQ(smooth.keys()[0].outTangent, 10.f);  // an end key: slope to its neighbour
    const auto& lin = clip->curves()[1].curve;
    EXPECT_EQ(clip->curves()[1].path, "a/b");
    // Linear gives each side of a key the slope of its own segment: (10 - 0) / (1 - 0) = 10 coming
    // in, (12 - 10) / (3 - 1) = 1 going out.
    EXPECT_FLOAT_EQ(lin.keys()[1].inTangent, 10.f);
    EXPECT_FLOAT_EQ(lin.keys()[1].outTangent, 1.f);
    EXPECT_FLOAT_EQ(lin.keys()[2].inTangent, 5.f);       // given tangents are kept
    EXPECT_FLOAT_EQ(lin.evaluate(0.5f), 5.f);
    EXPECT_FLOAT_EQ(clip->curves()[2].curve.keys()[0].outTangent, 0.f);
    EXPECT_EQ(clip->curves()[2].path, "");
    ASSERT_EQ(clip->events().size(), 4u);
    // Events come out sorted by time, whatever their order in the file: 2.5, 0.5, 1, 1.5 becomes
    // 0.5, 1, 1.5, 2.5, so "setFalse" moves from first to last.
    EXPECT_EQ(clip->events()[0].parameter.asInt(), 3);
    EXPECT_EQ(clip->events()[1].parameter.asString(), "hi");
    EXPECT_FLOAT_EQ(clip->events()[2].parameter.asFloat(), 0.25f);
    EXPECT_TRUE(clip->events()[3].parameter.isNone());
    EXPECT_EQ(clip->events()[3].functionName, "setFalse");

    auto timed = AnimationClip::parse(R"({"name": "static", "length": 4, "wrapMode": "clampForever",
        "events": [{"time": 1, "function": "x"}]})", "Cam/a.clip.json", &err);
    ASSERT_TRUE(timed) << err;
    EXPECT_EQ(timed->name(), "static");
    // There are no curves and the event sits at 1, so 4 can come from the stated "length" alone.
    EXPECT_FLOAT_EQ(timed->length(), 4.f);
    EXPECT_EQ(timed->wrapMode, AnimationWrapMode::ClampForever);
}

TEST(AnimationClipFile, MalformedClipsNameFileAndFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Indices in the messages count from 0. Two keys at the same time are refused and the second
    // is blamed, hence "key 1" for [[0, 1], [0, 2]].
    const Case cases[] = {
        {"{\"curves\": [", "bad.clip.json:1: JSON syntax error"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"wrapMode": "sometimes"})", "\"wrapMode\" must be"},
        {R"({"length": -1})", "\"length\""},
        {R"({"curves": {}})", "\"curves\" must be a list"},
        {R"({"curves": [{"property": "color.a", "keys": [[0, 1]]}]})", "curve 0: needs \"type\""},
        {R"({"curves": [{"type": "T", "property": "p", "keys": [[0, 1], [0, 2]]}]})", "curve 0: key 1"},
        {R"({"curves": [{"type": "T", "property": "p", "keys": [[0, "a"]]}]})", "curve 0: key 0"},
        {R"({"curves": [{"type": "T", "property": "p", "keys": []}]})", "curve 0: has no keys"},
        {R"({"curves": [{"type": "T", "property": "p", "keys": [[0, 1]], "tangents": "wobbly"}]})", "\"tangents\""},
        {R"({"curves": [{"type": 3, "property": "p", "keys": [[0, 1]]}]})", "\"type\" must be a text"},
        {R"({"events": [{"time": 1}]})", "event 0: needs"},
        {R"({"events": [{"time": 1, "function": "f", "int": 1.5}]})", "event 0: \"int\""},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(AnimationClip::parse(c.text, "GUI/Anim/bad.clip.json", &err)) << c.text;
        // rfind with position 0 can match at the very start and nowhere else, so this demands that
        // the message begins with the path.
        EXPECT_EQ(err.rfind("GUI/Anim/bad.clip.json:", 0), 0u) << err;
        EXPECT_NE(err.find(c.fault), std::string::npos) << c.text << " -> " << err;
    }
}

TEST(AnimationClipFile, RunTimeCurvesReplaceAndRemoveBindings) {
    AnimationClip clip("liftVer");
    clip.setCurve("", "Transform", "localPosition.z", AnimationCurve::linear(0, 0, 4, 10));
    clip.setCurve("", "Transform", "localPosition.y", AnimationCurve::linear(0, 0, 2, 1));
    uint64_t v = clip.version();
    // Path, type and property together identify a binding. Setting z again replaces its curve, so
    // the count stays 2 while the version grows and the length goes from 4 to 9.
    clip.setCurve("", "Transform", "localPosition.z", AnimationCurve::linear(0, 0, 9, 10));
    EXPECT_GT(clip.version(), v);
    ASSERT_EQ(clip.curves().size(), 2u);
    EXPECT_FLOAT_EQ(clip.length(), 9.f);
    // An empty curve removes the binding, and the length falls back to the 2 seconds of the y
    // curve.
    clip.setCurve("", "Transform", "localPosition.z", AnimationCurve());
    EXPECT_EQ(clip.curves().size(), 1u);
    EXPECT_FLOAT_EQ(clip.length(), 2.f);
    // An event past the last key extends the clip from 2 to 3; a length set by hand then wins,
    // even though it is shorter than the content.
    clip.addEvent({3.f, "liftEnd", Value()});
    EXPECT_FLOAT_EQ(clip.length(), 3.f);
    clip.setLength(1.f);
    EXPECT_FLOAT_EQ(clip.length(), 1.f);
}

struct ClipResources : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's files.
    fs::path root = fs::temp_directory_path() / ("rf_clip_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(root / "GUI/Anim");
        std::ofstream(root / "GUI/Anim/UpAppear.clip.json") << R"({"curves": [{"type": "Transform",
            "property": "localPosition.y", "keys": [[0, 0.5], [0.3, 0]]}]})";
        std::ofstream(root / "GUI/Anim/Broken.clip.json") << R"({"wrapMode": 3})";
        Resources::setRoot(root);
        // Cleared after the root changes, so that a clip cached under another root cannot answer
        // for these files.
        Resources::clearCache();
    }
    void TearDown() override {
        Resources::clearCache();
        fs::remove_all(root);
    }
};

TEST_F(ClipResources, LoadsByPathAndReportsTheFile) {
    auto c = AnimationClip::load("GUI/Anim/UpAppear");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "UpAppear");
    EXPECT_FLOAT_EQ(c->length(), 0.3f);
    EXPECT_EQ(AnimationClip::load("GUI/Anim/UpAppear"), c);
    std::string err;
    EXPECT_FALSE(AnimationClip::load("GUI/Anim/Broken", &err));
    EXPECT_NE(err.find((root / "GUI/Anim/Broken.clip.json").string()), std::string::npos) << err;
    EXPECT_NE(err.find("wrapMode"), std::string::npos) << err;
    // Cleared so that the message of the broken clip cannot stand in for the one expected next.
    err.clear();
    EXPECT_FALSE(AnimationClip::load("GUI/Anim/Nope", &err));
    EXPECT_NE(err.find("GUI/Anim/Nope"), std::string::npos) << err;
}

}  // namespace

/*
 * Checks AnimationCurve from its arithmetic up to its files: values between and outside the keys,
 * tangent helpers, key editing, JSON text and loading by name under the resource root. A key is
 * written as time, value, in tangent, out tangent, and tangents left out count as flat. Expected
 * values are worked out by hand and mostly compared with a small tolerance, since evaluation is in
 * floats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "../state/ScratchDir.h"
#include "engine/curve/AnimationCurve.h"
#include "engine/resources/Resources.h"

using eng::AnimationCurve;
using eng::Keyframe;
using eng::WrapMode;

namespace {

// Between two keys the value is a cubic Hermite blend of both values and the two facing tangents,
// each scaled by the segment's length. Keys at 1 and 3 with tangents 4 and -4 give 0.125 * 2 * 4
// twice at the middle, so 2; without the length factor it would be 1.
TEST(AnimationCurve, HermiteSegmentsFollowTheirTangents) {
    struct Case { const char* name; AnimationCurve curve; float t; float expected; };
    const float inf = std::numeric_limits<float>::infinity();
    // The 99s sit on the outer sides of the keys and must have no effect: 2 and -2 facing inwards
    // give 0.125 * 2 twice, so 0.5. An infinite tangent cannot go through the blend without
    // spoiling the result, so the first value is held until the next key.
    const std::vector<Case> cases = {
        {"flat tangents ease: 3s^2 - 2s^3", AnimationCurve({{0, 0}, {1, 1}}), 0.25f, 0.15625f},
        {"flat tangents midpoint", AnimationCurve({{0, 0}, {2, 4}}), 1.f, 2.f},
        {"tangents equal to the slope give a line", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}), 0.3f, 0.3f},
        {"segment uses out of first, in of second", AnimationCurve({{0, 0, 99, 2}, {1, 0, -2, 99}}), 0.5f, 0.5f},
        {"scaled segment length", AnimationCurve({{1, 0, 0, 4}, {3, 0, -4, 0}}), 2.f, 2.f},
        {"infinite tangent holds the first key", AnimationCurve({{0, 1, 0, inf}, {1, 5, 0, 0}}), 0.99f, 1.f},
        {"at a key exactly", AnimationCurve({{0, 0}, {1, 3}, {2, -1}}), 1.f, 3.f},
        {"single key is constant", AnimationCurve({{5, 7}}), -100.f, 7.f},
        {"empty curve is zero", AnimationCurve(), 1.f, 0.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, LinearAndEaseHelpers) {
    AnimationCurve line = AnimationCurve::linear(0, 10, 2, 20);
    for (float t : {0.f, 0.5f, 1.f, 1.7f, 2.f}) EXPECT_NEAR(line.evaluate(t), 10.f + 5.f * t, 1e-5f);
    AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 10);
    EXPECT_NEAR(ease.evaluate(0.5f), 5.f, 1e-5f);
    // Flat ends: the first 1 % moves far less than 1 % of the way.
    EXPECT_LT(ease.evaluate(0.01f), 0.01f);

    // The slopes are 2 and then 0, so the middle key needs an in tangent of 2 and an out tangent
    // of 0. One shared tangent of 1 would lift the level part to 2.25 at time 2.
    AnimationCurve poly({{0, 0}, {1, 2}, {3, 2}});
    poly.setLinearTangents();
    EXPECT_NEAR(poly.evaluate(0.5f), 1.f, 1e-5f);
    EXPECT_NEAR(poly.evaluate(2.f), 2.f, 1e-5f);

    AnimationCurve smooth({{0, 0}, {1, 1}, {2, 0}, {3, 3}});
    smooth.smoothTangents(1, 0.f);           // neighbours level: flat
    EXPECT_FLOAT_EQ(smooth.keys()[1].inTangent, 0.f);
    smooth.smoothTangents(2, 0.f);           // slope between neighbours (1,1) and (3,3) is 1
    EXPECT_FLOAT_EQ(smooth.keys()[2].outTangent, 1.f);
    smooth.smoothTangents(2, 0.5f);
    EXPECT_FLOAT_EQ(smooth.keys()[2].inTangent, 0.5f);
    smooth.smoothTangents(3, 0.f);           // end key: one-sided slope
    EXPECT_FLOAT_EQ(smooth.keys()[3].inTangent, 3.f);
}

TEST(AnimationCurve, WrapModesBeforeAndAfterTheKeys) {
    AnimationCurve c = AnimationCurve::linear(1, 0, 3, 2);   // value = t - 1 on [1, 3]
    struct Case { WrapMode pre, post; float t; float expected; };
    // Outside times are folded back by the length of 2. Loop at 0.5 is half a unit before the
    // start and lands half a unit before the end, value 1.5. PingPong repeats every 4: 3.5 is 2.5
    // past the start, so the way back gives 4 - 2.5 = 1.5. The last two rows show that each side
    // follows its own mode.
    for (const Case& k : {Case{WrapMode::Clamp, WrapMode::Clamp, -5.f, 0.f}, Case{WrapMode::Clamp, WrapMode::Clamp, 9.f, 2.f},
                          Case{WrapMode::Loop, WrapMode::Loop, 3.5f, 0.5f}, Case{WrapMode::Loop, WrapMode::Loop, 0.5f, 1.5f},
                          Case{WrapMode::Loop, WrapMode::Loop, 7.25f, 0.25f}, Case{WrapMode::PingPong, WrapMode::PingPong, 3.5f, 1.5f},
                          Case{WrapMode::PingPong, WrapMode::PingPong, 5.5f, 0.5f}, Case{WrapMode::PingPong, WrapMode::PingPong, 0.f, 1.f},
                          Case{WrapMode::Loop, WrapMode::Clamp, 4.f, 2.f}, Case{WrapMode::Clamp, WrapMode::PingPong, 0.f, 0.f}}) {
        c.preWrapMode = k.pre;
        c.postWrapMode = k.post;
        EXPECT_NEAR(c.evaluate(k.t), k.expected, 1e-5f) << "t=" << k.t;
    }
}

// addKey returns the index where the key ended up. At an existing time it overwrites, so the
// length stays 3, and removeKey ignores an index past the end.
TEST(AnimationCurve, AddKeyKeepsTimeOrderAndReplacesEqualTimes) {
    AnimationCurve c;
    EXPECT_EQ(c.addKey(2, 20), 0);
    EXPECT_EQ(c.addKey(0, 0), 0);
    EXPECT_EQ(c.addKey(1, 10), 1);
    EXPECT_EQ(c.addKey(1, 11), 1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[1].value, 11.f);
    c.removeKey(0);
    c.removeKey(7);
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[0].time, 1.f);
}

TEST(AnimationCurve, JsonRoundTripAndFaults) {
    AnimationCurve c;
    std::string error;
    ASSERT_TRUE(AnimationCurve::fromJson(R"({"keys": [[0, 1], [2, 3, 0.5, -0.5]], "preWrap": "loop", "postWrap": "pingpong"})", c, &error)) << error;
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[1].inTangent, 0.5f);
    EXPECT_EQ(c.keys()[1].outTangent, -0.5f);
    EXPECT_EQ(c.preWrapMode, WrapMode::Loop);
    EXPECT_EQ(c.postWrapMode, WrapMode::PingPong);
    AnimationCurve back;
    ASSERT_TRUE(AnimationCurve::fromJson(c.toJson(), back, &error)) << error;
    // The keys span 0 to 2, so -1, 2.5 and 5 also compare the wrap modes that were written out.
    for (float t : {-1.f, 0.3f, 1.f, 2.5f, 5.f}) EXPECT_FLOAT_EQ(back.evaluate(t), c.evaluate(t));

    struct Bad { const char* json; const char* says; };
    // Syntax faults carry a line number counted from 1, while faults of content name the key or
    // field. Two keys at one time are refused here, although addKey would replace the first.
    for (const Bad& b : {Bad{"{", "curve:1: JSON syntax error"}, Bad{"{\n  \"keys\": [[0, 1],\n   [1 2]]}", "curve:3: JSON syntax error"}, Bad{R"({"key": []})", "\"keys\" array"},
                         Bad{R"({"keys": [[0, 1], [0, 2]]})", "key 1 at time"}, Bad{R"({"keys": [[0]]})", "key 0 must be"},
                         Bad{R"({"keys": [[0, "a"]]})", "key 0 must be"}, Bad{R"({"keys": [], "postWrap": "bounce"})", "\"postWrap\""}}) {
        AnimationCurve keep = AnimationCurve::linear(0, 0, 1, 1);
        error.clear();
        EXPECT_FALSE(AnimationCurve::fromJson(b.json, keep, &error)) << b.json;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
        EXPECT_EQ(keep.length(), 2) << "a failed parse leaves the curve alone";
    }
}

TEST(AnimationCurve, LoadsCurveResourcesAndNamesTheFileOnFaults) {
    ScratchDir dir;
    // An ofstream does not create directories, so this comes first. Each stream below is a
    // temporary that closes at the end of its statement, so its text is complete before load reads
    // it.
    std::filesystem::create_directories(dir.path / "Curves");
    std::ofstream(dir.path / "Curves/ok.curve.json") << R"({"keys": [[0, 0], [1, 2]]})";
    std::ofstream(dir.path / "Curves/bad.curve.json") << R"({"keys": [[1, 0], [0, 2]]})";
    eng::Resources::setRoot(dir.path);
    AnimationCurve c;
    std::string error;
    ASSERT_TRUE(AnimationCurve::load("Curves/ok", c, &error)) << error;
    EXPECT_NEAR(c.evaluate(0.5f), 1.f, 1e-5f);
    EXPECT_FALSE(AnimationCurve::load("Curves/bad", c, &error));
    EXPECT_NE(error.find("bad.curve.json"), std::string::npos) << error;
    EXPECT_NE(error.find("not after the previous key"), std::string::npos) << error;
    std::ofstream(dir.path / "Curves/broken.curve.json") << "{\"keys\": [[0, 0],\n  [1, 2],\n  [2 3]]}";
    EXPECT_FALSE(AnimationCurve::load("Curves/broken", c, &error));
    EXPECT_NE(error.find("broken.curve.json:3: JSON syntax error"), std::string::npos) << "names the line: " << error;
    EXPECT_FALSE(AnimationCurve::load("Curves/missing", c, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace

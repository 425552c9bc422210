/*
 * Pins the numbers, text and scene changes that the Func helpers produce, from level rewards and
 * terrain bases to number parsing, a timing curve and walks over a scene tree. Most tests loop
 * over a table of inputs and expected results and tag a failure with its input. The reward test
 * hands the level over through GameData's static selection, while the terrain test passes it as
 * arguments. The scene tests use the global SceneManager and Layers, so they run on a fixture that
 * resets both first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Func.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace {

TEST(Func, RewardAndPriceAmountsOfTheSelectedLevel) {
    struct Case { int big, small, coin, die, star, complete; };
    // Apart from the teaching level, each row keeps fixed ratios to the coin value: die 1.2, star
    // 3 and complete 1.6 times. For 0-3 a coin of 60 gives 72, 180 and 96. Level 0-15 lowers the
    // coin alone to 50; its other amounts still follow 150, as for 0-14.
    const std::vector<Case> cases = {
        {0, 0, 50, 60, 150, 80},        {0, 2, 50, 60, 150, 80},       {0, 3, 60, 72, 180, 96},
        {0, 8, 80, 96, 240, 128},       {0, 11, 110, 132, 330, 176},   {0, 14, 150, 180, 450, 240},
        {0, 15, 50, 180, 450, 240},     // teaching level: one coin is always worth 50
        {1, 0, 200, 240, 600, 320},     {2, 10, 990, 1188, 2970, 1584}, {3, 12, 2400, 2880, 7200, 3840},
    };
    for (const Case& c : cases) {
        // The getters take no level, so both choices must be made before the first of them is
        // called.
        GameData::chooseBigMap(c.big);
        GameData::chooseSmallMap(c.small);
        SCOPED_TRACE(std::to_string(c.big) + "-" + std::to_string(c.small));
        EXPECT_EQ(Func::getCoinCount(), c.coin);
        EXPECT_EQ(Func::getDieCoin(), c.die);
        EXPECT_EQ(Func::getStarCoin(), c.star);
        EXPECT_EQ(Func::getCompleteLevel(), c.complete);
    }
}

TEST(Func, TerrainBaseOfEachLevel) {
    struct Case { int big, small, base; };
    // The base need not rise with the small map: 2-13 uses 7 while 2-1 uses 8.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 2, 2}, Case{0, 14, 2}, Case{1, 0, 3}, Case{1, 14, 5}, Case{2, 13, 7},
                          Case{2, 1, 8}, Case{3, 3, 11}, Case{3, 14, 11}, Case{0, 15, 0}})
        EXPECT_EQ(Func::getMapIndex(c.big, c.small), c.base) << c.big << "-" << c.small;
    // Every level of a big map uses only that big map's three bases.
    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 15; ++s) {
            // For big map 2 the range is 6 to 8.
            EXPECT_GE(Func::getMapIndex(b, s), 3 * b);
            EXPECT_LE(Func::getMapIndex(b, s), 3 * b + 2);
        }
    EXPECT_EQ(Func::compareMap(2, 3), 3);
}

TEST(Func, LimitVelClampsSpeedAndBackwardFall) {
    struct Case { glm::vec3 in, out; };
    // y and z are held within -15 to 15 and x passes through. A z of -7 also forces y to -5,
    // whatever its sign: 20 and -20 both end there. At z = -5 that rule does not apply yet, so 16
    // is just cut to 15.
    for (const Case& c : {Case{{0, 20, -7}, {0, -5, -7}}, Case{{0, -3, 40}, {0, -3, 15}}, Case{{1, -20, -30}, {1, -5, -15}},
                          Case{{0, 14, 14}, {0, 14, 14}}, Case{{0, 16, -5}, {0, 15, -5}}, Case{{2, -16, 0}, {2, -15, 0}}}) {
        glm::vec3 v = Func::limitVel(c.in);
        EXPECT_EQ(v, c.out) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
}

TEST(Func, TextToNumberAndBack) {
    struct Case { const char* text; bool ok; float value; };
    // Blanks around a number are accepted, but trailing letters and a decimal comma are not.
    // "nan", "-inf" and "1e39", which is beyond the float range, fail too, so callers get finite
    // values.
    for (const Case& c : {Case{"2.5", true, 2.5f}, Case{" 18000\n", true, 18000.f}, Case{"-10", true, -10.f}, Case{"+3", true, 3.f},
                          Case{"0.04", true, 0.04f}, Case{"", false, 0.f}, Case{"12a", false, 0.f}, Case{"2,5", false, 0.f},
                          Case{"  ", false, 0.f}, Case{"nan", false, 0.f}, Case{"-inf", false, 0.f}, Case{"1e39", false, 0.f}}) {
        float v = -99.f;
        EXPECT_EQ(Func::tryParseStr(c.text, v), c.ok) << '"' << c.text << '"';
        // parseStr answers 0 for bad text; tryParseStr's return value is what tells that from a
        // real zero.
        EXPECT_EQ(Func::parseStr(c.text), c.value) << '"' << c.text << '"';
    }
    struct Out { float v; const char* text; };
    // Neither trailing zeros nor an exponent may appear: a million prints in full, where a plain
    // %g would give 1e+06.
    for (const Out& o : {Out{20.f, "20"}, Out{2.5f, "2.5"}, Out{720.f, "720"}, Out{0.1f, "0.1"}, Out{1000000.f, "1000000"}, Out{-1.f, "-1"}})
        EXPECT_EQ(Func::numberText(o.v), o.text);
}

TEST(Func, WholeNumbersOnlyWithinTheirRange) {
    struct Case { float v; int low, high; bool ok; int out; };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The fraction is dropped toward zero before the range check, so -0.5 becomes 0 and fits 0 to
    // 1, while -1.5 becomes -1 and does not. 2147483647 has no exact float and rounds up to
    // 2147483648, so comparing as floats would wrongly admit that value.
    for (const Case& c : {Case{1.9f, 0, 1, true, 1}, Case{-0.5f, 0, 1, true, 0}, Case{-1.5f, 0, 1, false, 7}, Case{2.f, 0, 1, false, 7},
                          Case{1e30f, 0, 2147483647, false, 7}, Case{2147483648.f, 0, 2147483647, false, 7},
                          Case{-2147483648.f, -2147483647 - 1, 0, true, -2147483647 - 1}, Case{nan, -5, 5, false, 7},
                          Case{inf, 0, 2147483647, false, 7}, Case{-inf, -2147483647 - 1, 0, false, 7}}) {
        // The 7 is a marker: on failure the output must be left as it was.
        int out = 7;
        EXPECT_EQ(Func::toWhole(c.v, c.low, c.high, out), c.ok) << c.v;
        EXPECT_EQ(out, c.out) << c.v;
    }
}

TEST(Func, CurveOutHoldBackAndItsLookupTable) {
    // The value climbs from 1 to 3 by 0.4, stays for 0.2 until 0.6, and is back at 1 at time 1.0.
    eng::AnimationCurve c = Func::getCurve(0.4f, 1.f, 3.f, 0.2f);
    ASSERT_EQ(c.length(), 4);
    EXPECT_FLOAT_EQ(c.evaluate(0.f), 1.f);
    EXPECT_FLOAT_EQ(c.evaluate(0.4f), 3.f);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 3.f);
    EXPECT_FLOAT_EQ(c.evaluate(0.6f), 3.f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 1.f);
    EXPECT_FLOAT_EQ(Func::getCurve(0.4f, 1.f, 3.f).keys()[2].time, 0.5f);   // default stay 0.1

    std::vector<float> table = Func::parseCurve(eng::AnimationCurve::linear(0, 0, 1, 240));
    // The table has 240 samples at times i / 240, so entry i equals i and the end value 240 itself
    // is not included. The size is asserted because the loop indexes up to 239.
    ASSERT_EQ(table.size(), 240u);
    for (int i : {0, 1, 120, 239}) EXPECT_NEAR(table[static_cast<size_t>(i)], static_cast<float>(i), 1e-3f);
}

struct SceneFuncTest : ::testing::Test {
    void SetUp() override {
        eng::SceneManager::instance().resetForTests();
        eng::Layers::resetForTests();
    }
    void TearDown() override { eng::SceneManager::instance().resetForTests(); }
};

// The decoy comes first and sits higher in the tree, so taking the first or the shallowest match
// would fail. The expected order is depth first with siblings as created: both children of the
// pelvis precede the head. Searching from the pelvis finds nothing, since names must equal
// "Bip01", not just begin with it.
TEST_F(SceneFuncTest, JointsAreTheLastBip01AndItsSubtreeInOrder) {
    auto& rider = eng::GameObject::create("rider");
    auto& decoy = eng::GameObject::create("Bip01", &rider.transform());
    eng::GameObject::create("decoyChild", &decoy.transform());
    auto& holder = eng::GameObject::create("holder", &rider.transform());
    auto& bip = eng::GameObject::create("Bip01", &holder.transform());
    auto& pelvis = eng::GameObject::create("Bip01 Pelvis", &bip.transform());
    eng::GameObject::create("Bip01 Spine", &pelvis.transform());
    eng::GameObject::create("Bip01 L Thigh", &pelvis.transform());
    eng::GameObject::create("Bip01 Head", &bip.transform());

    auto joints = Func::getJoint(rider);
    std::vector<std::string> names;
    for (auto& j : joints) names.push_back(j->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Bip01", "Bip01 Pelvis", "Bip01 Spine", "Bip01 L Thigh", "Bip01 Head"}));
    EXPECT_EQ(joints[0].get(), &bip.transform());
    EXPECT_TRUE(Func::getJoint(pelvis).empty());
}

TEST_F(SceneFuncTest, SetLayerCoversTheSubtreeAndIgnoresUnknownNames) {
    // The layer is looked up by name, so the name must be registered before setLayer is called.
    eng::Layers::setName(9, Layer::MOTOR);
    auto& motor = eng::GameObject::create("motor");
    auto& wheel = eng::GameObject::create("frontWheel", &motor.transform());
    auto& spoke = eng::GameObject::create("spoke", &wheel.transform());
    Func::setLayer(motor, Layer::MOTOR);
    EXPECT_EQ(motor.layer(), 9);
    EXPECT_EQ(spoke.layer(), 9);
    // An unknown name is reported on stderr and leaves the layer at 9.
    testing::internal::CaptureStderr();
    Func::setLayer(wheel, "noSuchLayer");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("noSuchLayer"), std::string::npos);
    EXPECT_EQ(wheel.layer(), 9);
}

}  // namespace

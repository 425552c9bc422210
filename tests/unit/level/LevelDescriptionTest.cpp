/*
 * Tests the reading of level text. Records are split at "^", a record's name and value list at
 * ":", and the values at ";"; helper functions then take the base name, object code and parameters
 * from the name. parse() drops a record it cannot read and adds the fault to a problem list.
 * placements() runs later, when it is known whether the template has a renderer, because that and
 * the name decide whether the values form groups of 10 or 15; it returns false with an error text
 * when they do not fit.
 */
#include <gtest/gtest.h>

#include "level/LevelDescription.h"

namespace {

// Each number ends in ";", so a caller can append one more value directly: numbers(10) + "nan"
// puts "nan" at value 10, counted from 0.
std::string numbers(int count, float first = 0.f) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::to_string(first + i) + ";";
    return s;
}

struct NameCase {
    const char* name;
    const char* baseName;
    const char* objectCode;
    bool combinable;
    std::vector<std::string> parameters;
};

TEST(LevelDescription, NamesGiveBaseNameCodeParametersAndStaticSplit) {
    const NameCase cases[] = {
        {"w-a_1", "w-a_1", "w-a", true, {}},
        {"cf-yta_1|65|-100|100|-10|1", "cf-yta_1", "cf-yta", false, {"65", "-100", "100", "-10", "1"}},
        // "cf" anywhere in the base name makes it dynamic, not only as a prefix.
        {"tt-a_cfx_2", "tt-a_cfx_2", "tt-a", false, {}},
        {"box-cf_1", "box-cf_1", "box-cf", false, {}},
        // A "cf" only among the parameters leaves the record static.
        {"w-b_2|cf", "w-b_2", "w-b", true, {"cf"}},
        // Without "_" the whole name, parameters included, is the code.
        {"cf-tqa|7", "cf-tqa", "cf-tqa|7", false, {"7"}},
        {"gt-a", "gt-a", "gt-a", true, {}},
        // The code ends at the first "_" of the whole name, even inside the parameters.
        {"cf-zd|-1_x", "cf-zd", "cf-zd|-1", false, {"-1_x"}},
        {"cf-sntt_1||10", "cf-sntt_1", "cf-sntt", false, {"", "10"}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelDescription::baseName(c.name), c.baseName);
        EXPECT_EQ(LevelDescription::objectCode(c.name), c.objectCode);
        // The test for static records is given the base name and not the full name. With the full
        // name, "w-b_2|cf" would count as dynamic because of its parameter.
        EXPECT_EQ(LevelDescription::checkIsCombine(LevelDescription::baseName(c.name)), c.combinable);
        EXPECT_EQ(LevelDescription::parameters(c.name), c.parameters);
    }
}

// The suffixes are looked for independently, so one name can ask for several colliders. The
// capsule's suffix is spelled "capCollider", and suffixes with other meanings must set no flag.
TEST(LevelDescription, SuffixCollidersMayCombine) {
    auto s = LevelDescription::suffixColliders("tb-e_2_meshCollider_boxCollider");
    EXPECT_TRUE(s.mesh);
    EXPECT_TRUE(s.box);
    EXPECT_FALSE(s.capsule);
    EXPECT_FALSE(s.sphere);
    auto none = LevelDescription::suffixColliders("tb-e_2_marshTrigger_unBake");
    EXPECT_FALSE(none.mesh || none.box || none.capsule || none.sphere);
    EXPECT_TRUE(LevelDescription::suffixColliders("x_capCollider").capsule);
    EXPECT_TRUE(LevelDescription::suffixColliders("x_sphereCollider").sphere);
}

struct GroupCase {
    const char* what;
    const char* baseName;
    bool templateHasRenderer;
    int valueCount;
    bool ok;
    size_t instances;
};

// A group has 15 values only when the record is static and its template has a renderer; otherwise
// it has 10. The row with 30 values is telling: 30 also divides by 10, into three groups, so a
// count of 2 proves that 15 was used.
TEST(LevelDescription, GroupLengthDependsOnStaticRecordAndRenderer) {
    const GroupCase cases[] = {
        {"dynamic, 20 values: two groups of 10", "cf-yta_1", true, 20, true, 2},
        {"static with renderer, 30 values: two groups of 15", "w-a_1", true, 30, true, 2},
        {"static with renderer, 20 values: not whole groups of 15", "w-a_1", true, 20, false, 0},
        {"static without renderer, 20 values: groups of 10", "w-a_1", false, 20, true, 2},
        {"dynamic, 15 values: incomplete group", "cf-zd_1", true, 15, false, 0},
        {"no values: no instance", "w-a_1", true, 0, true, 0},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string values;   // counting numbers, with light map 1 where a group of 15 has its index
        // Plain counting would give light-map indices of 10 and 25, which are out of range. The
        // replacement puts 1 at those places (10 % 15 and 25 % 15 are both 10). In groups of 10
        // the same value is merely a position.
        for (int i = 0; i < c.valueCount; ++i) values += std::to_string(i % 15 == 10 ? 1 : i) + ";";
        std::string text = std::string(c.baseName) + ":" + values + "^";
        auto records = LevelDescription::parse(text, "t.txt");
        ASSERT_EQ(records.size(), 1u);
        std::vector<LevelPlacement> placed;
        std::string error;
        EXPECT_EQ(records[0].placements(c.templateHasRenderer, placed, &error), c.ok);
        // A failed call must leave no partial result: with 15 values for a group length of 10, not
        // even the first whole group is handed out.
        EXPECT_EQ(placed.size(), c.instances);
        EXPECT_EQ(error.empty(), c.ok);
    }
}

TEST(LevelDescription, GroupsCarryTransformAndLightMapPieces) {
    // Position, quaternion (x, y, z, w), scale, then index 1.9 (truncated to 1) and scale/offset.
    const char* text = "w-a_1:1;2;3;0;0.7071068;0;0.7071068;2;2;2;1.9;0.25;0.5;0.125;0.75;"
                       "-1;0;5;0;0;0;1;1;1;1;0;1;1;0;0^";
    auto records = LevelDescription::parse(text, "t.txt");
    ASSERT_EQ(records.size(), 1u);
    std::vector<LevelPlacement> p;
    ASSERT_TRUE(records[0].placements(true, p));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].position, glm::vec3(1, 2, 3));
    // The text stores w last, while GLM's quaternion constructor takes it first, so a mix-up of
    // the order would show here. The values 0.7071068 in y and w make a turn of 90 degrees about
    // y.
    EXPECT_NEAR(p[0].rotation.w, 0.7071068f, 1e-6);
    EXPECT_NEAR(p[0].rotation.y, 0.7071068f, 1e-6);
    EXPECT_FLOAT_EQ(p[0].rotation.x, 0.f);
    EXPECT_EQ(p[0].scale, glm::vec3(2));
    EXPECT_TRUE(p[0].lightmapped);
    EXPECT_EQ(p[0].lightmapIndex, 1);
    EXPECT_EQ(p[0].lightmapScaleOffset, glm::vec4(0.25f, 0.5f, 0.125f, 0.75f));
    EXPECT_EQ(p[1].position, glm::vec3(-1, 0, 5));
    EXPECT_EQ(p[1].lightmapIndex, 0);
    // A light-map index of -0.5 truncates towards zero.
    auto neg = LevelDescription::parse("w-a_1:0;0;0;0;0;0;1;1;1;1;-0.5;1;1;0;0", "t.txt");
    // `p` still holds the two placements read above, the first with index 1. Finding 0 in p[0]
    // shows that placements() replaces the vector's contents and does not append to them.
    ASSERT_TRUE(neg[0].placements(true, p));
    EXPECT_EQ(p[0].lightmapIndex, 0);
}

TEST(LevelDescription, LightMapIndexOutsideTheLevelsTwoIsAFault) {
    for (const char* index : {"1e30", "-3e9", "2", "-2"}) {
        SCOPED_TRACE(index);
        // The ten numbers fill the transform, so `index` becomes value 10, the light-map index.
        // The cases lie just outside the accepted -1 to 1 or beyond what an int can hold.
        auto records = LevelDescription::parse("w-a_1:" + numbers(10) + index + ";1;1;0;0", "t.txt");
        ASSERT_EQ(records.size(), 1u);
        std::vector<LevelPlacement> p;
        std::string error;
        EXPECT_FALSE(records[0].placements(true, p, &error));
        EXPECT_NE(error.find("value 10: light-map index"), std::string::npos) << error;
    }
    std::vector<LevelPlacement> p;
    EXPECT_TRUE(LevelDescription::parse("w-a_1:" + numbers(10) + "-1;1;1;0;0", "t.txt")[0].placements(true, p));
    EXPECT_EQ(p.at(0).lightmapIndex, -1) << "-1: no light map";
    // A number that is none (NaN, infinity) is refused while the file is read.
    std::vector<LevelProblem> problems;
    // Both records are bad and both are reported, so a fault in one record does not stop the
    // reading of the next.
    EXPECT_TRUE(LevelDescription::parse("w-a_1:" + numbers(10) + "nan;1;1;0;0^w-b_1:" + numbers(10) + "inf;1;1;0;0", "t.txt", &problems).empty());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].field, "value 10");
    EXPECT_EQ(problems[1].text(), "t.txt: record 2 'w-b_1': value 10: 'inf' is not a number");
}

TEST(LevelDescription, SplittingDropsEmptyPiecesAndExtraFields) {
    // Empty pieces between "^" are not numbered, so the records are 1 and 2 despite the doubled
    // separators. A third ":" field is ignored, and doubled ";" add no values, which is why
    // values[9] is still 9.
    auto records = LevelDescription::parse("^^w-a_1:" + numbers(10) + ":ignored^^cf-zd_1:;;" + numbers(10) + ";;", "t.txt");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "w-a_1");
    EXPECT_EQ(records[0].number, 1);
    EXPECT_EQ(records[0].values.size(), 10u);
    EXPECT_EQ(records[1].name, "cf-zd_1");
    EXPECT_EQ(records[1].number, 2);
    EXPECT_EQ(records[1].values.size(), 10u);
    EXPECT_FLOAT_EQ(records[1].values[9], 9.f);
}

TEST(LevelDescription, MalformedRecordsAreReportedWithFileRecordAndField) {
    std::vector<LevelProblem> problems;
    // Records are counted from 1 and values from 0, so "2,5" is value 2 of record 1. The second
    // record has an empty name, the third has no ":" and so no value list. Broken records keep
    // their numbers: "tt-a_1" is still record 3.
    auto records = LevelDescription::parse("w-a_1:0;1;2,5;3^:1;2^tt-a_1^ok_1:" + numbers(10), "Scene/DecomposeScene/txt/motor0_3", &problems);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "ok_1");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].file, "Scene/DecomposeScene/txt/motor0_3");
    EXPECT_EQ(problems[0].record, "record 1 'w-a_1'");
    EXPECT_EQ(problems[0].field, "value 2");
    EXPECT_NE(problems[0].text().find("'2,5' is not a number"), std::string::npos);
    EXPECT_EQ(problems[1].field, "name");
    EXPECT_EQ(problems[2].record, "record 3 'tt-a_1'");
    EXPECT_EQ(problems[2].field, "value list");
    EXPECT_EQ(problems[0].text(), "Scene/DecomposeScene/txt/motor0_3: record 1 'w-a_1': value 2: '2,5' is not a number");
}

TEST(LevelDescription, NonFiniteValuesAreRefused) {
    std::vector<LevelProblem> problems;
    auto records = LevelDescription::parse("w-a_1:inf;0;0;0;0;0;1;1;1;1^w-b_1:nan;0", "t.txt", &problems);
    EXPECT_TRUE(records.empty());
    // One problem for each record. The second also has too few values for a group, but parse()
    // does not judge group lengths; placements() does.
    EXPECT_EQ(problems.size(), 2u);
}

}  // namespace

/*
 * Tests the reading of a ground's light-map text, whose pieces are split at ";" and hold five
 * numbers split at ":": a light-map index, then scale and offset. A piece that cannot be read
 * stays in the result as an empty optional, so positions still match the ground's children.
 * wholeGroundPiece picks the next-to-last entry for a ground that is not divided.
 */
#include <gtest/gtest.h>

#include "level/GroundLightMap.h"

namespace {

TEST(GroundLightMap, FinalSeparatorMakesTheLastPieceTheWholeGroundOne) {
    auto pieces = GroundLightMap::parse("0:1:1:0:0;1:0.5:0.5:0:0.5;1:0.25:0.5:0.5:0;", "Scene/LightMap/Ground/0_3_txt");
    // Three pieces and the empty text after the last ";" make four entries, so the next-to-last is
    // entry 2.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_FALSE(pieces[3].has_value());
    auto whole = GroundLightMap::wholeGroundPiece(pieces);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->lightmapIndex, 1);
    EXPECT_EQ(whole->scaleOffset, glm::vec4(0.25f, 0.5f, 0.5f, 0.f));
    // Piece order is child order for a ground made of pieces.
    EXPECT_EQ(pieces[0]->lightmapIndex, 0);
    EXPECT_EQ(pieces[1]->scaleOffset, glm::vec4(0.5f, 0.5f, 0.f, 0.5f));
}

TEST(GroundLightMap, WithoutFinalSeparatorTheWholeGroundTakesTheNextToLast) {
    auto pieces = GroundLightMap::parse("0:1:1:0:0;1:0.5:0.5:0:0.5", "g");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(GroundLightMap::wholeGroundPiece(pieces)->lightmapIndex, 0);
}

TEST(GroundLightMap, TooFewPiecesGiveNoWholeGroundPiece) {
    // A single entry has no next-to-last one.
    EXPECT_FALSE(GroundLightMap::wholeGroundPiece(GroundLightMap::parse("0:1:1:0:0", "g")).has_value());
    EXPECT_FALSE(GroundLightMap::wholeGroundPiece(GroundLightMap::parse("", "g")).has_value());
}

TEST(GroundLightMap, MalformedPiecesAreReported) {
    std::vector<LevelProblem> problems;
    auto pieces = GroundLightMap::parse("0:1:1:0;0:1:x:0:0;;1:1:1:0:0", "Scene/LightMap/Ground/1_2_txt", &problems);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_FALSE(pieces[0].has_value());
    EXPECT_FALSE(pieces[1].has_value());
    EXPECT_FALSE(pieces[2].has_value());
    EXPECT_TRUE(pieces[3].has_value());
    // Three entries are empty but only two are reported: the blank piece between the separators is
    // not a fault.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].record, "piece 0");
    EXPECT_EQ(problems[1].text(), "Scene/LightMap/Ground/1_2_txt: piece 1: field 2: 'x' is not a number");
}

TEST(GroundLightMap, IndexOutsideTheTwoLightMapsIsReported) {
    // Past the int range there is no integer to take; past the level's two maps none to draw.
    std::vector<LevelProblem> problems;
    // The index is truncated towards zero before its range is checked, so 1.9 passes as 1; -1 is
    // accepted, while 2 is not.
    auto pieces = GroundLightMap::parse("1e30:1:1:0:0;2:1:1:0:0;nan:1:1:0:0;-1:1:1:0:0;1.9:1:1:0:0", "g_txt", &problems);
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_FALSE(pieces[0] || pieces[1] || pieces[2]);
    ASSERT_TRUE(pieces[3] && pieces[4]);
    EXPECT_EQ(pieces[3]->lightmapIndex, -1);
    EXPECT_EQ(pieces[4]->lightmapIndex, 1);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].field, "field 0");
    EXPECT_NE(problems[0].message.find("light-map index"), std::string::npos) << problems[0].text();
    EXPECT_NE(problems[1].message.find("light-map index 2"), std::string::npos) << problems[1].text();
    EXPECT_NE(problems[2].message.find("'nan' is not a number"), std::string::npos) << problems[2].text();
}

}  // namespace

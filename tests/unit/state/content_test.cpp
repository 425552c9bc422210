// The shipped motor data files and mission file: complete, well-formed and consistent with
// the rest of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/CT_Mission.h"
#include "core/MissionFile.h"
#include "core/MotorPropertyPercent.h"
#include "engine/resources/Resources.h"
#include "progress/MotorCostData.h"

namespace {

// Reads the real asset directory instead of generated files. No preference store is set up, since
// these tests use only the files and compiled tables.
struct ContentTest : ::testing::Test {
    void SetUp() override { eng::Resources::setRoot(RF_ASSET_DIR); }
};

TEST_F(ContentTest, MotorDataFilesAreCompleteAndPricedLikeTheNewBikeNotice) {
    int previousFullUpgrade = 0;
    for (int m = 0; m < 5; ++m) {
        SCOPED_TRACE(MotorCostData::path(m));
        MotorCostData d;
        std::vector<std::string> errors;
        ASSERT_TRUE(MotorCostData::load(m, d, errors));
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(d.buyCost, MotorCostData::LIST_PRICE[static_cast<size_t>(m)]);
        EXPECT_EQ(std::count(d.description.begin(), d.description.end(), '+'), 1) << "one line break for the garage";
        int full = 0;
        for (int p = 0; p < MotorCostData::UPGRADABLE; ++p) {
            int n = d.levelUpNumber[static_cast<size_t>(p)];
            EXPECT_GE(n, 1);
            // Starting from 0 also forces the first step to have a price above zero.
            int last = 0;
            for (int k = 0; k < n; ++k) {
                int price = MotorCostData::stepPrice(d.levelUpCost[static_cast<size_t>(p)], k);
                EXPECT_GT(price, last) << "each step costs more than the one before";
                last = price;
                full += price;
            }
        }
        // A better motorcycle costs more to upgrade fully, and never more than its price.
        EXPECT_GT(full, previousFullUpgrade);
        // Motorcycle 0 has a list price of 0, so its upgrades cannot cost less than the bike
        // itself.
        if (m > 0) {
            EXPECT_LE(full, d.buyCost);
        }
        previousFullUpgrade = full;
    }
    // The teaching level rides motorcycle 4 at fixed levels speed 1, acceleration 4,
    // handling 6 and stability 7: its file must have at least that many steps.
    MotorCostData d;
    std::vector<std::string> errors;
    ASSERT_TRUE(MotorCostData::load(4, d, errors));
    const int teach[4] = {1, 4, 6, 7};
    // Only the first four properties have steps in the files. Motorcycle 4 therefore needs at
    // least 1, 4, 6 and 7 steps in file order.
    for (int p = 0; p < 4; ++p) EXPECT_GE(d.levelUpNumber[static_cast<size_t>(p)], teach[p]);
}

// Each record holds three tasks, and each task is a pair of type and value. Parse errors are
// reported one by one before the record count is asserted, so a wrong count comes with its causes.
TEST_F(ContentTest, MissionFileHasSixtyOneSensibleRecords) {
    std::string text, error;
    ASSERT_TRUE(eng::Resources::readText(MissionFile::PATH, text, &error)) << error;
    std::vector<std::string> errors;
    std::vector<MissionFile::Record> records = MissionFile::parse(text, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_EQ(records.size(), static_cast<size_t>(MissionFile::RECORD_COUNT));
    std::set<int> typesUsed;
    for (size_t r = 0; r < records.size(); ++r) {
        SCOPED_TRACE("record " + std::to_string(r));
        const auto& rec = records[r];
        EXPECT_EQ(rec[0][0], 0.f) << "the first mission is the finish, which earns its star anyway";
        EXPECT_NE(rec[1][0], rec[2][0]) << "two different tasks";
        for (int i = 0; i < 3; ++i) {
            // The type is stored as a float like the value, so it is converted before being used
            // as a case label.
            int type = static_cast<int>(rec[static_cast<size_t>(i)][0]);
            float value = rec[static_cast<size_t>(i)][1];
            typesUsed.insert(type);
            EXPECT_GE(type, 0);
            EXPECT_LT(type, CT_Mission::MISSION_ALL_COUNT);
            // The allowed value depends on the type: 30 to 180 for type 2, above 0 up to 20 for
            // types 3, 5 and 6, and 1 to 5 for types 7 to 10. The remaining types must carry 0.
            switch (type) {
                case 2: EXPECT_GE(value, 30.f); EXPECT_LE(value, 180.f); break;
                case 3: case 5: case 6: EXPECT_GT(value, 0.f); EXPECT_LE(value, 20.f); break;
                case 7: case 8: case 9: case 10: EXPECT_GE(value, 1.f); EXPECT_LE(value, 5.f); break;
                default: EXPECT_EQ(value, 0.f) << "type " << type << " takes no value";
            }
        }
    }
    // Types are already checked to lie between 0 and MISSION_ALL_COUNT - 1, so a set of that size
    // can only mean that none is unused.
    EXPECT_EQ(typesUsed.size(), static_cast<size_t>(CT_Mission::MISSION_ALL_COUNT)) << "every mission type appears";
}

TEST(StrengthTable, RangesRiseFromMinimumToMaximum) {
    for (const auto& text : MotorPropertyPercent::TABLE)
        for (int p = 0; p < 5; ++p) {
            // Each property takes two neighbouring numbers, minimum then maximum: property 1 uses
            // indexes 2 and 3, which are 0.46 and 1.00 for motorcycle 1.
            float lo = MotorPropertyPercent::number(text, 2 * p), hi = MotorPropertyPercent::number(text, 2 * p + 1);
            EXPECT_GE(lo, 0.2f);
            EXPECT_LE(hi, 1.0f);
            EXPECT_LE(lo, hi) << text;
        }
    EXPECT_FLOAT_EQ(MotorPropertyPercent::number(MotorPropertyPercent::TABLE[1], 3), 1.00f);
    EXPECT_FLOAT_EQ(MotorPropertyPercent::number(MotorPropertyPercent::TABLE[1], 2), 0.46f);
    // A row has ten numbers, indexes 0 to 9; asking for one past the end gives 0.
    EXPECT_EQ(MotorPropertyPercent::number(MotorPropertyPercent::TABLE[1], 10), 0.f);
}

}  // namespace

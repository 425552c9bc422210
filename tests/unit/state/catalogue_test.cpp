/*
 * Checks how GarageMotorLevelUp turns the five motor cost files into descriptions, prices and
 * upgrade steps, and how it answers questions about strength, cost and level from them. The
 * fixture first loads FileData from a scratch store, then points eng::Resources at generated files
 * in the same scratch directory. The files are read by init(), so they must be written before it
 * is called. The later questions depend on motorNowIndex and motorLevel, which a test either sets
 * by hand or lets reset() and changeMotor() fill from FileData.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SaveFixture.h"
#include "core/GameData.h"
#include "engine/resources/Resources.h"
#include "progress/GarageMotorLevelUp.h"
#include "progress/MotorCostData.h"

namespace {

// Five motor data files under a scratch asset root; `override` replaces some of them.
void writeCostFiles(const std::filesystem::path& root, const std::map<int, std::string>& override = {}) {
    // An ofstream does not create directories, so without this the files would silently not be
    // written. Calling it again for an existing directory does no harm.
    std::filesystem::create_directories(root / "Motor/Data");
    for (int m = 0; m < 5; ++m) {
        auto it = override.find(m);
        // Fields are separated by '|': the description after '#', the price, then four upgrade
        // fields of the form count;price:price. For motorcycle 1 the price field is 18000, and
        // "4;100:200:400:800" gives its first property four steps.
        std::string text = it != override.end() ? it->second
                                                : "#Bike " + std::to_string(m) + " line one+line two.\n|" +
                                                      std::to_string(MotorCostData::LIST_PRICE[static_cast<size_t>(m)]) +
                                                      "\n|4;100:200:400:800\n|2;50:60\n|0;\n|3;10:20:30\n";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it. Opening also truncates, so a later call replaces a faulty file from
        // an earlier one.
        std::ofstream(root / "Motor/Data" / (std::to_string(m) + "Cost.txt")) << text;
    }
}

// Adds generated cost files to the save fixture. The asset root lies inside the scratch directory,
// so it is removed along with the store.
struct CatalogueTest : SaveFixture {
    GarageMotorLevelUp catalogue;
    std::filesystem::path root;
    void SetUp() override {
        SaveFixture::SetUp();
        root = dir.path / "assets";
        eng::Resources::setRoot(root);
        writeCostFiles(root);
    }
};

// The '#' is dropped from the description, while the '+' and the final newline stay. The files
// hold only four upgrade fields, so the fifth property ends with no steps and an empty price list,
// just like the third, whose field is "0;".
TEST_F(CatalogueTest, ReadsDescriptionsPricesAndUpgradeSteps) {
    catalogue.init();
    EXPECT_EQ(catalogue.motorDestribeStr[2], "Bike 2 line one+line two.\n");
    EXPECT_EQ(catalogue.motorBuyCost, (std::array<int, 5>{0, 18000, 60000, 120000, 250000}));
    EXPECT_EQ(catalogue.motorLevelUpNumber[1], (std::array<int, 5>{4, 2, 0, 3, 0}));
    EXPECT_EQ(catalogue.motorLevelUpCost[1][0], "100:200:400:800");
    EXPECT_EQ(catalogue.motorLevelUpCost[1][2], "");
    EXPECT_EQ(catalogue.motorLevelUpCost[1][4], "");
    EXPECT_EQ(GarageMotorLevelUp::motorPropertyPercent[1], "0.30|0.66|0.46|1.00|0.40|1.00|0.20|0.50|0.40|0.40");
}

TEST_F(CatalogueTest, StrengthRunsEvenlyFromMinimumToMaximum) {
    catalogue.init();
    catalogue.motorNowIndex = 1;   // speed 0.30..0.66 in 4 steps
    struct Case { int level, extra; float strength; };
    // Strength is minimum + (maximum - minimum) * (level + extra) / steps, here 0.09 a step: level
    // 2, or level 1 with one pending, gives 0.30 + 2 * 0.09 = 0.48. Level 4 plus one pending stays
    // at the maximum of 0.66.
    for (const Case& c : {Case{0, 0, 0.30f}, Case{2, 0, 0.48f}, Case{1, 1, 0.48f}, Case{4, 0, 0.66f}, Case{4, 1, 0.66f}, Case{3, 0, 0.57f}}) {
        catalogue.motorLevel[0] = c.level;
        EXPECT_NEAR(catalogue.getThisLevelPercent(0, c.extra), c.strength, 1e-5f) << c.level << "+" << c.extra;
    }
    EXPECT_NEAR(catalogue.getThisLevelAllPercent(1), 1.00f, 1e-6f);
    // Properties without steps stand at their maximum (free continues: 0.40..0.40).
    catalogue.motorLevel = {0, 0, 0, 0, 0};
    EXPECT_NEAR(catalogue.getThisLevelPercent(4, 0), 0.40f, 1e-6f);
    // This property ranges from 0.40 to 1.00, so the result shows that zero steps means the
    // maximum and not the minimum. The check above cannot tell the two apart.
    EXPECT_NEAR(catalogue.getThisLevelPercent(2, 0), 1.00f, 1e-6f);
}

// The second argument counts steps picked but not yet bought. The price index is level + pending,
// so level 1 with two pending reads index 3, which is 800. A third pending step would need index
// 4, past the four prices, and does not fit.
TEST_F(CatalogueTest, PendingStepsDecideWhatFitsAndWhatItCosts) {
    catalogue.init();
    catalogue.motorNowIndex = 3;
    catalogue.motorLevel = {1, 0, 0, 0, 0};
    EXPECT_EQ(catalogue.levelUpThisLevelCost(0, 0), 200);
    EXPECT_EQ(catalogue.levelUpThisLevelCost(0, 1), 400);
    EXPECT_EQ(catalogue.levelUpThisLevelCost(0, 2), 800);
    EXPECT_TRUE(catalogue.isThisLevelCanLevelUp(0, 2));
    EXPECT_FALSE(catalogue.isThisLevelCanLevelUp(0, 3));
    EXPECT_FALSE(catalogue.isThisLevelCanLevelUp(4, 0));
    EXPECT_FALSE(catalogue.isThisMotorAllLevel());
    catalogue.motorLevel = {4, 2, 0, 3, 0};
    EXPECT_TRUE(catalogue.isThisMotorAllLevel());
    // A level above the step count is not "all levelled" either: the levels must equal the counts.
    catalogue.motorLevel[4] = 1;
    EXPECT_FALSE(catalogue.isThisMotorAllLevel());
}

TEST_F(CatalogueTest, LevelsComeFromTheChoiceAndTheSave) {
    catalogue.init();
    // A motorcycle has to be owned before chooseMotor() accepts it, so this comes first.
    FileData::getMotor(2);
    FileData::levelMotor(2, 0, 3);
    FileData::levelMotor(2, 3, 1);
    FileData::chooseMotor(2);
    catalogue.reset();
    EXPECT_EQ(catalogue.motorNowIndex, 2);
    EXPECT_EQ(catalogue.motorLevel, (std::array<int, 5>{3, 0, 0, 1, 0}));
    // Motorcycle 4 is neither owned nor chosen, yet changeMotor() shows its saved levels and
    // passes them on to GameData.
    FileData::levelMotor(4, 1, 2);
    catalogue.changeMotor(4);
    EXPECT_EQ(catalogue.motorLevel, (std::array<int, 5>{0, 2, 0, 0, 0}));
    EXPECT_EQ(GameData::motorAccLevel, 2);
    EXPECT_EQ(GameData::motorSpeedLevel, 0);
}

TEST_F(CatalogueTest, BadCostFilesAreReportedAndKeepDefaults) {
    struct Case { const char* name; int motor; std::string text; std::vector<std::string> says; };
    const std::vector<Case> cases = {
        {"price not a number", 2, "#Ok+fine.\n|lots\n|1;5\n|1;5\n|1;5\n|1;5\n", {"2Cost.txt", "field 1", "\"lots\""}},
        {"too few prices", 3, "#Ok+fine.\n|120000\n|1;5\n|3;10:20\n|1;5\n|1;5\n", {"3Cost.txt", "field 3", "(acceleration)", "3 steps but 2 prices"}},
        {"negative step price", 1, "#Ok+fine.\n|18000\n|1;5\n|1;5\n|2;10:-20\n|1;5\n", {"1Cost.txt", "field 4", "price of step 1"}},
        {"fields missing", 4, "#Ok+fine.\n|250000\n|1;5\n", {"4Cost.txt", "has 3 fields", "needs 6"}},
        {"no step separator", 0, "#Ok+fine.\n|0\n|1;5\n|1;5\n|1;5\n|15\n", {"0Cost.txt", "field 5", "(stability)"}},
        {"empty description", 0, "#\n|0\n|1;5\n|1;5\n|1;5\n|1;5\n", {"0Cost.txt", "field 0", "description is empty"}},
        {"price past the int range", 2, "#Ok+fine.\n|1e30\n|1;5\n|1;5\n|1;5\n|1;5\n", {"2Cost.txt", "field 1", "\"1e30\"", "not a number of coins"}},
        {"step count past the int range", 1, "#Ok+fine.\n|18000\n|1e30;5\n|1;5\n|1;5\n|1;5\n", {"1Cost.txt", "field 2", "(speed)", "step count \"1e30\""}},
        {"step count infinite", 1, "#Ok+fine.\n|18000\n|1;5\n|inf;5\n|1;5\n|1;5\n", {"1Cost.txt", "field 3", "step count \"inf\""}},
        {"step price not a number", 3, "#Ok+fine.\n|120000\n|1;nan\n|1;5\n|1;5\n|1;5\n", {"3Cost.txt", "field 2", "price of step 0 \"nan\""}},
        {"step price past the int range", 4, "#Ok+fine.\n|250000\n|1;5\n|1;5\n|2;5:3e9\n|1;5\n", {"4Cost.txt", "field 4", "price of step 1 \"3e9\""}},
    };
    // Every string in `says` must appear in the error output, so a message has to name the file,
    // the field and the fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All five files are rewritten each time, so only the current case's file is faulty.
        writeCostFiles(root, {{c.motor, c.text}});
        testing::internal::CaptureStderr();
        // A new object per case keeps values loaded by an earlier case from passing as defaults.
        GarageMotorLevelUp fresh;
        fresh.init();
        std::string err = testing::internal::GetCapturedStderr();
        for (const std::string& s : c.says) EXPECT_NE(err.find(s), std::string::npos) << err;
        // Faulty fields keep their defaults: the list price, no upgrade steps.
        EXPECT_EQ(fresh.motorBuyCost[static_cast<size_t>(c.motor)], MotorCostData::LIST_PRICE[static_cast<size_t>(c.motor)]);
    }
    writeCostFiles(root, {{3, "#Ok+fine.\n|120000\n|1;5\n|3;10:20\n|1;5\n|1;5\n"}});
    testing::internal::CaptureStderr();
    catalogue.init();
    testing::internal::GetCapturedStderr();
    // Three steps with two prices voids only that property, leaving it with no steps.
    EXPECT_EQ(catalogue.motorLevelUpNumber[3][1], 0);
    EXPECT_EQ(catalogue.motorLevelUpNumber[3][0], 1) << "the good fields of the file are kept";

    // The previous init() loaded four steps for motorcycle 1. Finding zero after the file is gone
    // shows that init() resets old values instead of keeping them.
    std::filesystem::remove(root / "Motor/Data/1Cost.txt");
    testing::internal::CaptureStderr();
    catalogue.init();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Motor/Data/1Cost"), std::string::npos) << err;
    EXPECT_EQ(catalogue.motorBuyCost[1], 18000);
    EXPECT_EQ(catalogue.motorLevelUpNumber[1][0], 0);
}

}  // namespace

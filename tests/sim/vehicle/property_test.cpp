// The motor property table: parsing with located errors, and the upgrade interpolation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vehicle/MotorProperty.h"
#include "vehicle/MotorTraits.h"

namespace {

// Builds one table row in which field i holds i, apart from field 0. std::to_string prints a float
// with six decimals, so 1 becomes the eight characters "1.000000"; the substr calls in the fault
// cases count on that length.
std::string row(float first, int count = MotorProperty::FIELD_COUNT) {
    std::string s = std::to_string(first);
    for (int i = 1; i < count; ++i) {
        s += ';';
        s += std::to_string(i);
    }
    return s;
}

}  // namespace

TEST(MotorProperty, ReadsBothRows) {
    MotorProperty p;
    std::string error;
    ASSERT_TRUE(MotorProperty::parse(row(0.5f) + "|" + row(2.5f) + "\n", "motorProperty.txt", p, &error)) << error;
    EXPECT_FLOAT_EQ(p.row0[0], 0.5f);
    EXPECT_FLOAT_EQ(p.row1[0], 2.5f);
    // The last of the 40 fields, which shows that the row was read to its end.
    EXPECT_FLOAT_EQ(p.row0[39], 39.f);
}

TEST(MotorProperty, FaultsNameTheFileRowAndField) {
    struct Case {
        std::string text, expected;
    };
    // The texts are cut from valid rows. Replacing the first character gives "x.000000", which is
    // why that expected message has no closing quote. Dropping eight characters removes field 0
    // whole, so "nan" and "-inf" stand in its place: number parsers such as strtof take both, yet
    // the table must refuse them.
    const Case cases[] = {
        {row(1.f), "has 1 rows"},
        {row(1.f) + "|" + row(1.f) + "|" + row(1.f), "has 3 rows"},
        {row(1.f, 39) + "|" + row(1.f), "row 0 has 39 numbers, needs 40"},
        {row(1.f) + "|" + row(1.f, 12), "row 1 has 12 numbers"},
        {row(1.f) + "|" + "x" + row(1.f).substr(1), "row 1 field 0: \"x"},
        {"nan" + row(1.f).substr(8) + "|" + row(1.f), "row 0 field 0: \"nan\" is not a number"},
        {row(1.f) + "|" + "-inf" + row(1.f).substr(8), "row 1 field 0: \"-inf\""},
    };
    for (const Case& c : cases) {
        MotorProperty p;
        // A marker value: row() would put 3 in this field, so even a partly stored row shows up
        // below.
        p.row0[3] = 42.f;
        std::string error;
        EXPECT_FALSE(MotorProperty::parse(c.text, "Motor/data/motorProperty.txt", p, &error)) << c.expected;
        EXPECT_NE(error.find("Motor/data/motorProperty.txt: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_FLOAT_EQ(p.row0[3], 42.f) << "a faulty file leaves the table as it was";
    }
}

// The pair low..high is a motorcycle's part of a scale on which 0.2 means row 0 and 1.0 means row
// 1, and the fraction moves along that part. For 0.2..0.5 at full upgrade the position is (0.5 −
// 0.2) / 0.8 = 0.375, giving 40 + 0.375 · 40 = 55. For 0.52 it is 0.4, giving 56.
TEST(MotorProperty, StrengthRangeAndUpgradeInterpolate) {
    MotorProperty p;
    p.row0[14] = 40.f;
    p.row1[14] = 80.f;
    struct Case {
        float low, high, fraction, expected;
    };
    const Case cases[] = {
        {0.2f, 1.0f, 0.f, 40.f},    // the full range reproduces row 0 ...
        {0.2f, 1.0f, 1.f, 80.f},    // ... and row 1
        {0.2f, 0.5f, 0.f, 40.f},    // no upgrade: the bottom of the pair
        {0.2f, 0.5f, 1.f, 55.f},    // every upgrade: the top of the pair
        {0.4f, 0.8f, 0.5f, 60.f},   // half the steps: halfway between the pair's ends
        {0.52f, 1.0f, 0.f, 56.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(p.value(14, c.low, c.high, c.fraction), c.expected, 1e-4f) << c.low << " " << c.high << " " << c.fraction;
}

// Runs the generator as a separate process, so python3 has to be on the path; a missing
// interpreter fails the test just as stale files do.
TEST(RideContent, GeneratedFilesMatchTheirGenerator) {
    const std::string cmd = std::string("python3 ") + RF_SOURCE_DIR + "/tools/vehicle/generate.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/vehicle/generate.py and commit what it writes";
}

TEST(MotorTraits, ReadsEveryNamedField) {
    MotorTraits t;
    std::vector<std::string> errors;
    // The fields come in another order than in the fault test's text and end with a newline;
    // neither may matter to the parser.
    ASSERT_TRUE(MotorTraits::parse("boomMax:0;retryCount:7;stabiltyCurve:stabiltyCurve3;stabilityCut:0.022;autoAddQue:0.15;"
                                   "brakeLocksBackWheel:1;backBrakeLocksBackWheel:0;motorBoomInvokeTime:0.9\n",
                                   "3Traits.txt", t, errors))
        << errors.front();
    EXPECT_EQ(t.retryCount, 7);
    EXPECT_EQ(t.stabiltyCurve, "stabiltyCurve3");
    EXPECT_FLOAT_EQ(t.stabilityCut, 0.022f);
    EXPECT_FLOAT_EQ(t.autoAddQue, 0.15f);
    EXPECT_TRUE(t.brakeLocksBackWheel);
    EXPECT_FALSE(t.backBrakeLocksBackWheel);
    EXPECT_FLOAT_EQ(t.motorBoomInvokeTime, 0.9f);
    EXPECT_EQ(t.boomMax, 0);
}

TEST(MotorTraits, FaultsNameTheFileAndFieldAndChangeNothing) {
    // The cases below cut this text at field names and semicolons, so its order matters:
    // retryCount must stay first and boomMax last, and each replaced field must stay directly
    // before the one named in its second find. Searching "brakeLocks" skips
    // backBrakeLocksBackWheel because of the capital B.
    const std::string good = "retryCount:4;stabiltyCurve:stabiltyCurve1;stabilityCut:0;autoAddQue:0.1;brakeLocksBackWheel:0;"
                             "backBrakeLocksBackWheel:0;motorBoomInvokeTime:0.4;boomMax:1";
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"", "field retryCount is missing"},
        {good.substr(0, good.rfind(';')), "field boomMax is missing"},
        {good + ";retryCount:4", "retryCount is given twice"},
        {good + ";speed:3", "unknown field \"speed\""},
        {"retryCount:4.5" + good.substr(good.find(';')), "field retryCount: \"4.5\""},
        {good.substr(0, good.find("brakeLocks")) + "brakeLocksBackWheel:yes" + good.substr(good.find(";backBrake")),
         "field brakeLocksBackWheel: \"yes\""},
        {good.substr(0, good.find("stabilityCut")) + "stabilityCut:-0.1" + good.substr(good.find(";autoAddQue")),
         "field stabilityCut: \"-0.1\""},
        {good.substr(0, good.find("stabiltyCurve")) + "stabiltyCurve:" + good.substr(good.find(";stabilityCut")),
         "field stabiltyCurve: \"\""},
    };
    for (const Case& c : cases) {
        MotorTraits t;
        // Differs from the 4 in the text, so a value stored before the fault was noticed would
        // show.
        t.retryCount = 42;
        std::vector<std::string> errors;
        EXPECT_FALSE(MotorTraits::parse(c.text, "Motor/Data/0Traits.txt", t, errors)) << c.expected;
        ASSERT_FALSE(errors.empty()) << c.expected;
        bool found = false;
        // One text can yield several errors, as the empty one lacks more than retryCount, so the
        // expected message may stand anywhere in the list. The rfind with position 0 tests that
        // each error starts with the file name.
        for (const std::string& e : errors) {
            EXPECT_EQ(e.rfind("Motor/Data/0Traits.txt: ", 0), 0u) << e;
            found = found || e.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.expected << " not in " << errors.front();
        EXPECT_EQ(t.retryCount, 42) << "a faulty file leaves the traits as they were";
    }
}

// The float reader every parser goes through must behave as std::from_chars does on a library
// that has it, so that levels, tracks and saves read the same under every standard library.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Number.h"

namespace {

struct Case {
    const char* text;
    std::errc ec;
    size_t used;   // characters consumed
    double value;  // when ec is success
};

TEST(Number, ReadsAsFromCharsDoes) {
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-0.25e2", std::errc(), 7, -25.0},
        {".5", std::errc(), 2, 0.5},
        {"3.", std::errc(), 2, 3.0},
        {"0e9", std::errc(), 3, 0.0},
        {"12abc", std::errc(), 2, 12.0},
        {"1e", std::errc(), 1, 1.0},            // an exponent without digits is not taken
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"e5", std::errc::invalid_argument, 0, 0},
        {"1e39", std::errc::result_out_of_range, 4, 0},
        {"-1e39", std::errc::result_out_of_range, 5, 0},
        {"1e-50", std::errc::result_out_of_range, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string s = c.text;
        float f = 7.f;
        auto r = eng::fromChars(s.data(), s.data() + s.size(), f);
        EXPECT_EQ(r.ec, c.ec);
        if (c.ec == std::errc::invalid_argument) {
            EXPECT_EQ(r.ptr, s.data());
        } else {
            EXPECT_EQ(static_cast<size_t>(r.ptr - s.data()), c.used);
        }
        if (c.ec == std::errc()) EXPECT_EQ(f, static_cast<float>(c.value));
        else EXPECT_EQ(f, 7.f) << "a failed read leaves the value alone";
    }
}

TEST(Number, InfinityAndNanAreSpelledOut) {
    float f = 0.f;
    EXPECT_TRUE(eng::parseWhole("-inf", f));
    EXPECT_TRUE(std::isinf(f) && f < 0.f);
    EXPECT_TRUE(eng::parseWhole("nan", f));
    EXPECT_TRUE(std::isnan(f));
}

TEST(Number, WholeTextOnlyAndDoublesKeepTheirPrecision) {
    float f = 1.f;
    EXPECT_FALSE(eng::parseWhole("2.5 ", f));
    EXPECT_FALSE(eng::parseWhole("2.5x", f));
    EXPECT_EQ(f, 1.f);
    double d = 0.0;
    ASSERT_TRUE(eng::parseWhole("0.1", d));
    EXPECT_EQ(d, 0.1);
    EXPECT_TRUE(eng::parseWhole("1e300", d));   // in range for a double, not for a float
    EXPECT_FALSE(eng::parseWhole("1e300", f));
}

TEST(Number, WholeNumbersRefuseSignsSpacesFractionsAndOverflow) {
    int i = 5;
    unsigned u = 5;
    for (const char* bad : {"", "+3", " 3", "3 ", "3.0", "0x10", "1e3", "2147483648", "-2147483649"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(eng::parseWhole(bad, i));
    }
    EXPECT_FALSE(eng::parseWhole("-1", u));
    EXPECT_FALSE(eng::parseWhole("4294967296", u));
    EXPECT_EQ(i, 5);
    EXPECT_EQ(u, 5u);
    ASSERT_TRUE(eng::parseWhole("-2147483648", i));
    EXPECT_EQ(i, -2147483648);
    ASSERT_TRUE(eng::parseWhole("4294967295", u));
    EXPECT_EQ(u, 4294967295u);
}

}  // namespace

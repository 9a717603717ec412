/*
 * Checks rounding to int, formatting by pattern, the shortest text of a float and the parsing of
 * decimal text. Most tests walk a table of inputs and expected results and print the input on
 * failure, so one bad row is easy to find. The parts lean on each other: rounding and formatting
 * share the half-to-even rule by default, and the shortest text of a float must parse back to the
 * same value.
 */
#include "engine/base/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(RoundToInt, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int expected;
    };
    // A half goes to the even side, so 10.5 gives 10 and 11.5 gives 12. Adding 0.5 and flooring
    // would fail on 0.49999999999999994, whose sum rounds up to 1.0 in double. The two values
    // above 8388608 have a half that a float can no longer hold, so a detour through float would
    // lose it.
    const Case cases[] = {
        {10.5, 10},
        {11.5, 12},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {184.5, 184},
        {48.5, 48},
        {49.5, 50},
        {2.4999, 2},
        {2.5001, 3},
        {-2.5001, -3},
        {0.0, 0},
        {-0.0, 0},
        {7.0, 7},
        {-7.0, -7},
        // The largest double below 0.5 must not be taken for a half.
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {8388608.5, 8388608},
        {8388609.5, 8388610},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

TEST(RoundToInt, FloatProductsRoundTheSameWay) {
    // Coins of a win: 123 tricks x 1.5 in single precision is exactly 184.5.
    EXPECT_EQ(RoundToInt(123.0f * 1.5f), 184);
    // These halves are exact in single precision and widen to double unchanged, so they meet the
    // same rule.
    EXPECT_EQ(RoundToInt(0.5f), 0);
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(-1.5f), -2);
}

TEST(RoundToInt, OutOfRangeSaturatesAndNanIsZero) {
    // Converting a double outside the int range is undefined in C++, so such values have to be
    // caught before the cast.
    EXPECT_EQ(RoundToInt(1e20), INT_MAX);
    EXPECT_EQ(RoundToInt(-1e20), INT_MIN);
    EXPECT_EQ(RoundToInt(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(RoundToInt(-std::numeric_limits<float>::infinity()), INT_MIN);
    EXPECT_EQ(RoundToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    // Lies between 2147483646 and INT_MAX. The even neighbour is the lower one, so the clamp must
    // not step in early; INT_MIN itself, below, is also a valid result.
    EXPECT_EQ(RoundToInt(2147483646.5), 2147483646);
    EXPECT_EQ(RoundToInt(-2147483648.0), INT_MIN);
}

// Shared by the tables of three tests: default rounding, minus zero and rounding away from zero.
struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(FormatNumber, PatternsTheGameUses) {
    // A "0" in the pattern keeps its digit and a "#" drops it when it is a zero at the edge, so
    // 0.5 with "#.##" loses its leading zero and 2.0 with "0.##" loses its point. Rounding looks
    // at the exact binary value, not the decimal as typed. It may also carry into the whole part:
    // 9.999 rounds to 10.00 and shows as "10".
    const FormatCase cases[] = {
        // Whole numbers.
        {184.5, "0", "184"},
        {185.5, "0", "186"},
        {-2.5, "0", "-2"},
        {1234567, "0", "1234567"},
        {0.0, "0", "0"},
        {1e20, "0", "100000000000000000000"},
        // Up to two decimals, trailing zeros and point dropped.
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {0.1, "0.##", "0.1"},
        {1.256, "0.##", "1.26"},
        {0.125, "0.##", "0.12"},  // an exact half: to even
        {0.375, "0.##", "0.38"},
        {1.005, "0.##", "1"},  // really 1.00499999999999989...
        {9.999, "0.##", "10"},
        {-0.25, "0.##", "-0.25"},
        {0.5, "#.##", ".5"},
        // Fixed decimals.
        {3.0, "0.0", "3.0"},
        {0.05, "0.0", "0.1"},  // just above 0.05 in binary
        {0.25, "0.0", "0.2"},
        {-1.25, "0.0", "-1.2"},
        {0.5, "0.00", "0.50"},
        {1.0 / 3.0, "0.00", "0.33"},
        {99.995, "0.00", "100.00"},
        // Explicit sign.
        {5.0, "+0", "+5"},
        {0.0, "+0", "+0"},
        {-3.0, "+0", "-3"},
        {24.5, "+0", "+24"},
        {25.5, "+0", "+26"},
        // Literal text around the digits.
        {1.5, "x0.#", "x1.5"},
        {7.0, "0 km/h", "7 km/h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(FormatNumber, NeverShowsMinusZero) {
    // The sign has to be settled after rounding: -0.4 with "0" becomes 0 and loses its minus. With
    // "+0" the result counts as zero and takes a plus, so -0.3 shows "+0".
    const FormatCase cases[] = {
        {-0.0, "0", "0"},         {-0.4, "0", "0"},      {-0.5, "0", "0"},   {-0.001, "0.##", "0"},
        {-0.004, "0.00", "0.00"}, {-0.04, "0.0", "0.0"}, {-0.3, "+0", "+0"}, {-0.5, "+0", "+0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(FormatNumber, AwayFromZeroOnlyChangesExactHalves) {
    // 10.5 gives 11 here where the default gives 10, while 2.4 and 1.005 are not halves and come
    // out as before. The rule on minus zero still holds for -0.4.
    const FormatCase cases[] = {
        {10.5, "0", "11"}, {-2.5, "0", "-3"},    {24.5, "+0", "+25"}, {0.125, "0.##", "0.13"},
        {2.4, "0", "2"},   {1.005, "0.##", "1"}, {-0.4, "0", "0"},    {0.5, "0", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern, Midpoint::AwayFromZero), c.expected)
            << c.value << " " << c.pattern;
}

TEST(FormatNumber, SpecialValues) {
    // Values that are not finite ignore the pattern: no decimals are added, and "+0" does not
    // change the text.
    EXPECT_EQ(FormatNumber(std::nan(""), "0.##"), "NaN");
    EXPECT_EQ(FormatNumber(INFINITY, "0"), "Infinity");
    EXPECT_EQ(FormatNumber(-INFINITY, "+0"), "-Infinity");
    // The smallest subnormal still formats (its exact expansion is over 1000 digits).
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::denorm_min(), "0.00"), "0.00");
    // DBL_MAX is about 1.8e308, which takes 309 digits, so the output cannot rest on a small fixed
    // buffer.
    EXPECT_EQ(FormatNumber(DBL_MAX, "0").size(), 309u);
}

TEST(ShortestFloat, ReadsLikeTheValue) {
    struct Case {
        float value;
        const char* expected;
    };
    // Floats near 123456789 are 8 apart, so the value held is 123456792 and all nine digits are
    // shown. Plain digits are used for 0.0001 and 123456789, exponent form for 1.5e-5 and 1e9,
    // with at least two exponent digits. Unlike FormatNumber, minus zero keeps its sign.
    const Case cases[] = {
        {1.0f, "1"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {-2.0f, "-2"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {100000.0f, "100000"},
        {123456789.0f, "123456792"},
        {0.0001f, "0.0001"},
        {1e9f, "1E+09"},
        {1e10f, "1E+10"},
        {1.5e-5f, "1.5E-05"},
        {3.4028235e38f, "3.4028235E+38"},
        {16777216.0f, "16777216"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortestFloat(c.value), c.expected) << c.expected;
    EXPECT_EQ(ShortestFloat(std::nanf("")), "NaN");
}

TEST(ShortestFloat, RoundTripsThroughTheParser) {
    // Includes both ends of the range, down to the smallest subnormal, and 1/3, which has no exact
    // decimal form. Equality below is exact, so the text must carry enough digits to pick out one
    // float.
    const float values[] = {0.1f,         1.0f / 3.0f, 123.456f,  -7.25e-3f, FLT_MIN,
                            FLT_TRUE_MIN, 1e-4f,       9.9999e8f, FLT_MAX,   -1e20f};
    for (float v : values) {
        const auto parsed = ParseFloatInvariant(ShortestFloat(v));
        // Stops the test here, since the next line reads the optional and may do so only when it
        // holds a value.
        ASSERT_TRUE(parsed) << ShortestFloat(v);
        EXPECT_EQ(*parsed, v) << ShortestFloat(v);
    }
}

TEST(ParseFloatInvariant, AcceptsDecimalNumbers) {
    struct Case {
        const char* text;
        float expected;
    };
    // Blanks, tabs and line ends around the number are skipped, a leading plus is allowed, and
    // digits may be absent on one side of the point.
    const Case cases[] = {
        {"1.5", 1.5f},     {"  2.25\t", 2.25f}, {"\n-3\r\n", -3.0f}, {"+4.5", 4.5f},
        {"0", 0.0f},       {".5", 0.5f},        {"5.", 5.0f},        {"1e3", 1000.0f},
        {"2.5E-1", 0.25f}, {"-0.0", -0.0f},     {"007", 7.0f},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseFloatInvariant(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(ParseFloatInvariant, RejectsWhatIsNotADecimalNumber) {
    // The whole text must be a number, so trailing characters as in "1.5x" reject it. Hex, "nan"
    // and "inf", which strtof would take, are refused too. 1e39 is well formed but larger than
    // FLT_MAX, about 3.4e38.
    const char* rejected[] = {"",          "   ", "1,5", "1.5x", "abc",   "1 5",
                              "--1",       "+-1", "++1", "0x10", "nan",   "inf",
                              "-Infinity", "1e",  ".",   "1e39", "-1e39", "1.5f"};
    for (const char* text : rejected) EXPECT_FALSE(ParseFloatInvariant(text)) << text;
}

TEST(ParseFloatInvariant, ErrorTextNamesTheInput) {
    // One string is reused for all calls, so each failure must replace the last message. Bad
    // syntax, a value out of range and blank text each have their own wording.
    std::string error;
    EXPECT_FALSE(ParseFloatInvariant("1,5", error));
    EXPECT_EQ(error, "\"1,5\" is not a decimal number");
    EXPECT_FALSE(ParseFloatInvariant("1e39", error));
    EXPECT_EQ(error, "\"1e39\" is outside the float range");
    EXPECT_FALSE(ParseFloatInvariant(" ", error));
    EXPECT_EQ(error, "\" \" is empty, not a number");
    // The string still holds the previous message here, so success has to clear it.
    EXPECT_TRUE(ParseFloatInvariant("2", error));
    EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace engine

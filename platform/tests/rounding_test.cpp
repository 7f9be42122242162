// Rounding halves away from zero and fixed-decimal numbers.
#include "platform/rounding.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(Rounding, HalvesGoAwayFromZero)
{
    struct Case { double v; int decimals; double rounded; };
    const Case cases[] = {{2.5, 0, 3},      {-2.5, 0, -3},   {0.5, 0, 1},    {-0.5, 0, -1},  {1.25, 1, 1.3},
                          {-1.25, 1, -1.3}, {238.66, 1, 238.7}, {1.8857, 1, 1.9}, {271.899, 2, 271.9}, {0.04, 1, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(roundHalfAway(c.v, c.decimals), c.rounded) << c.v;
}

TEST(Rounding, NearestWholeNumber)
{
    struct Case { double v; long long n; };
    for (const Case c : {Case{65.5, 66}, Case{-65.5, -66}, Case{65.49, 65}, Case{174.9999999, 175}, Case{0, 0}})
        EXPECT_EQ(nearest(c.v), c.n) << c.v;
}

TEST(FormatFixed, ExactDecimalsNoBlanksNoNegativeZero)
{
    struct Case { double v; int decimals; const char* text; };
    const Case cases[] = {{1.8857, 1, "1.9"}, {307.1, 2, "307.10"}, {-10.3, 1, "-10.3"}, {0, 1, "0.0"},
                          {-0.0, 1, "0.0"},   {-0.04, 1, "0.0"},    {-0.05, 1, "-0.1"},  {11, 1, "11.0"},
                          {19.175, 2, "19.18"}, {5, 0, "5"},        {360.0, 1, "360.0"}};
    for (const Case& c : cases) EXPECT_EQ(formatFixed(c.v, c.decimals), c.text) << c.v;
}

// Values that are exactly a half in decimal but land a hair below it in binary round as the half; values
// genuinely below a half, even by a little, do not.
TEST(Rounding, BinaryHairBelowAHalfCountsAsTheHalf)
{
    struct Case { const char* what; double v; int decimals; const char* text; };
    const Case cases[] = {
        {"relative speed 0.9 mile in 8 min", 3600.0 * (0.9 * 35) / 35 / 480, 1, "6.8"},
        {"3 x 0.35", 3 * 0.35, 1, "1.1"},
        {"-3 x 0.35", -3 * 0.35, 1, "-1.1"},
        {"1.45 as stored", 1.45, 1, "1.5"},
        {"1.005 to two places", 1.005, 2, "1.01"},
        {"4.35 x 100 to whole", 4.35 * 100, 0, "435"},
        {"a radial step ending on 3.5 px", 108.5 - 3.0 * 3600 / 3600 * 35 - 1e-13, 0, "4"},
        {"0.5 x 1e-12 below", 0.5 - 1e-13, 0, "1"},
        {"genuinely below: 6.7499", 6.7499, 1, "6.7"},
        {"genuinely below: 2.4999999", 2.4999999, 0, "2"},
        {"just above a half", 2.5000001, 0, "3"},
        {"far from any half", 238.04, 1, "238.0"},
        {"large values round as they stand", 123456789.4999999, 0, "123456789"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFixed(c.v, c.decimals), c.text) << c.what << ": " << c.v;
    EXPECT_EQ(nearest(3.5 - 1e-13), 4);
    EXPECT_EQ(nearest(-(3.5 - 1e-13)), -4);
    EXPECT_DOUBLE_EQ(roundHalfAway(3600.0 * (0.9 * 35) / 35 / 480, 1), 6.8);
}

TEST(FormatFixed, HugeValuesAreWrittenInFull)
{
    EXPECT_EQ(formatFixed(1e300, 2).size(), 301u + 3u);
}

} // namespace
} // namespace tsr

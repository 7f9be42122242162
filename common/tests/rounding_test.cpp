// Rounding halves away from zero and fixed-decimal numbers.
#include "common/rounding.h"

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

TEST(FormatFixed, HugeValuesAreWrittenInFull)
{
    EXPECT_EQ(formatFixed(1e300, 2).size(), 301u + 3u);
}

} // namespace
} // namespace tsr

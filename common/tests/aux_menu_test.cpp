// The entries SETMENUTHEMES sets, and the ones it keeps.
#include "common/aux_menu.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(MenuThemes, EntriesPastTwentyFourAreKept)
{
    MenuColourTable t;
    for (int k = 1; k <= 28; ++k) t[k - 1] = 1000 + k;
    fillMenuThemes(t, Rgb{1, 2, 3}.number(), Rgb{4, 5, 6}.number(), Rgb{7, 8, 9}.number());
    for (int k = 25; k <= 28; ++k) EXPECT_EQ(t[k - 1], 1000 + k) << "entry " << k;
    for (int k = 1; k <= 24; ++k) EXPECT_NE(t[k - 1], 1000 + k) << "entry " << k;
}

TEST(MenuThemes, ColourNumbersBackToTriples)
{
    EXPECT_EQ(rgbOfNumber(Rgb{10, 36, 106}.number()), (Rgb{10, 36, 106}));
    EXPECT_EQ(rgbOfNumber(0xFFFFFF), (Rgb{255, 255, 255}));
}

} // namespace
} // namespace tsr

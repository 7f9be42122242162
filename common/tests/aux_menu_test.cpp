// The entries SETMENUTHEMES sets, and the ones it keeps.
#include "common/aux_menu.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(MenuThemes, EntriesOneToTwentyFourFromThreeColours)
{
    MenuColourTable t;
    for (int k = 1; k <= 28; ++k) t[k - 1] = 1000 + k;
    const int c1 = Rgb{1, 2, 3}.number(), c2 = Rgb{4, 5, 6}.number(), c3 = Rgb{7, 8, 9}.number();
    fillMenuThemes(t, c1, c2, c3);
    const int black = 0, white = 0xFFFFFF, grey = Rgb{164, 164, 164}.number(), odd = Rgb{168, 169, 163}.number(),
              blue = Rgb{10, 36, 106}.number();
    const int expected[28] = {c1, c2, black, white, grey, c3, c3, black, white, grey, c1, c2, c3, c3,
                              c1, c2, c2, c1, odd, white, blue, blue, blue, blue, 1025, 1026, 1027, 1028};
    for (int k = 1; k <= 28; ++k) EXPECT_EQ(t[k - 1], expected[k - 1]) << "entry " << k;
}

TEST(MenuThemes, ColourNumbersBackToTriples)
{
    EXPECT_EQ(rgbOfNumber(Rgb{10, 36, 106}.number()), (Rgb{10, 36, 106}));
    EXPECT_EQ(rgbOfNumber(0xFFFFFF), (Rgb{255, 255, 255}));
}

} // namespace
} // namespace tsr

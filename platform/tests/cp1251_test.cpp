// Windows-1251 conversions.
#include "platform/cp1251.h"

#include <gtest/gtest.h>

namespace tsr {

TEST(Cp1251, RoundTripsEveryDefinedByte)
{
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue; // the one byte the code page leaves undefined
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(one)), one) << b;
    }
}

TEST(Cp1251, CyrillicAndSigns)
{
    EXPECT_EQ(cp1251ToUtf8("\xC2\xE5\xF0\xF1\xE8\xFF"), "Версия");
    EXPECT_EQ(utf8ToCp1251("Ёё№°"), "\xA8\xB8\xB9\xB0");
    EXPECT_EQ(utf8ToCp1251("€"), "\x88");
}

TEST(Cp1251, UnknownAndBrokenInputBecomeQuestionMarks)
{
    EXPECT_EQ(utf8ToCp1251("日"), "?");
    EXPECT_EQ(utf8ToCp1251("\xD0"), "?");       // cut short
    EXPECT_EQ(utf8ToCp1251("\xD0" "A"), "?A");  // bad continuation
}

} // namespace tsr

// Cyrillic case by the table, blank trimming, and identifiers from a clock reading.
#include "common/aux_text.h"

#include "platform/cp1251.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

std::string cp(const char* utf8) { return utf8ToCp1251(utf8); }

TEST(TrimBlanks, RemovesOnlyOuterBlanks)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"  a b  ", "a b"}, {"ab", "ab"}, {"", ""}, {"    ", ""}, {" \tx\r ", "\tx\r"}, {"x ", "x"}, {" x", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(trimBlanks(c.in), c.out) << '[' << c.in << ']';
}

TEST(CaseTable, MapsExactlyTheCyrillicPairsAndLeavesEveryOtherByte)
{
    EXPECT_EQ(UPPERR(cp("Ёлка, яма 12! ёж abc")), cp("ЁЛКА, ЯМА 12! ёЖ abc"));  // Ё and ё are not in the table
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string up = UPPERR(all), low = LOWERR(all);
    ASSERT_EQ(up.size(), 256u);
    ASSERT_EQ(low.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        const int u = static_cast<unsigned char>(up[b]), l = static_cast<unsigned char>(low[b]);
        EXPECT_EQ(u, b >= 0xE0 ? b - 0x20 : b) << b;
        EXPECT_EQ(l, b >= 0xC0 && b <= 0xDF ? b + 0x20 : b) << b;
    }
}

TEST(RecordIds, YearDigitDayOfYearAndTenthsSinceMidnight)
{
    struct Case { ClockReading at; const char* id; };
    const Case cases[] = {
        {{2024, 36, 60050}, "AB4036000600"},      // 5 February, 60.05 s: tenths truncated
        {{2030, 1, 0}, "AB0001000000"},
        {{2028, 366, 86399999}, "AB8366863999"},  // the last tenth of a leap year
    };
    for (const Case& c : cases) EXPECT_EQ(CREATEID("AB", c.at), c.id);
    EXPECT_EQ(CREATEID("", {2024, 36, 99}), "4036000000");
}

TEST(RecordIds, FromTheClockNow)
{
    const ClockReading before = readClock();
    const std::string id = CREATEID(cp("Ж"));
    ASSERT_EQ(id.size(), 11u);
    EXPECT_EQ(id.substr(0, 1), cp("Ж"));
    EXPECT_EQ(id[1], static_cast<char>('0' + before.year % 10));
    EXPECT_TRUE(before.dayOfYear >= 1 && before.dayOfYear <= 366);
    EXPECT_TRUE(before.msSinceMidnight >= 0 && before.msSinceMidnight < 86400000);
    for (std::size_t i = 1; i < id.size(); ++i) EXPECT_TRUE(id[i] >= '0' && id[i] <= '9') << id;
}

} // namespace
} // namespace tsr

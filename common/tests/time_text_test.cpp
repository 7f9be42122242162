// Time texts to seconds and back.
#include "common/time_text.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(Time2Sec, ReadsHoursMinutesAndTheLastTwoCharacters)
{
    struct Case { const char* text; long long seconds; };
    const Case cases[] = {
        {"00:00:00", 0},   {"01:02:03", 3723}, {"00:02:00", 120}, {"23:59:59", 86399},
        {"00:06:00", 360}, {"00:75:00", 4500},  // minutes above 59 count in full
        {"1 :2 :3 ", 3723},                     // the number at the start of each piece
        {"ab:cd:ef", 0},   {"01:xx:05", 3605},  // a piece without a number counts 0
        {"00:00:00:07", 7},                     // seconds always from the last two characters
        {"", 0}, {"5", 18005}, {"12", 43212},   // short texts read only what they hold
        {"12:3", 43200 + 180}, {"12:34:5", 43200 + 2040 + 0}, {"-1:00:00", -3600},
    };
    for (const Case& c : cases) EXPECT_EQ(TIME2SEC(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(Time2Sec, ViewWithoutTerminatorIsReadOnlyToItsEnd)
{
    const char text[] = {'0', '1', ':', '0', '2', ':', '0', '3', '9', '9'};
    EXPECT_EQ(TIME2SEC(std::string_view(text, 8)), 3723);
}

TEST(SecondsToTimeText, TwoDigitsEach)
{
    struct Case { long long seconds; const char* text; };
    const Case cases[] = {{0, "00:00:00"},     {12, "00:00:12"},     {2676, "00:44:36"}, {3600, "01:00:00"},
                          {86399, "23:59:59"}, {360000, "100:00:00"}, {-75, "-00:01:15"}};
    for (const Case& c : cases) EXPECT_EQ(secondsToTimeText(c.seconds), c.text) << c.seconds;
}

TEST(SecondsToTimeText, ReadsBackThroughTime2Sec)
{
    for (long long s : {0LL, 1LL, 59LL, 61LL, 3599LL, 45296LL, 86399LL}) EXPECT_EQ(TIME2SEC(secondsToTimeText(s)), s);
}

} // namespace
} // namespace tsr

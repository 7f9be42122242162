// Bearing scale values, ticks and labels; the antenna marker's sweep.
#include "radar/scope_marks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tsr {
namespace {

double length(const KeptLine& l) { return std::hypot(l.to.row - l.from.row, l.to.col - l.from.col); }

TEST(Paintgrad, NorthUpLabelsTheTopZero)
{
    const BearingScale sc = PAINTGRAD(RadarState{}, 0);
    ASSERT_EQ(sc.ticks.size(), 360u);
    ASSERT_EQ(sc.labels.size(), 36u);
    EXPECT_EQ(sc.labels[0].text, "0");
    EXPECT_EQ(sc.labels[35].text, "350");
    EXPECT_NEAR(length(sc.ticks[0]), 10, 1e-9);
    EXPECT_NEAR(length(sc.ticks[5]), 7, 1e-9);
    EXPECT_NEAR(length(sc.ticks[1]), 3, 1e-9);
    EXPECT_NEAR(sc.ticks[0].from.row, 380 - 340, 1e-9);
    // Angle 0: the label stands 20 rows above and 5 columns left of the tick's outer end.
    EXPECT_NEAR(sc.labels[0].at.row, 380 - 350 - 20, 1e-9);
    EXPECT_NEAR(sc.labels[0].at.col, 410 - 5, 1e-9);
}

TEST(Paintgrad, CourseFortyFiveLabelsNorthWithABlankAtAngle315)
{
    const BearingScale sc = PAINTGRAD(RadarState{}, 45);
    ASSERT_EQ(sc.labels.size(), 36u);
    EXPECT_EQ(sc.labels[0].text, "50");   // at angle 5
    EXPECT_NEAR(length(sc.ticks[5]), 10, 1e-9);
    EXPECT_EQ(scaleValue(45, 315), 360);
    int north = 0;
    for (const ScaleLabel& l : sc.labels) north += l.text == " 0";
    EXPECT_EQ(north, 1);
    EXPECT_EQ(sc.labels[31].text, " 0");   // the 32nd label: angle 315
}

TEST(Paintgrad, RoundingOfTheCourse)
{
    EXPECT_EQ(PAINTGRAD(RadarState{}, 359.5).labels[0].text, " 0");   // rounds to 360
    EXPECT_EQ(PAINTGRAD(RadarState{}, -0.1).labels[0].text, "0");     // the collision stop's course
    EXPECT_EQ(PAINTGRAD(RadarState{}, 0.5).labels[0].text, "10");     // r = 1: the label at angle 9
}

TEST(Antenna, SweepShowsNorthOnTwoTicks)
{
    RadarState s;
    AntennaDots d{};
    for (int i = 0; i < 180; ++i) d = ANTENNA(s);
    EXPECT_EQ(s.NANT, 360);
    EXPECT_NEAR(d.inner.row, 379 - 337, 1e-9);
    EXPECT_NEAR(d.outer.row, 379 - 339, 1e-9);
    EXPECT_NEAR(d.inner.col, 409, 1e-9);
    ANTENNA(s);
    EXPECT_EQ(s.NANT, 0);
}

} // namespace
} // namespace tsr

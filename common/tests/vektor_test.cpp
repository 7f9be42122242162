// Vector end points, the lines drawn for them and the course of a screen vector.
#include "common/vektor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tsr {
namespace {

constexpr Rgb kRed{255, 0, 0};

double distanceFrom(ScreenPoint a, ScreenPoint b) { return std::hypot(a.row - b.row, a.col - b.col); }

TEST(Vektor, EndPointsFollowTheBearingClockwiseFromUp)
{
    struct Case { double bearing, length, scale, row, col; };
    const Case cases[] = {
        {90, 2, 50, 100, 300},  // right
        {0, 1, 40, 60, 200},    // up
        {180, 1, 40, 140, 200}, // down
        {270, 3, 10, 100, 170}, // left
        {45, 0, 35, 100, 200},  // no length: the start point
        {90, -2, 50, 100, 100}, // negative length: the reciprocal bearing
    };
    for (const Case& c : cases) {
        const ScreenPoint p = VEKTOR(100, 200, c.bearing, c.length, c.scale, {}, 1, 0, nullptr);
        EXPECT_NEAR(p.row, c.row, 1e-9) << c.bearing << " " << c.length;
        EXPECT_NEAR(p.col, c.col, 1e-9) << c.bearing << " " << c.length;
    }
}

TEST(Vektor, EndPointIsNotRounded)
{
    const ScreenPoint p = VEKTOR(370, 370, 45, 8, 35, {}, 1, 0, nullptr);
    EXPECT_NEAR(p.row, 370 - 280 / std::sqrt(2.0), 1e-9);
    EXPECT_NE(p.row, std::trunc(p.row));
}

TEST(Vektor, ModeChoosesTheLinesDrawn)
{
    struct Case { int mode; std::size_t lines; };
    for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{1, 1}, Case{3, 1}, Case{2, 3}}) {
        KeptLineList sink;
        VEKTOR(100, 200, 90, 40, 1, kRed, 2, c.mode, &sink);
        EXPECT_EQ(sink.lines.size(), c.lines) << "mode " << c.mode;
    }
}

TEST(Vektor, TipStrokesThickenTheLastPixels)
{
    KeptLineList sink;
    const ScreenPoint start{100, 200};
    const ScreenPoint end = VEKTOR(start.row, start.col, 90, 40, 1, kRed, 2, 2, &sink);
    ASSERT_EQ(sink.lines.size(), 3u);
    const KeptLine& shaft = sink.lines[0];
    EXPECT_NEAR(distanceFrom(shaft.from, start), 0, 1e-9);
    EXPECT_NEAR(distanceFrom(shaft.to, end), 0, 1e-9);
    EXPECT_EQ(shaft.width, 2);
    EXPECT_EQ(shaft.colour, kRed);
    const double expected[2][2] = {{30, 33}, {33, 38}};
    for (int i = 0; i < 2; ++i) {
        const KeptLine& tip = sink.lines[static_cast<std::size_t>(i) + 1];
        EXPECT_NEAR(tip.from.col - start.col, expected[i][0], 1e-9);
        EXPECT_NEAR(tip.to.col - start.col, expected[i][1], 1e-9);
        EXPECT_NEAR(tip.from.row, 100, 1e-9);
        EXPECT_EQ(tip.width, 4);
        EXPECT_EQ(tip.colour, kRed);
    }
}

TEST(Vektor, ShortVectorTipStartsBehindTheStart)
{
    KeptLineList sink;
    VEKTOR(100, 200, 90, 4, 1, kRed, 1, 2, &sink);
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_NEAR(sink.lines[1].from.col, 194, 1e-9);  // L - 10 = -6
    EXPECT_NEAR(sink.lines[2].to.col, 202, 1e-9);    // L - 2 = 2
}

TEST(Vektor, NoLengthDrawsALineOnThePoint)
{
    KeptLineList sink;
    VEKTOR(100, 200, 30, 0, 35, kRed, 1, 1, &sink);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NEAR(distanceFrom(sink.lines[0].from, sink.lines[0].to), 0, 1e-12);
}

TEST(VectorCourse, QuadrantsAndVerticals)
{
    struct Case { ScreenPoint b; double course; };
    const ScreenPoint a{100, 100};
    const Case cases[] = {
        {{50, 100}, 0},    {{150, 100}, 180}, {{100, 100}, 0},  {{100, 150}, 90},  {{100, 50}, 270},
        {{50, 150}, 45},   {{150, 150}, 135}, {{150, 50}, 225}, {{50, 50}, 315},
    };
    for (const Case& c : cases) EXPECT_NEAR(vectorCourse(a, c.b), c.course, 1e-9) << c.b.row << "," << c.b.col;
}

TEST(VectorCourse, InvertsVektor)
{
    for (double bearing = 0.5; bearing < 360; bearing += 17.25) {
        const ScreenPoint end = VEKTOR(370, 370, bearing, 5, 35, {}, 1, 0, nullptr);
        EXPECT_NEAR(vectorCourse({370, 370}, end), bearing, 1e-9);
    }
}

} // namespace
} // namespace tsr

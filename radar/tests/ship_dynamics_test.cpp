// Own-ship dynamics: autopilot turns across north, hand steering, speed ramps, telegraph rows.
#include "radar/ship_dynamics.h"

#include <gtest/gtest.h>

#include <vector>

namespace tsr {
namespace {

RadarState ship(double course, double speed)
{
    RadarState s;
    setAmanNumber(s, aman::kOwnCourse, course);
    setAmanNumber(s, aman::kOwnSpeed, speed);
    INITSHIP(s);
    return s;
}

double course(const RadarState& s) { return amanNumber(s, aman::kOwnCourse); }
double speed(const RadarState& s) { return amanNumber(s, aman::kOwnSpeed); }

// Runs the autopilot until it arrives (or the limit), returning the courses read each second.
std::vector<double> turn(RadarState& s, int setTenths, int row, int limit = 2000)
{
    s.LSETCURS = true;
    std::vector<double> seen;
    while (s.LSETCURS && static_cast<int>(seen.size()) < limit) {
        TIMERSHIP(s, {setTenths, 0, row});
        seen.push_back(course(s));
    }
    return seen;
}

TEST(Autopilot, AcrossNorthToStarboardReads360ThenHalf)
{
    RadarState s = ship(350, 18);
    const std::vector<double> seen = turn(s, 100, 1);
    ASSERT_GE(seen.size(), 22u);
    EXPECT_DOUBLE_EQ(seen[19], 360.0);
    EXPECT_DOUBLE_EQ(seen[20], 0.5);
    EXPECT_DOUBLE_EQ(seen.back(), 10.0);
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_TRUE(s.LSETCURS1);   // the heading follows one more tick
}

TEST(Autopilot, AcrossNorthToPortGoesBelowZeroForOneSecond)
{
    RadarState s = ship(0.3, 18);
    const std::vector<double> seen = turn(s, 3500, 1);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_NEAR(seen[0], -0.2, 1e-9);
    EXPECT_NEAR(seen[1], 359.5, 1e-9);
    EXPECT_DOUBLE_EQ(seen.back(), 350.0);
}

TEST(Autopilot, TenToThreeFiftyPassesZero)
{
    RadarState s = ship(10, 12);
    const std::vector<double> seen = turn(s, 3500, 3);
    EXPECT_DOUBLE_EQ(seen.back(), 350.0);
    EXPECT_LT(seen.size(), 100u);
}

TEST(Autopilot, OppositeSetCourseTurnsByTheLargerNumber)
{
    RadarState up = ship(100, 18);
    EXPECT_GT(turn(up, 2800, 1).front(), 100);    // starboard
    RadarState down = ship(280, 18);
    EXPECT_LT(turn(down, 1000, 1).front(), 280);  // port
}

TEST(Autopilot, SetEqualToCourseEndsAtOnce)
{
    RadarState s = ship(45, 18);
    EXPECT_EQ(turn(s, 450, 1).size(), 1u);
}

TEST(Autopilot, UnderStopTheCourseStandsAndTheMessageRepeats)
{
    RadarState s = ship(45, 0);
    s.LSETCURS = true;
    for (int i = 0; i < 3; ++i) {
        const ShipTick t = TIMERSHIP(s, {900, 0, 6});
        EXPECT_EQ(t.message, std::string(kMsgCourse));
        EXPECT_EQ(course(s), 45);
    }
    EXPECT_TRUE(s.LSETCURS);
}

TEST(HandSteering, PortRudderFromFourTenthsWrapsTo359Point4)
{
    RadarState s = ship(0.4, 12);
    SETAVTO(s);
    TIMERSHIP(s, {0, -2, 3});
    EXPECT_NEAR(course(s), 359.4, 1e-9);
    EXPECT_TRUE(s.LSETCURS);
    TIMERSHIP(s, {0, 0, 3});
    EXPECT_FALSE(s.LSETCURS);
    EXPECT_FALSE(s.LSETCURS1);
    EXPECT_NEAR(course(s), 359.4, 1e-9);
}

TEST(HandSteering, StarboardPastNorthDropsThePartBeyond)
{
    RadarState s = ship(359.8, 18);
    SETAVTO(s);
    TIMERSHIP(s, {0, 1, 1});
    EXPECT_NEAR(course(s), 0.5, 1e-9);
}

TEST(Setavto, BackToAutopilotEndsTheHandTurn)
{
    RadarState s = ship(10, 12);
    EXPECT_FALSE(SETAVTO(s));
    TIMERSHIP(s, {0, 2, 3});
    EXPECT_TRUE(SETAVTO(s));
    EXPECT_FALSE(s.LSETCURS);
    EXPECT_FALSE(s.LSETCURS1);
}

int secondsToSettle(RadarState& s, int row)
{
    CHANGETEL(s, row);
    int n = 0;
    while (s.LSETV && n < 10000) {
        TIMERSHIP(s, {0, 0, row});
        ++n;
    }
    return n;
}

TEST(Telegraph, HalfToFullRampsAtFiveHundredthsPerSecond)
{
    RadarState s = ship(0, 12);
    ASSERT_EQ(s.VALTEL, 3);
    CHANGETEL(s, 2);
    EXPECT_EQ(TIMERSHIP(s, {0, 0, 2}).message, std::string(kMsgSpeed));
    EXPECT_NEAR(speed(s), 12.05, 1e-9);
    const int n = secondsToSettle(s, 2);
    EXPECT_NEAR(n + 1, 60, 1);
    EXPECT_EQ(speed(s), 15);
    EXPECT_EQ(s.VALTEL, 2);
}

TEST(Telegraph, StopFromFullTakesAboutThreeHundredSeconds)
{
    RadarState s = ship(0, 15);
    EXPECT_NEAR(secondsToSettle(s, 6), 300, 1);
    EXPECT_EQ(speed(s), 0);
}

TEST(Telegraph, SpeedOffTheTableCountsEveryOrderAsSlower)
{
    RadarState s = ship(0, 10);
    EXPECT_EQ(s.VALTEL, 0);
    EXPECT_EQ(INITSHIP(s), 1);   // the handle stands at row 1
    EXPECT_EQ(secondsToSettle(s, 3), 1);
    EXPECT_EQ(speed(s), 12);
    RadarState t = ship(0, 10);
    EXPECT_NEAR(secondsToSettle(t, 4), 20, 1);
    EXPECT_EQ(speed(t), 9);
}

TEST(Telegraph, OrderBackToTheReachedRowLeavesTheRampStanding)
{
    RadarState s = ship(0, 12);
    CHANGETEL(s, 2);
    TIMERSHIP(s, {0, 0, 2});
    CHANGETEL(s, 3);
    const ShipTick t = TIMERSHIP(s, {0, 0, 3});
    EXPECT_NEAR(speed(s), 12.05, 1e-9);
    EXPECT_TRUE(s.LSETV);
    EXPECT_EQ(t.message, std::string(kMsgSpeed));
}

TEST(Telegraph, MessageForCourseAndSpeedTogether)
{
    RadarState s = ship(0, 12);
    s.LSETCURS = true;
    CHANGETEL(s, 1);
    EXPECT_EQ(TIMERSHIP(s, {900, 0, 1}).message, std::string(kMsgCourseAndSpeed));
    RadarState quiet = ship(0, 12);
    EXPECT_FALSE(TIMERSHIP(quiet, {0, 0, 3}).message.has_value());
}

TEST(Rudder, LampColours)
{
    const Rgb r{200, 0, 0}, g{0, 200, 0}, w{255, 255, 255};
    EXPECT_EQ(CHANGERU(-2), (std::array<Rgb, 4>{r, r, w, w}));
    EXPECT_EQ(CHANGERU(-1), (std::array<Rgb, 4>{w, r, w, w}));
    EXPECT_EQ(CHANGERU(0), (std::array<Rgb, 4>{w, w, w, w}));
    EXPECT_EQ(CHANGERU(1), (std::array<Rgb, 4>{w, w, g, w}));
    EXPECT_EQ(CHANGERU(2), (std::array<Rgb, 4>{w, w, g, g}));
}

} // namespace
} // namespace tsr

// Relative motion of targets: velocity triangle, placing, the six-second step, guard zone, collision stop.
#include "radar/relative_motion.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tsr {
namespace {

// Starts from a default RadarState and overwrites just the own course and speed, so each test
// fills in the target values it depends on. The state is returned by value and no case inherits
// changes from another.
RadarState ownShip(double course, double speed)
{
    RadarState s;
    setAmanNumber(s, aman::kOwnCourse, course);
    setAmanNumber(s, aman::kOwnSpeed, speed);
    return s;
}

// The first four numbers go into TREUG and the last two are the expected result. The rows below
// are positional, so the order of the members matters. The stream operator prints the inputs when
// a case fails.
struct TriangleCase {
    double ownCourse, ownSpeed, course, speed, relCourse, relSpeed;
    friend std::ostream& operator<<(std::ostream& os, const TriangleCase& c)
    {
        return os << "own " << c.ownCourse << "/" << c.ownSpeed << " target " << c.course << "/" << c.speed;
    }
};

class Triangle : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(Triangle, GivesRelativeCourseAndSpeed)
{
    const TriangleCase c = GetParam();
    // The relative velocity is the target's minus the own ship's. For own 0/10 and target 90/10
    // that leaves 10 to the east and 10 to the south: course 135, speed 14.142.
    const RelativeMotion rm = TREUG(ownShip(c.ownCourse, c.ownSpeed), c.course, c.speed);
    EXPECT_NEAR(rm.course, c.relCourse, 1e-9);
    EXPECT_NEAR(rm.speed, c.relSpeed, 1e-9);
}

// A target at rest is expected on the own course plus 180: 180 gives 360, which stays 360, and 270
// gives 450, which becomes 90. Equal velocities give course 0. The comparison is plain, so 0 and
// 360 count as different results.
INSTANTIATE_TEST_SUITE_P(Cases, Triangle,
                         ::testing::Values(TriangleCase{0, 10, 180, 8, 180, 18},     // head-on
                                           TriangleCase{0, 10, 0, 15, 0, 5},        // target faster ahead
                                           TriangleCase{0, 10, 0, 5, 180, 5},       // overtaking it
                                           TriangleCase{0, 0, 0, 12, 0, 12},        // own ship stopped
                                           TriangleCase{90, 12, 90, 12, 0, 0},      // same velocity
                                           TriangleCase{180, 10, 0, 0, 360, 10},    // target at rest
                                           TriangleCase{-0.1, 0, 45, 0, 179.9, 0},  // after a collision stop
                                           TriangleCase{270, 10, 0, 0, 90, 10},
                                           TriangleCase{0, 10, 90, 10, 135, 14.142135623730951}));

// At the centre there is no direction to measure, so the test fixes the bearing as exactly 0
// rather than leaving it to the arithmetic.
TEST(Peldist, CentreGivesBearingZeroDistanceZero)
{
    RadarState s;
    setTargetValue(s, 1, aman::kRow, s.ROWCENT);
    setTargetValue(s, 1, aman::kCol, s.COLCENT);
    const BearingDistance bd = PELDIST(s, 1);
    EXPECT_EQ(bd.bearing, 0);
    EXPECT_EQ(bd.distance, 0);
}

TEST(Initcel, PlacesFromBearingAndDistanceCentredMarker)
{
    RadarState s = ownShip(0, 10);
    setTargetValue(s, 2, aman::kBearing, 90);
    setTargetValue(s, 2, aman::kDistance, 6);
    const MarkerPlacement m = INITCEL(s, 2);
    EXPECT_NEAR(targetValue(s, 2, aman::kRow), 380, 1e-9);
    // At the 12-mile range the 340-pixel radius gives 28.33 pixels a mile, so 6 miles are 170
    // pixels. Bearing 90 puts all of them into the column. The marker's corner lies another 2
    // pixels up and left, half its side of 4.
    EXPECT_NEAR(targetValue(s, 2, aman::kCol), 410 + 6 * 340.0 / 12, 1e-9);
    EXPECT_NEAR(m.row, 380 - 2, 1e-9);
    EXPECT_NEAR(m.col, 410 + 170 - 2, 1e-9);
    EXPECT_TRUE(m.visible);
    EXPECT_NEAR(targetValue(s, 2, aman::kRelCourse), 180, 1e-9);   // target at rest
    EXPECT_EQ(targetValue(s, 2, aman::kBearing), 90);               // kept as given
}

TEST(Initcel, CourseUpTurnsTheDisplayByTheOwnCourse)
{
    RadarState s = ownShip(90, 10);
    s.CORIENT = "Course";
    setTargetValue(s, 1, aman::kBearing, 90);
    setTargetValue(s, 1, aman::kDistance, 6);
    const MarkerPlacement m = INITCEL(s, 1);
    // With the course up, the bearing drawn is 90 less the own course of 90, that is 0, so the 170
    // pixels go into the row.
    EXPECT_NEAR(m.row, 380 - 170 - 2, 1e-9);   // straight above the centre
    EXPECT_NEAR(m.col, 410 - 2, 1e-9);
}

TEST(Initcel, TargetAtTheRangeIsHidden)
{
    RadarState s = ownShip(0, 0);
    setTargetValue(s, 1, aman::kDistance, 12);
    // The distance equals the range of 12, so this holds the limit itself to be outside.
    EXPECT_FALSE(INITCEL(s, 1).visible);
}

TEST(Movecel, StoppedOwnShipAndTargetNorthMovesUpOneFiftieth)
{
    RadarState s = ownShip(0, 0);
    setTargetValue(s, 1, aman::kBearing, 0);
    setTargetValue(s, 1, aman::kDistance, 5);
    setTargetValue(s, 1, aman::kCourse, 0);
    setTargetValue(s, 1, aman::kSpeed, 12);
    INITCEL(s, 1);
    // Read after INITCEL, which turns bearing and distance into the row and column that the step
    // is measured against.
    const double row0 = targetValue(s, 1, aman::kRow);
    const TargetStep st = MOVECEL(s, 1, 3.0);
    // Twelve knots for six seconds are 12 * 6 / 3600 = 0.02 mile. A move to the north makes the
    // row smaller, hence the old row minus the new one.
    EXPECT_NEAR(row0 - targetValue(s, 1, aman::kRow), 0.02 * 340 / 12, 1e-9);   // 0.567 px
    EXPECT_NEAR(targetValue(s, 1, aman::kDistance), 5.02, 1e-9);
    EXPECT_NEAR(targetValue(s, 1, aman::kBearing), 0, 1e-9);
    // After a step the marker's corner is on the point, not centred.
    EXPECT_NEAR(st.marker.row, targetValue(s, 1, aman::kRow), 1e-9);
    EXPECT_NEAR(st.marker.col, targetValue(s, 1, aman::kCol), 1e-9);
    EXPECT_FALSE(st.zoneBeep);
}

// A target north of the stopped own ship, moving south at 6 knots, closes 0.01 mile per step.
RadarState closing(double startDistance)
{
    // The course of 30 has no effect on the motion at speed 0, but it lets a test see whether the
    // collision stop has replaced it.
    RadarState s = ownShip(30, 0);
    s.ALCEL[0] = true;
    // The extra 0.01 is what one step takes off, so after a single MOVECEL the target stands at
    // startDistance, the value the tests compare with their limits.
    setTargetValue(s, 1, aman::kDistance, startDistance + 0.01);
    setTargetValue(s, 1, aman::kCourse, 180);
    setTargetValue(s, 1, aman::kSpeed, 6);
    INITCEL(s, 1);
    return s;
}

TEST(Movecel, CollisionStopWithinATenthOfAMile)
{
    RadarState s = closing(0.09);
    setAmanNumber(s, aman::kOwnSpeed, 0);
    const TargetStep st = MOVECEL(s, 1, 3.0);
    EXPECT_NEAR(targetValue(s, 1, aman::kDistance), 0.09, 1e-9);
    EXPECT_TRUE(st.collisionStop);
    // The stop leaves -0.1 as the own course, the same value that the velocity triangle's row with
    // speed 0 starts from.
    EXPECT_EQ(amanNumber(s, aman::kOwnCourse), -0.1);
    EXPECT_EQ(amanNumber(s, aman::kOwnSpeed), 0);
}

TEST(Movecel, NoStopAtElevenHundredths)
{
    RadarState s = closing(0.11);
    const TargetStep st = MOVECEL(s, 1, 3.0);
    EXPECT_FALSE(st.collisionStop);
    EXPECT_EQ(amanNumber(s, aman::kOwnCourse), 30);
}

TEST(Movecel, GuardZoneBeepsOnlyWhenArmedAndInside)
{
    // The distances are those after the step: 2.95 is reached from 2.96 and lies inside the zone
    // of 3.0 passed to MOVECEL. The last case is just as close but disarmed, so it must stay
    // silent.
    for (const auto& [armed, distance, beep] :
         {std::tuple{true, 2.95, true}, std::tuple{true, 3.05, false}, std::tuple{false, 2.95, false}}) {
        RadarState s = closing(distance);
        s.LZONEALARM = armed;
        EXPECT_EQ(MOVECEL(s, 1, 3.0).zoneBeep, beep) << distance << " armed " << armed;
    }
}

TEST(Movecel, VisibleBelowRangeLessATenth)
{
    // At range 12 the limit after a step is 11.9, so a target at 11.95 is hidden although it is
    // still nearer than the range.
    for (const auto& [distance, visible] : {std::pair{11.95, false}, std::pair{11.85, true}}) {
        RadarState s = closing(distance);
        EXPECT_EQ(MOVECEL(s, 1, 3.0).marker.visible, visible) << distance;
    }
}

} // namespace
} // namespace tsr

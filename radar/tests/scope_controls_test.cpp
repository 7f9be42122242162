// The range step, the EBL and VRM knob steps with their wrap, the knobs' hit areas and the two labels' texts.
#include "radar/scope_controls.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

// Direction 1 halves the range and 2 doubles it. The marker side is taken from the range after the
// step, and it grows as the range shrinks: 4 at 12 miles, 5 at 6 and 6 at 3.
TEST(SetRange, HalvesAndDoublesWithinThreeToTwelveMiles)
{
    struct Case {
        int range, direction, stepped, side;
    };
    const Case cases[] = {
        {12, 1, 6, 5}, {6, 1, 3, 6}, {3, 1, 3, 6},      // "-": down to 3, where it stays
        {3, 2, 6, 5},  {6, 2, 12, 4}, {12, 2, 12, 4},   // "+": up to 12, where it stays
        {6, 0, 6, 5},  {6, 3, 6, 5},                    // any other argument changes nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steppedRange(c.range, c.direction), c.stepped) << c.range << " " << c.direction;
        EXPECT_EQ(markerSide(steppedRange(c.range, c.direction)), c.side) << c.range << " " << c.direction;
    }
}

// The number in brackets is a third of the range, because the rings divide the radius into three:
// 12 gives 4 and 3 gives 1.
TEST(SetRange, TheRangeLabelShowsTheRingSpacingWithTheRings)
{
    const std::tuple<int, bool, const char*> cases[] = {
        {12, false, "12"}, {12, true, "12 (4)"}, {6, true, "6 (2)"}, {3, true, "3 (1)"}, {3, false, "3"}};
    for (const auto& [range, rings, text] : cases) EXPECT_EQ(rangeText(range, rings), text) << range;
}

TEST(KnobStep, TheBearingLineTurnsInHalfDegreesAndWrapsAtNorth)
{
    const std::tuple<double, double, double> cases[] = {
        {45, 0.5, 45.5},   {359, 0.5, 359.5}, {359.5, 0.5, 0},    // upward: 359, 359.5, 0
        {0.5, -0.5, 0},    {0, -0.5, 359},    {359, -0.5, 358.5}, // downward: 0.5, 0, 359 (not 359.5), 358.5
    };
    // Half degrees are exact in binary, so plain equality is enough here. Upward, 359.5 + 0.5
    // reaches 360 and becomes 0.
    for (const auto& [from, step, to] : cases) EXPECT_EQ(steppedEbl(from, step), to) << from << " " << step;
}

TEST(KnobStep, TheRangeMarkerMovesInTenthsAndWrapsBelowTheRange)
{
    const std::tuple<double, double, int, double> cases[] = {
        {2.0, 1, 12, 2.1},  {11.8, 1, 12, 11.9}, {11.9, 1, 12, 0.0},   // the range itself is never shown
        {2.9, 1, 3, 0.0},   {5.9, 1, 6, 0.0},
        {0.2, -1, 12, 0.1}, {0.1, -1, 12, 0.0},  {0.0, -1, 12, 0.1},   // at the bottom 0.0 and 0.1 alternate
        {0.3, 1, 12, 0.4},                                              // 0.3 + 0.1 in tenths, exactly 0.4
    };
    // The step is a direction, and the marker moves a tenth of a mile for it. Reaching the range
    // wraps to zero: 11.9 + 0.1 at range 12 gives 0.0.
    for (const auto& [from, step, range, to] : cases)
        EXPECT_DOUBLE_EQ(steppedVrm(from, step, range), to) << from << " " << step << " at " << range;
    // The number is padded to four characters, so 2.0 and 10.5 end in the same column.
    EXPECT_EQ(vrmText(2), "VRM  2.0");
    EXPECT_EQ(vrmText(10.5), "VRM 10.5");
    EXPECT_EQ(vrmText(0), "VRM  0.0");
}

TEST(KnobStep, AKnobMovesOnlyItsOwnOverlayAndOnlyWhileItIsShown)
{
    RadarState s;
    // The first number is the bearing line's angle in degrees, the second the range marker's
    // distance in miles.
    s.AEBLVRM = {0.5, 0.1};
    EXPECT_EQ(knobOverlay(s, "imgEBL"), KnobOverlay::None);
    EXPECT_EQ(knobOverlay(s, "imgVRM"), KnobOverlay::None);
    EXPECT_EQ(knobOverlay(s, ""), KnobOverlay::None);
    s.LEBL = true;
    s.LVRM = true;
    // Asserted rather than expected, since the steps below mean nothing if the knobs are not
    // matched to their overlays.
    ASSERT_EQ(knobOverlay(s, "imgEBL"), KnobOverlay::Ebl);
    ASSERT_EQ(knobOverlay(s, "imgVRM"), KnobOverlay::Vrm);
    // Two steps down take the line from 0.5 to 0 and then over the wrap to 359, while the range
    // marker's 0.1 stays.
    stepKnobOverlay(s, KnobOverlay::Ebl, -0.5);
    stepKnobOverlay(s, KnobOverlay::Ebl, -0.5);
    EXPECT_EQ(s.AEBLVRM, (std::pair<double, double>{359, 0.1}));
    // The first step goes from 0.1 to 0.0 and the second back to 0.1, so the pair ends where it
    // began.
    stepKnobOverlay(s, KnobOverlay::Vrm, -1);
    stepKnobOverlay(s, KnobOverlay::Vrm, -1);
    EXPECT_EQ(s.AEBLVRM, (std::pair<double, double>{359, 0.1}));
    stepKnobOverlay(s, KnobOverlay::None, 1);
    EXPECT_EQ(s.AEBLVRM, (std::pair<double, double>{359, 0.1}));
}

// The bands lie strictly inside the 50-pixel knob pictures of the panel table. The picture at row
// 445, column 855 answers from 446 to 494 and from 856 to 904, and its middle, 855 + 25 = 880,
// already turns it to the right.
TEST(KnobPressAt, TheBandsAreOpenAndTheMiddleColumnIsTheRightHalf)
{
    struct Case {
        double row, col;
        const char* knob;   ///< empty: no knob
        const char* picture;
        double step;
    };
    const Case cases[] = {
        {470, 880, "imgEBL", "RU_R", 0.5},   {470, 879, "imgEBL", "RU_L", -0.5},
        {446, 856, "imgEBL", "RU_L", -0.5},  {494, 904, "imgEBL", "RU_R", 0.5},
        {470, 970, "imgVRM", "RU_R", 1},     {470, 969.5, "imgVRM", "RU_L", -1},
        {470, 946, "imgVRM", "RU_L", -1},    {470, 994, "imgVRM", "RU_R", 1},
        {445, 880, "", "", 0},               {495, 880, "", "", 0},   // the row band's edges belong to neither
        {470, 855, "", "", 0},               {470, 905, "", "", 0},
        {470, 945, "", "", 0},               {470, 995, "", "", 0},
        {470, 925, "", "", 0},               {300, 400, "", "", 0},   // between the knobs, on the scope
    };
    for (const Case& c : cases) {
        const std::optional<KnobPress> k = knobAt(c.row, c.col);
        // An empty knob string marks a place where no press may be found, so its other
        // expectations are skipped.
        if (!*c.knob) {
            EXPECT_FALSE(k.has_value()) << c.row << "," << c.col;
            continue;
        }
        // The assertion ends the test on an empty result, before the lines below read through the
        // optional.
        ASSERT_TRUE(k.has_value()) << c.row << "," << c.col;
        EXPECT_EQ(k->knob, c.knob) << c.row << "," << c.col;
        EXPECT_EQ(k->picture, c.picture) << c.row << "," << c.col;
        EXPECT_EQ(k->step, c.step) << c.row << "," << c.col;
    }
}

} // namespace
} // namespace tsr

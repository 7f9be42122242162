// Target motion from two fixes: results, drawings, markers and refusals.
#include "board/fix_solution.h"

#include "board/tests/board_test_support.h"
#include "platform/rounding.h"
#include "common/vektor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tsr {
namespace {

using testing::labelsUtf8;
using testing::workedExample;

struct TargetCase {
    const char* name;
    BoardInputs in;
    std::map<std::string, std::string> labels;  // UTF-8, captions included
    std::size_t keptSteps;                      // 0: not checked
};

BoardInputs with(BoardInputs in, auto change)
{
    change(in);
    return in;
}

std::vector<TargetCase> targetCases()
{
    BoardInputs vertical = workedExample();
    vertical.txtPel1 = vertical.txtPel2 = 180;
    vertical.txtDist1 = 6;
    vertical.txtDist2 = 4;
    // The captions mix Latin letters (D, T, V, o) with Cyrillic ones, as the window shows them.
    return {
        {"worked example", workedExample(),
         {{"lblDk", "Dкр=1.9"}, {"lblTk", "Tкр=00:44:36"}, {"lblKc", "Кц=307.1°"},
          {"lblVc", "Vц=11.0"}, {"lblKo", "Кo=238.7°"}, {"lblVo", "Vo=10.3"}},
         300},
        {"vertical motion through the centre", vertical,
         {{"lblDk", "Dкр=0.0"}, {"lblTk", "Tкр=00:18:00"}, {"lblKc", "Кц=0.0°"},
          {"lblVc", "Vц=32.0"}, {"lblKo", "Кo=0.0°"}, {"lblVo", "Vo=20.0"}},
         240},
        {"equal fix times", with(workedExample(), [](BoardInputs& i) { i.txtT1 = "00:06"; }),
         {{"lblDk", "Dкр=8.0"}, {"lblTk", "Tкр=00:00:12"}, {"lblKc", "Кц=0.0°"},
          {"lblVc", "Vц=12.0"}, {"lblKo", "Кo=238.7°"}, {"lblVo", "Vo=0.0"}},
         300},
        {"fix 2 earlier than fix 1", with(workedExample(), [](BoardInputs& i) { std::swap(i.txtT1, i.txtT2); }),
         {{"lblDk", "Dкр=8.0"}, {"lblTk", "Tкр=00:00:12"}, {"lblKc", "Кц=26.9°"},
          {"lblVc", "Vц=19.5"}, {"lblKo", "Кo=238.7°"}, {"lblVo", "Vo=-10.3"}},
         0},
        // 6.75 kn rounds to 6.8, and the target course follows from that rounded relative motion.
        {"relative speed of exactly a half", testing::steadyBearingAtAHalf(),
         {{"lblDk", "Dкр=7.4"}, {"lblTk", "Tкр=00:00:12"}, {"lblKc", "Кц=237.6°"},
          {"lblVc", "Vц=10.1"}, {"lblKo", "Кo=186.0°"}, {"lblVo", "Vo=6.8"}},
         0},
        // The last three steps, 4.2, 3.85 and 3.5 px from the centre, all round to 4 px; the earliest wins.
        {"radial track ending on a half pixel", testing::radialTrackEndingOnAHalfPixel(),
         {{"lblDk", "Dкр=0.1"}, {"lblTk", "Tкр=00:59:36"}, {"lblKc", "Кц=356.7°"},
          {"lblVc", "Vц=9.1"}, {"lblKo", "Кo=190.0°"}, {"lblVo", "Vo=3.0"}},
         300},
    };
}

TEST(Raspc, ResultTexts)
{
    for (const TargetCase& c : targetCases()) {
        SCOPED_TRACE(c.name);
        BoardState state;
        const BoardResult r = RASPC(state, c.in);
        EXPECT_EQ(r.outcome, BoardOutcome::Done);
        EXPECT_EQ(labelsUtf8(r), c.labels);
        EXPECT_EQ(r.cmdRMEnabled, std::optional<bool>(true));
        EXPECT_FALSE(r.clearBoard);
        EXPECT_TRUE(r.message.empty());
        if (c.keptSteps) {
            EXPECT_EQ(state.ADKRO.size(), c.keptSteps);
        }
    }
}

TEST(Raspc, WorkedExampleState)
{
    BoardState state;
    const BoardResult r = RASPC(state, workedExample());
    ASSERT_TRUE(state.fixPoint1 && state.fixPoint2);
    EXPECT_NEAR(state.fixPoint1->row, 172.01, 0.005);
    EXPECT_NEAR(state.fixPoint1->col, 567.99, 0.005);
    EXPECT_NEAR(state.fixPoint2->row, 190.82, 0.005);
    EXPECT_NEAR(state.fixPoint2->col, 537.09, 0.005);
    EXPECT_EQ(state.AOTNPL, (Motion{238.7, 10.3}));
    EXPECT_EQ(state.ACELPL, (Motion{307.1, 11.0}));
    EXPECT_EQ(state.ADKR, (ClosestPoint{2676, 1.9}));
    // All 300 steps stay on the sheet; eight of them share the smallest distance and the earliest wins.
    ASSERT_EQ(state.ADKRO.size(), 300u);
    std::vector<int> closest;
    for (const SearchPoint& p : state.ADKRO)
        if (p.distance == 66) closest.push_back(p.seconds);
    EXPECT_EQ(closest, (std::vector<int>{2676, 2688, 2700, 2712, 2724, 2736, 2748, 2760}));
    ASSERT_EQ(r.markers.size(), 2u);
    EXPECT_EQ(r.markers[0].name, "lblT1");
    EXPECT_DOUBLE_EQ(r.markers[0].topLeft.col, state.fixPoint1->col);
    EXPECT_EQ(r.markers[1].name, "lblT2");
    EXPECT_DOUBLE_EQ(r.markers[1].topLeft.row, state.fixPoint2->row);
}

TEST(Raspc, DrawsOwnVectorFixLinesSearchAndTriangle)
{
    BoardState state;
    const BoardResult r = RASPC(state, workedExample());
    // own vector with tip, two fix lines, 300 search lines, three vectors with tips
    ASSERT_EQ(r.lines.size(), 3u + 2u + 300u + 9u);
    const KeptLine& own = r.lines[0];
    EXPECT_EQ(own.colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(own.width, 2);
    EXPECT_DOUBLE_EQ(own.from.row, 370);
    EXPECT_NEAR(own.to.row, 370 - 42, 1e-9);  // 12 kn at 3.5 px per knot, due north
    for (std::size_t i : {3u, 4u}) {
        EXPECT_EQ(r.lines[i].colour, (Rgb{128, 64, 64}));
        EXPECT_EQ(r.lines[i].width, 1);
    }
    for (std::size_t i = 5; i < 305; ++i) {
        ASSERT_EQ(r.lines[i].colour, (Rgb{255, 0, 0}));
        ASSERT_EQ(r.lines[i].width, 1);
        ASSERT_DOUBLE_EQ(r.lines[i].from.col, state.fixPoint1->col);
    }
    const KeptLine& relative = r.lines[305];
    const KeptLine& ownAtFix = r.lines[308];
    const KeptLine& target = r.lines[311];
    EXPECT_EQ(relative.colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(ownAtFix.colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(target.colour, (Rgb{0, 0, 0}));
    // The triangle closes: own vector ends on fix 1, target vector ends on the relative vector's tip.
    EXPECT_NEAR(ownAtFix.to.row, state.fixPoint1->row, 1e-9);
    EXPECT_NEAR(ownAtFix.to.col, state.fixPoint1->col, 1e-9);
    EXPECT_NEAR(target.from.row, ownAtFix.from.row, 1e-9);
    EXPECT_NEAR(target.to.row, relative.to.row, 1e-9);
    EXPECT_NEAR(target.to.col, relative.to.col, 1e-9);
}

TEST(Raspc, BearingZeroIsPlottedAtOneTenthOfADegree)
{
    BoardInputs in = workedExample();
    in.txtPel1 = 0;
    in.txtPel2 = 360;
    BoardState state;
    RASPC(state, in);
    const ScreenPoint p1 = VEKTOR(370, 370, 0.1, 8, 35, {}, 1, 0, nullptr);
    EXPECT_DOUBLE_EQ(state.fixPoint1->col, p1.col);
    EXPECT_GT(state.fixPoint1->col, 370);
    EXPECT_LT(state.fixPoint2->col, 370.0 + 1e-9);  // 360 is plotted as typed
}

TEST(Raspc, RefusalsChangeNothing)
{
    struct Case { const char* name; BoardInputs in; BoardOutcome outcome; std::string_view message; };
    const Case cases[] = {
        {"own speed 0", with(workedExample(), [](BoardInputs& i) { i.txtV = 0; }), BoardOutcome::RefusedZeroSpeed,
         kMsgZeroSpeed},
        {"fix 1 at 0.9", with(workedExample(), [](BoardInputs& i) { i.txtDist1 = 0.9; }),
         BoardOutcome::RefusedDistance, kMsgDistance},
        {"fix 2 at 0", with(workedExample(), [](BoardInputs& i) { i.txtDist2 = 0; }), BoardOutcome::RefusedDistance,
         kMsgDistance},
        {"speed tested before distance", with(workedExample(), [](BoardInputs& i) { i.txtV = 0, i.txtDist1 = 0; }),
         BoardOutcome::RefusedZeroSpeed, kMsgZeroSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardState state;
        RASPC(state, workedExample());
        const BoardState before = state;
        const BoardResult r = RASPC(state, c.in);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(cp1251ToUtf8(r.message), c.message);
        EXPECT_TRUE(r.lines.empty());
        EXPECT_TRUE(r.markers.empty());
        EXPECT_TRUE(r.labels.empty());
        EXPECT_FALSE(r.cmdRMEnabled);
        EXPECT_FALSE(r.clearBoard);
        testing::expectSameState(state, before);
    }
}

TEST(Raspc, NegativeOwnSpeedIsDrawnOnTheReciprocal)
{
    BoardInputs in = workedExample();
    in.txtV = -12;
    BoardState state;
    const BoardResult r = RASPC(state, in);
    EXPECT_EQ(r.outcome, BoardOutcome::Done);
    EXPECT_NEAR(r.lines[0].to.row, 370 + 42, 1e-9);
}

TEST(Raspc, FixOffTheSheetClearsTheBoard)
{
    BoardState state;
    RASPC(state, workedExample());
    const std::vector<SearchPoint> previous = state.ADKRO;
    BoardInputs in = workedExample();
    in.txtPel1 = in.txtPel2 = 90;
    in.txtDist1 = 11;
    in.txtDist2 = 10;
    const BoardResult r = RASPC(state, in);
    EXPECT_EQ(r.outcome, BoardOutcome::OffBoard);
    EXPECT_TRUE(r.clearBoard);
    EXPECT_EQ(cp1251ToUtf8(r.message), "Превышен диапазон расчетных данных.");
    EXPECT_EQ(r.cmdRMEnabled, std::optional<bool>(false));
    EXPECT_TRUE(r.labels.empty());
    EXPECT_FALSE(state.ADKR);
    EXPECT_EQ(state.ADKRO, previous);
    EXPECT_NEAR(state.fixPoint1->col, 755, 1e-9);
    // The markers still move before the clearing parks them, which keeps their new rows.
    EXPECT_EQ(r.markers.size(), 2u);
}

TEST(Rasdkr, WithoutStartOrMotionKeepsNothing)
{
    BoardState state;
    KeptLineList sink;
    EXPECT_FALSE(RASDKR(state, 1, &sink));
    EXPECT_FALSE(RASDKR(state, 2, &sink));
    EXPECT_TRUE(sink.lines.empty());
}

TEST(Rasdkr, StopsAtTheFirstStepOffTheSheetAndDrawsIt)
{
    BoardState state;
    state.fixPoint1 = ScreenPoint{370, 700};
    state.AOTNPL = Motion{90, 10};  // 7/6 px a step, due east: off the sheet after about 18 steps
    KeptLineList sink;
    const std::optional<ClosestPoint> closest = RASDKR(state, 1, &sink);
    ASSERT_TRUE(closest);
    const int keptSteps = static_cast<int>(state.ADKRO.size());
    EXPECT_EQ(static_cast<int>(sink.lines.size()), keptSteps + 1);
    EXPECT_GT(sink.lines.back().to.col, kPlotLast);
    EXPECT_LE(state.ADKRO.back().col, kPlotLast);
    EXPECT_GT(keptSteps, 10);
    EXPECT_LT(keptSteps, 20);
    EXPECT_EQ(closest->seconds, 12);  // moving away: the first step is closest
    EXPECT_DOUBLE_EQ(closest->miles, roundHalfAway(static_cast<double>(state.ADKRO.front().distance) / 35, 1));
}

} // namespace
} // namespace tsr

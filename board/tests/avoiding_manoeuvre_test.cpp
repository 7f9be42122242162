// The avoiding manoeuvre after the worked target calculation, and the cases without a manoeuvre point.
#include "board/avoiding_manoeuvre.h"

#include "board/fix_solution.h"
#include "board/tests/board_test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace tsr {
namespace {

using testing::labelsUtf8;
using testing::workedExample;

// The worked target calculation done, the new own course 60 at 12 kn typed.
struct AfterTarget : ::testing::Test {
    BoardState state;
    BoardInputs in = workedExample();
    std::vector<SearchPoint> targetSearch;

    void SetUp() override
    {
        ASSERT_EQ(RASPC(state, in).outcome, BoardOutcome::Done);
        targetSearch = state.ADKRO;
        in.txtCurs2 = 60;
        in.txtV2 = 12;
    }

    // Seconds of the target search point the manoeuvre point was taken from.
    int manoeuvreSeconds() const
    {
        for (const SearchPoint& p : targetSearch)
            if (p.row == state.manoeuvrePoint->row && p.col == state.manoeuvrePoint->col) return p.seconds;
        return -1;
    }
};

struct ManoeuvreCase {
    const char* name;
    int rgpDT;
    double txtDM, txtTM, txtV2;
    int seconds;                        // of the manoeuvre point
    std::optional<double> writtenDM;    // txtDM written back
    std::map<std::string, std::string> labels;  // those to check, UTF-8
};

const ManoeuvreCase kManoeuvreCases[] = {
    {"distance 5.0", 1, 5.0, 0, 12, 1104, std::nullopt,
     {{"lblDk2", "Dкр=4.1"}, {"lblTk2", "Tкр=00:07:48"}, {"lblKo2", "Кo=271.90°"}, {"lblVo2", "Vo=19.18"}}},
    {"time 10", 2, 0, 10, 12, 600, std::nullopt, {{"lblDk2", "Dкр=4.9"}, {"lblTk2", "Tкр=00:11:00"}}},
    {"distance 0.5 raised to the closest distance", 1, 0.5, 0, 12, 2676, 1.9, {{"lblTk2", "Tкр=00:00:12"}}},
    {"distance 9.0 lowered to fix 1", 1, 9.0, 0, 12, 12, 8.0, {}},
    {"time 0", 2, 0, 0, 12, 12, std::nullopt, {}},
    {"time 60: the last point gives way to the one before", 2, 0, 60, 12, 3588, std::nullopt, {}},
    {"new own speed 0", 1, 5.0, 0, 0, 1104, std::nullopt, {{"lblKo2", "Кo=307.10°"}, {"lblVo2", "Vo=11.00"}}},
};

class Manoeuvre : public AfterTarget, public ::testing::WithParamInterface<ManoeuvreCase> {};

TEST_P(Manoeuvre, PointAndResults)
{
    const ManoeuvreCase& c = GetParam();
    in.rgpDT = c.rgpDT;
    in.txtDM = c.txtDM;
    in.txtTM = c.txtTM;
    in.txtV2 = c.txtV2;
    const BoardResult r = RASM(state, in);
    ASSERT_EQ(r.outcome, BoardOutcome::Done);
    EXPECT_EQ(manoeuvreSeconds(), c.seconds);
    EXPECT_EQ(r.txtDM, c.writtenDM);
    const auto labels = labelsUtf8(r);
    EXPECT_EQ(labels.size(), 4u);
    for (const auto& [name, text] : c.labels) EXPECT_EQ(labels.at(name), text) << name;
    // The marker's 4-px square is centred on the manoeuvre point.
    ASSERT_EQ(r.markers.size(), 1u);
    EXPECT_EQ(r.markers[0].name, "lblTM");
    EXPECT_DOUBLE_EQ(r.markers[0].topLeft.row, state.manoeuvrePoint->row - 2);
    EXPECT_DOUBLE_EQ(r.markers[0].topLeft.col, state.manoeuvrePoint->col - 2);
    EXPECT_EQ(r.cmdRMEnabled, std::optional<bool>(false));
    EXPECT_FALSE(r.clearBoard);
    EXPECT_TRUE(r.message.empty());
}

void PrintTo(const ManoeuvreCase& c, std::ostream* os) { *os << c.name; }

std::string caseName(const ::testing::TestParamInfo<ManoeuvreCase>& info)
{
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rasm, Manoeuvre, ::testing::ValuesIn(kManoeuvreCases), caseName);

TEST_F(AfterTarget, DistanceFiveState)
{
    in.txtDM = 5.0;
    const BoardResult r = RASM(state, in);
    ASSERT_TRUE(state.AOTNPL2);
    EXPECT_NEAR(state.AOTNPL2->course, 271.90, 0.005);
    EXPECT_NEAR(state.AOTNPL2->speed, 19.18, 0.005);
    // The new search replaces the target calculation's, counted from the manoeuvre point.
    EXPECT_EQ(state.ADKR, (ClosestPoint{468, 4.1}));
    EXPECT_DOUBLE_EQ(state.ADKRO.front().row, VEKTOR(state.manoeuvrePoint->row, state.manoeuvrePoint->col,
                                                     state.AOTNPL2->course, state.AOTNPL2->speed * 12 / 3600.0, 35,
                                                     {}, 1, 0, nullptr).row);
    // new own vector at the centre and at O2, target vector, new relative vector: each with its tip; then
    // the magenta search lines
    ASSERT_GT(r.lines.size(), 12u);
    EXPECT_EQ(r.lines[0].colour, (Rgb{0, 0, 255}));
    EXPECT_DOUBLE_EQ(r.lines[0].from.row, 370);
    EXPECT_EQ(r.lines[3].colour, (Rgb{0, 0, 255}));
    EXPECT_NEAR(r.lines[3].to.row, state.manoeuvrePoint->row, 1e-9);
    EXPECT_EQ(r.lines[6].colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(r.lines[9].colour, (Rgb{255, 0, 255}));
    EXPECT_EQ(r.lines[9].width, 2);
    EXPECT_NEAR(r.lines[9].to.row, r.lines[6].to.row, 1e-9);  // the relative vector ends on the target's tip
    for (std::size_t i = 12; i < r.lines.size(); ++i) {
        ASSERT_EQ(r.lines[i].colour, (Rgb{255, 0, 255}));
        ASSERT_EQ(r.lines[i].width, 1);
    }
}

TEST_F(AfterTarget, ManoeuvreButtonFollowsTheCalculations)
{
    in.txtDM = 5.0;
    EXPECT_EQ(RASM(state, in).cmdRMEnabled, std::optional<bool>(false));
    EXPECT_EQ(RASPC(state, workedExample()).cmdRMEnabled, std::optional<bool>(true));
    EXPECT_EQ(RASM(state, in).outcome, BoardOutcome::Done);  // the new target calculation allows another
    BoardInputs refused = workedExample();
    refused.txtV = 0;
    EXPECT_FALSE(RASPC(state, refused).cmdRMEnabled);  // left as it was
}

TEST_F(AfterTarget, NoSearchPointQualifies)
{
    struct Case { const char* name; int rgpDT; double txtDM, txtTM; };
    const Case cases[] = {{"time past the last search point", 2, 0, 61}, {"time 99 minutes", 2, 0, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.rgpDT = c.rgpDT;
        in.txtDM = c.txtDM;
        in.txtTM = c.txtTM;
        const BoardState before = state;
        const BoardResult r = RASM(state, in);
        EXPECT_EQ(r.outcome, BoardOutcome::NoManoeuvrePoint);
        EXPECT_EQ(cp1251ToUtf8(r.message), "Точка начала маневра вне расчетного диапазона.");
        EXPECT_TRUE(r.lines.empty());
        EXPECT_TRUE(r.markers.empty());
        EXPECT_TRUE(r.labels.empty());
        EXPECT_FALSE(r.cmdRMEnabled);  // still enabled: the trainee may correct the value and retry
        EXPECT_FALSE(r.clearBoard);
        EXPECT_EQ(state.ADKRO, before.ADKRO);
        EXPECT_EQ(state.ADKR, before.ADKR);
        EXPECT_FALSE(state.manoeuvrePoint);
    }
}

TEST(Rasm, TargetThatDoesNotCloseInHasNoManoeuvrePoint)
{
    // Fix 2 farther out on the same bearing: every search point lies beyond fix 1's distance.
    BoardInputs in = workedExample();
    in.txtPel1 = in.txtPel2 = 90;
    in.txtDist1 = 5;
    in.txtDist2 = 6;
    BoardState state;
    ASSERT_EQ(RASPC(state, in).outcome, BoardOutcome::Done);
    in.txtDM = 9;
    const BoardResult r = RASM(state, in);
    EXPECT_EQ(r.outcome, BoardOutcome::NoManoeuvrePoint);
    EXPECT_EQ(r.txtDM, std::optional<double>(5.0));  // lowered to fix 1 before the search for a point
    EXPECT_FALSE(r.message.empty());
}

TEST(Rasm, ClosestDistanceRoundedBelowEveryKeptDistanceHasNoManoeuvrePoint)
{
    // 67 px is 1.914 miles, shown as 1.9: the raised limit of 66.5 px admits no search point.
    BoardState state;
    state.ADKR = ClosestPoint{12, 1.9};
    state.ACELPL = Motion{0, 10};
    state.ADKRO = {{12, 67, 303, 370}, {24, 68, 302, 370}};
    BoardInputs in = workedExample();
    in.txtDM = 0;
    const BoardResult r = RASM(state, in);
    EXPECT_EQ(r.outcome, BoardOutcome::NoManoeuvrePoint);
    EXPECT_EQ(r.txtDM, std::optional<double>(1.9));
}

TEST(Rasm, WithoutATargetCalculationHasNoManoeuvrePoint)
{
    BoardState state;
    const BoardResult r = RASM(state, workedExample());
    EXPECT_EQ(r.outcome, BoardOutcome::NoManoeuvrePoint);
    EXPECT_TRUE(r.lines.empty());
}

TEST(Rasm, NewMotionLeavingTheSheetAtOnceClearsTheBoard)
{
    // A target running east off the sheet; the manoeuvre begins at its 720 s point, 1 px from the edge,
    // and the new relative motion heads on east at 37 kn.
    BoardInputs in = workedExample();
    in.txtPel1 = in.txtPel2 = 90;
    in.txtDist1 = 9;
    in.txtDist2 = 9.5;
    BoardState state;
    ASSERT_EQ(RASPC(state, in).outcome, BoardOutcome::Done);
    ASSERT_EQ(state.ADKRO.back().seconds, 732);
    in.rgpDT = 2;
    in.txtTM = 12;
    in.txtCurs2 = 270;
    in.txtV2 = 30;
    const BoardResult r = RASM(state, in);
    EXPECT_EQ(r.outcome, BoardOutcome::OffBoard);
    EXPECT_TRUE(r.clearBoard);
    EXPECT_EQ(cp1251ToUtf8(r.message), "Превышен диапазон расчетных данных.");
    EXPECT_EQ(r.cmdRMEnabled, std::optional<bool>(false));
    EXPECT_TRUE(r.labels.empty());
    EXPECT_FALSE(state.ADKR);
    EXPECT_TRUE(state.AOTNPL2);
}

} // namespace
} // namespace tsr

#include "analysis/playback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tsr {
namespace {

ManoeuvreSample sample(const std::string& time, double course, double speed)
{
    ManoeuvreSample s;
    s.time = time;
    s.setValue(2, course);
    s.setValue(3, speed);
    return s;
}

void setTarget(ManoeuvreSample& s, int k, double course, double speed, double bearing, double distance)
{
    const int b = ManoeuvreSample::targetBase(k);
    s.setValue(b, course);
    s.setValue(b + 1, speed);
    s.setValue(b + 2, bearing);
    s.setValue(b + 3, distance);
}

// Own ship north at 10 kn for 6 min then east at 20 kn; target 2 starts 5 miles east and runs south at
// 10 kn; targets 1, 3-5 absent.
AnalysisState playedState()
{
    AnalysisState s;
    ManoeuvreSample r1 = sample("00:00:00", 0, 10), r2 = sample("00:06:00", 0, 10), r3 = sample("00:12:00", 90, 20);
    for (ManoeuvreSample* r : {&r1, &r2, &r3}) setTarget(*r, 2, 180, 10, 90, 5);
    s.AMANEVR = {r1, r2, r3};
    s.ALCEL = {false, true, false, false, false};
    return s;
}

void expectNear(ScreenPoint p, double row, double col)
{
    EXPECT_NEAR(p.row, row, 1e-9);
    EXPECT_NEAR(p.col, col, 1e-9);
}

TEST(Playback, ReconstructionByDeadReckoning)
{
    AnalysisState s = playedState();
    KeptLineList lines;
    LINEKURSA(s, &lines);
    EXPECT_TRUE(lines.lines.empty());  // before Play nothing is drawn
    EXPECT_FALSE(s.LSHOWLINE);

    ASSERT_TRUE(STARTA(s));
    LINEKURSA(s, &lines);
    EXPECT_TRUE(s.LSHOWLINE);
    // Initial course line: 10 kn for the 12-minute run, 2 miles north at 20 px per mile.
    ASSERT_EQ(lines.lines.size(), 1u + 2 * 2);
    expectNear(lines.lines[0].to, 360, 400);
    EXPECT_EQ(lines.lines[0].colour, (Rgb{128, 128, 128}));

    const auto& r = s.AMANEVR;
    expectNear({r[0].value(44), r[0].value(45)}, 400, 400);
    expectNear({r[1].value(44), r[1].value(45)}, 380, 400);   // 1 mile north
    expectNear({r[2].value(44), r[2].value(45)}, 380, 440);   // then 2 miles east (course of the leg's end)
    const int b = ManoeuvreSample::targetBase(2);
    expectNear({r[0].value(b + 6), r[0].value(b + 7)}, 400, 500);  // bearing 90, 5 miles
    expectNear({r[2].value(b + 6), r[2].value(b + 7)}, 440, 500);  // 2 miles south
    EXPECT_EQ(lines.lines[2].colour, (Rgb{0, 120, 0}));
    // Absent targets keep their recorded (zero) screen point.
    EXPECT_DOUBLE_EQ(r[2].value(ManoeuvreSample::targetBase(1) + 6), 0);

    const DotPlaces dots = dotPlaces(r[2]);
    expectNear(dots.own, 380, 440);
    expectNear(dots.targets[1], 439, 499);
    expectNear(glyphPlace({400, 500}), 393, 493);
}

TEST(Playback, EqualTimesGiveALegOfLengthZero)
{
    AnalysisState s = playedState();
    s.AMANEVR[1].time = "00:00:00";
    STARTA(s);
    LINEKURSA(s, nullptr);
    expectNear({s.AMANEVR[1].value(44), s.AMANEVR[1].value(45)}, 400, 400);
}

TEST(Playback, PlayNeedsRecords)
{
    AnalysisState s;
    EXPECT_FALSE(STARTA(s));
    EXPECT_FALSE(s.LSTARTANAL);
}

TEST(Playback, AutomaticStepsEveryThirdTickAndStopsAtTheEnd)
{
    AnalysisState s = playedState();
    STARTA(s);
    std::vector<int> shown;
    for (int tick = 0; tick < 12; ++tick) {
        const TimerTick t = TIMERPLAN(s);
        if (t.showRecord) shown.push_back(s.IMANEVR);
        if (!t.timerOn) break;
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3}));
    EXPECT_EQ(s.IMANEVR, 3);
}

TEST(Playback, HandStepsKeepToRecordsTwoToNMinusOne)
{
    const struct { int records; int from; int p; int shown; } cases[] = {
        {5, 1, 1, 2}, {5, 4, 4, 4}, {5, 1, 2, 2}, {5, 2, 2, 2}, {5, 5, 3, 4}, {5, 4, 3, 4}, {5, 2, 3, 3},
        {1, 1, 1, 1}, {1, 1, 2, 1}, {1, 1, 3, 1}, {1, 1, 4, 1}, {2, 2, 4, 1}, {2, 1, 1, 2},
    };
    for (const auto& c : cases) {
        AnalysisState s;
        s.AMANEVR.assign(static_cast<std::size_t>(c.records), sample("00:00:00", 0, 0));
        s.LSHOWLINE = true;
        s.LAVT = false;
        s.IMANEVR = c.from;
        EXPECT_TRUE(MOVEHAND(s, c.p));
        EXPECT_EQ(s.IMANEVR, c.shown) << c.records << " records, from " << c.from << ", p " << c.p;
    }
    AnalysisState automatic;
    automatic.LSHOWLINE = true;
    EXPECT_FALSE(MOVEHAND(automatic, 1));
}

TEST(Playback, AutoSwitchAndCaption)
{
    AnalysisState s;
    EXPECT_FALSE(CLICKAUTO(s));
    s.LSHOWLINE = true;
    EXPECT_TRUE(CLICKAUTO(s));
    EXPECT_FALSE(s.LAVT);
    EXPECT_EQ(autoCaption(s.LAVT), "\xD0\xF3\xF7\xED\xEE\xE5");  // "Ручное"
    EXPECT_EQ(autoCaption(true), "\xC0\xE2\xF2\xEE\xEC\xE0\xF2.");
}

TEST(Playback, ZoomRunsThroughTheSevenScales)
{
    AnalysisState s;
    EXPECT_FALSE(ZOOM(s, 1));  // tracks not drawn
    s.LSHOWLINE = true;
    EXPECT_FALSE(ZOOM(s, 2));
    std::vector<double> scales;
    while (ZOOM(s, 1)) scales.push_back(s.M);
    EXPECT_EQ(s.NMAS, 7);
    ASSERT_EQ(scales.size(), 6u);
    EXPECT_NEAR(scales[0], 26.6667, 1e-3);
    EXPECT_DOUBLE_EQ(scales[5], 400);
}

TEST(Playback, PanStopsAtTheBounds)
{
    AnalysisState s;
    s.LSHOWLINE = true;
    int moves = 0;
    while (MOVECENT(s, 1)) ++moves;
    EXPECT_EQ(moves, 6);
    EXPECT_DOUBLE_EQ(s.ARCCENT.row, 100);
    moves = 0;
    while (MOVECENT(s, 4)) ++moves;
    EXPECT_EQ(moves, 12);
    EXPECT_DOUBLE_EQ(s.ARCCENT.col, 1000);
    while (MOVECENT(s, 2)) {}
    EXPECT_DOUBLE_EQ(s.ARCCENT.row, 800);
    while (MOVECENT(s, 3)) {}
    EXPECT_DOUBLE_EQ(s.ARCCENT.col, 100);
}

TEST(Playback, OpeningARefusedLogClearsTheData)
{
    AnalysisState s = playedState();
    s.LSTARTANAL = s.LSHOWLINE = true;
    ManoeuvreLog refused;
    refused.status = LogReadStatus::NoRecords;
    refused.exerciseName = "T";
    openLogInState(s, refused);
    EXPECT_TRUE(s.AMANEVR.empty());
    EXPECT_EQ(s.ALCEL, (std::array<bool, 5>{}));
    EXPECT_EQ(s.EXERNAME, "T");
    EXPECT_FALSE(s.LSTARTANAL || s.LSHOWLINE);
    EXPECT_FALSE(STARTA(s));
}

} // namespace
} // namespace tsr

// A radar run over small exercise tables: Pulse, the schedule, the clock, log records and Stand-By.
#include "radar/exercise_run.h"

#include "platform/rounding.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tsr {
namespace {

using testing_files::readAll;
using testing_files::TempFolder;

constexpr const char* kExes = "TEXES";
constexpr const char* kCel = "TEXESCEL";

struct Row {
    const char* time;
    int target;
    double course, speed;
};

// An exercise "E1" (own course 30, speed 12; targets 1 at 45°/6 mi, 2 at 300°/8 mi) with these
// schedule rows in table order, and rows of another exercise that must be ignored.
class RadarRun : public ::testing::Test {
protected:
    void SetUp() override { makeTables({}); }
    void TearDown() override
    {
        closeAll();
        deleteTableFile("mem:TEXES");
        deleteTableFile("mem:TEXESCEL");
    }

    void makeTables(const std::vector<Row>& rows)
    {
        closeAll();
        std::vector<FieldDef> ex{{"ID_EXES", 'C', 10, 0}, {"EXES_", 'C', 50, 0}, {"CURS_SH", 'N', 5, 1},
                                 {"V_SH", 'N', 2, 0}};
        for (int n = 1; n <= 5; ++n) {
            ex.push_back({"PEL_" + std::to_string(n), 'N', 5, 1});
            ex.push_back({"DIST_" + std::to_string(n), 'N', 4, 1});
        }
        ASSERT_TRUE(createTable("mem:TEXES", ex));
        ASSERT_TRUE(useTable("mem:TEXES", kExes));
        Table* t = table(kExes);
        t->appendBlank();
        t->set("ID_EXES", std::string("E0"));
        t->appendBlank();
        t->set("ID_EXES", std::string("E1"));
        t->set("EXES_", std::string("  Crossing  "));
        t->set("CURS_SH", 30.0);
        t->set("V_SH", 12.0);
        t->set("PEL_1", 45.0);
        t->set("DIST_1", 6.0);
        t->set("PEL_2", 300.0);
        t->set("DIST_2", 8.0);

        ASSERT_TRUE(createTable("mem:TEXESCEL", {{"ID_EXES", 'C', 10, 0}, {"TIME_", 'C', 8, 0}, {"N_C", 'N', 1, 0},
                                                 {"CURS_", 'N', 5, 1}, {"V_", 'N', 2, 0}}));
        ASSERT_TRUE(useTable("mem:TEXESCEL", kCel));
        Table* c = table(kCel);
        auto add = [&](const char* id, const Row& r) {
            c->appendBlank();
            c->set("ID_EXES", std::string(id));
            c->set("TIME_", std::string(r.time));
            c->set("N_C", static_cast<double>(r.target));
            c->set("CURS_", r.course);
            c->set("V_", r.speed);
        };
        add("E0", {"00:00:00", 1, 99, 9});
        for (const Row& r : rows) add("E1", r);
        select(kExes);
    }

    RunStart pulse()
    {
        RunStart r = startRun(s, dir.path().string(), kExes, kCel);
        EXPECT_TRUE(r.started) << r.message;
        return r;
    }

    void runTo(long long second)
    {
        while (s.NSECEXERS < second) tick(s, 3.0);
    }

    double target(int n, int field) const { return targetValue(s, n, field); }

    TempFolder dir{"tsr_run"};
    RadarState s = makeRadarState("MATE ONE");
};

TEST_F(RadarRun, PulseLoadsTheExerciseAndWritesRecordOne)
{
    makeTables({{"00:00:00", 1, 180, 10}});
    const RunStart r = pulse();
    EXPECT_TRUE(s.LSTART);
    EXPECT_EQ(amanNumber(s, aman::kOwnCourse), 30);
    EXPECT_EQ(amanNumber(s, aman::kOwnSpeed), 12);
    EXPECT_EQ(s.OLDCURS, 30);
    EXPECT_EQ(s.ALCEL, (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(target(1, aman::kCourse), 180);
    EXPECT_EQ(target(1, aman::kSpeed), 10);
    EXPECT_EQ(target(2, aman::kSpeed), 0);   // no "00:00:00" row: stands still
    EXPECT_TRUE(r.markers[0].has_value());
    EXPECT_FALSE(r.markers[2].has_value());
    EXPECT_EQ(exerciseTitle(kExes), "Crossing");
    ASSERT_NE(table(kManoeuvreAlias), nullptr);
    EXPECT_EQ(table(kManoeuvreAlias)->recCount(), 1u);
    EXPECT_EQ(table(kManoeuvreAlias)->get("TIME_"), Value(std::string("00:00:00")));
    EXPECT_EQ(table(kManoeuvreAlias)->get("DIST_1"), Value(6.0));
    EXPECT_EQ(s.FILEMANEVR, (dir / "MATE_ONE_01.mvr").string());
}

TEST_F(RadarRun, PulseWhileRunningDoesNothing)
{
    pulse();
    tick(s, 3.0);
    EXPECT_FALSE(startRun(s, dir.path().string(), kExes, kCel).started);
    EXPECT_EQ(s.NSECEXERS, 1);
}

TEST_F(RadarRun, ScheduleSortedStablyAndLastRowOfATimeWins)
{
    makeTables({{"00:05:00", 2, 90, 10}, {"00:05:00", 2, 120, 10}, {"00:01:03", 1, 200, 5}});
    pulse();
    ASSERT_EQ(s.AEXES.size(), 3u);
    EXPECT_EQ(s.AEXES[0].time, "00:01:03");
    EXPECT_EQ(s.AEXES[1].course, 90);
    EXPECT_EQ(s.AEXES[2].course, 120);
    runTo(299);
    EXPECT_EQ(target(2, aman::kCourse), 0);
    runTo(300);
    EXPECT_EQ(target(2, aman::kCourse), 120);
}

TEST_F(RadarRun, RowAtSixtyThreeSecondsShowsInTheRecordOfSeventyTwo)
{
    makeTables({{"00:01:03", 1, 200, 5}});
    pulse();
    runTo(62);
    EXPECT_EQ(target(1, aman::kCourse), 0);
    runTo(63);
    EXPECT_EQ(target(1, aman::kCourse), 200);
    runTo(72);
    Table* log = table(kManoeuvreAlias);
    log->go(log->recCount());
    EXPECT_EQ(log->get("TIME_"), Value(std::string("00:01:12")));
    EXPECT_EQ(log->get("CURS_1"), Value(200.0));
}

TEST_F(RadarRun, RowsForAbsentOrImpossibleTargetsChangeNothing)
{
    makeTables({{"00:00:06", 4, 90, 10}, {"00:00:06", 0, 90, 10}, {"00:00:06", 7, 90, 10}});
    pulse();
    const LiveSample before = s.AMAN;
    runTo(5);
    tick(s, 3.0);
    for (int n = 3; n <= 5; ++n)
        for (int f = 0; f < 8; ++f) EXPECT_EQ(target(n, f), 0) << n << " " << f;
    EXPECT_EQ(target(1, aman::kCourse), std::get<double>(before[aman::base(1) - 1]));
}

TEST_F(RadarRun, RecordOfTwelveCarriesNewTimeAndPositionsOfSix)
{
    makeTables({{"00:00:00", 1, 180, 10}, {"00:00:12", 1, 90, 15}});
    pulse();
    runTo(6);
    const double pelAt6 = target(1, aman::kBearing);
    const double distAt6 = target(1, aman::kDistance);
    const double rowAt6 = target(1, aman::kRow);
    const TickResult r = [&] {
        TickResult last;
        while (s.NSECEXERS < 12) last = tick(s, 3.0);
        return last;
    }();
    EXPECT_TRUE(r.recordWritten);
    EXPECT_TRUE(r.targetStep);
    Table* log = table(kManoeuvreAlias);
    ASSERT_EQ(log->recCount(), 2u);
    log->go(2);
    EXPECT_EQ(log->get("TIME_"), Value(std::string("00:00:12")));
    EXPECT_EQ(log->get("CURS_1"), Value(90.0));   // course of second 12
    EXPECT_EQ(log->get("V_1"), Value(15.0));
    EXPECT_EQ(log->get("PEL_1"), Value(roundHalfAway(pelAt6, 1)));
    EXPECT_EQ(log->get("DIST_1"), Value(roundHalfAway(distAt6, 1)));
    EXPECT_EQ(log->get("ROW_1"), Value(static_cast<double>(nearest(rowAt6))));
    EXPECT_NE(target(1, aman::kRow), rowAt6);   // the step came after the record
}

TEST_F(RadarRun, StandByAt119DeletesAt120Keeps)
{
    pulse();
    runTo(119);
    const std::string first = s.FILEMANEVR;
    EXPECT_EQ(standBy(s, "Crossing"), LogEnd::Deleted);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(s.LSTART);
    EXPECT_EQ(s.NSECEXERS, 0);

    pulse();
    EXPECT_EQ(s.FILEMANEVR, first);   // the deleted log freed its number
    runTo(120);
    EXPECT_EQ(standBy(s, "Crossing"), LogEnd::Kept);
    const std::string bytes = readAll(first);
    EXPECT_EQ(bytes.size(), 1474u + 201u * 11u + 2u + 8u);
    EXPECT_EQ(bytes.substr(bytes.size() - 9), "#Crossing");
}

TEST_F(RadarRun, WholeExerciseEndsAfter3600WithThreeHundredOneRecords)
{
    pulse();
    runTo(3600);
    TickResult r = tick(s, 3.0);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(s.NSECEXERS, 3600);
    Table* log = table(kManoeuvreAlias);
    ASSERT_EQ(log->recCount(), 301u);
    log->go(301);
    EXPECT_EQ(log->get("TIME_"), Value(std::string("01:00:00")));
    EXPECT_EQ(standBy(s, "Crossing"), LogEnd::Kept);
    EXPECT_EQ(readAll(dir / "MATE_ONE_01.mvr").size(), 1474u + 201u * 301u + 2u + 8u);
}

TEST_F(RadarRun, SecondRunStartsFromTheExerciseAgain)
{
    makeTables({{"00:00:00", 1, 180, 10}, {"00:00:30", 1, 0, 20}});
    pulse();
    runTo(130);
    setAmanNumber(s, aman::kOwnCourse, 200);
    standBy(s, "Crossing");
    pulse();
    EXPECT_EQ(amanTime(s), "00:00:00");
    EXPECT_EQ(amanNumber(s, aman::kOwnCourse), 30);
    EXPECT_EQ(target(1, aman::kCourse), 180);
    EXPECT_EQ(target(1, aman::kDistance), 6);
    EXPECT_EQ(s.FILEMANEVR, (dir / "MATE_ONE_02.mvr").string());
}

TEST_F(RadarRun, NoFreeLogNameKeepsStandBy)
{
    for (int k = 1; k <= 99; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "MATE_ONE_%02d.mvr", k);
        testing_files::writeAll(dir / name, "x");
    }
    const RunStart r = startRun(s, dir.path().string(), kExes, kCel);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.message, kMsgNoLogName);
    EXPECT_FALSE(s.LSTART);
    EXPECT_TRUE(tick(s, 3.0).timeText.empty());
}

TEST_F(RadarRun, UnwritableLogFolderKeepsStandBy)
{
    const RunStart r = startRun(s, (dir / "missing" / "deeper").string(), kExes, kCel);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.message, kMsgNoLog);
}

TEST_F(RadarRun, HeadingFollowsOneTickAfterTheTurnEnds)
{
    pulse();
    s.LSETCURS = true;
    s.LSETCURS1 = true;
    setAmanNumber(s, aman::kOwnCourse, 31);
    TickResult r = tick(s, 3.0);
    EXPECT_EQ(r.heading, HeadingAction::MoveLine);
    EXPECT_EQ(r.headingFrom, 30);
    EXPECT_EQ(r.headingTo, 31);
    EXPECT_EQ(s.OLDCURS, 31);
    s.LSETCURS = false;   // the turn ended
    setAmanNumber(s, aman::kOwnCourse, 31.5);
    EXPECT_EQ(tick(s, 3.0).heading, HeadingAction::MoveLine);
    EXPECT_EQ(tick(s, 3.0).heading, HeadingAction::None);

    s.CORIENT = "Head";
    s.LSETCURS1 = true;
    EXPECT_EQ(tick(s, 3.0).heading, HeadingAction::None);
    s.CORIENT = "Course";
    s.LSETCURS1 = true;
    EXPECT_EQ(tick(s, 3.0).heading, HeadingAction::TurnScale);
}

TEST_F(RadarRun, ReadoutTexts)
{
    pulse();
    setAmanNumber(s, aman::kOwnCourse, -0.1);
    setAmanNumber(s, aman::kOwnSpeed, 7.25);
    EXPECT_EQ(ownCourseReadout(s), "Course: -0.1\xB0");
    EXPECT_EQ(ownSpeedReadout(s), "Speed:  7.3");
    EXPECT_TRUE(acquiredReadout(s).number.empty());
    s.NZAXVAT = 1;
    EXPECT_EQ(acquiredReadout(s).bearing, "BRG: 45.0\xB0");
    EXPECT_EQ(acquiredReadout(s).distance, "DTG: 6.0");
    EXPECT_EQ(acquiredReadout(s).number, "\xB9" "1");
}

TEST(RadarTick, TwoTargetsInsideTheZoneBeepTwiceInOneStep)
{
    RadarState s;
    s.LSTART = true;
    s.LZONEALARM = true;
    s.NSECEXERS = 5;
    for (int n = 1; n <= 2; ++n) {
        s.ALCEL[static_cast<std::size_t>(n - 1)] = true;
        setTargetValue(s, n, aman::kBearing, 90.0 * n);
        setTargetValue(s, n, aman::kDistance, 2.0);
        INITCEL(s, n);
    }
    const TickResult r = tick(s, 3.0);
    EXPECT_TRUE(r.targetStep);
    EXPECT_EQ(r.beeps, 2);
    EXPECT_FALSE(r.recordWritten);
    EXPECT_TRUE(r.steps[0].has_value());
    EXPECT_FALSE(r.steps[2].has_value());
    EXPECT_EQ(amanTime(s), "00:00:06");
}

TEST(RadarTick, StepsOnlyEverySixSeconds)
{
    RadarState s;
    s.LSTART = true;
    for (int sec = 1; sec <= 12; ++sec) EXPECT_EQ(tick(s, 3.0).targetStep, sec % 6 == 0) << sec;
    EXPECT_EQ(amanTime(s), "00:00:12");
}

} // namespace
} // namespace tsr

// A log as the radar writes it is read back by the analysis: title, records, targets, closest approach.
#include "analysis/log_reader.h"
#include "radar/manoeuvre_log.h"
#include "radar/radar_state.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using testing_files::TempFolder;

// Writes twelve records by changing the live state and appending it each time, closes the log
// under a title, then parses the file and checks known values. Only target 2 is ever set, so the
// checks cover one tracked target and four empty ones.
TEST(RadarLogRoundTrip, AnalysisReadsWhatTheRadarWrote)
{
    TempFolder dir{"tsr_roundtrip"};
    RadarState s;
    s.CFIO = "MATE ONE";
    ASSERT_TRUE(createManoeuvreLog(s, dir.path().string())) << lastError();
    const std::string path = s.FILEMANEVR;
    // Start of target 2's block of values; the course, speed, bearing and distance offsets are
    // added to it. The reader's arrays count from zero, so this target is present[1] and
    // closest[1] below, though target(2) takes its number.
    const int t2 = aman::base(2);
    for (int i = 0; i < 12; ++i) {
        const int sec = 12 * i;
        // Eight characters and the terminator: i = 11 gives 132 seconds, "00:02:12".
        char time[9];
        std::snprintf(time, sizeof time, "00:%02d:%02d", sec / 60, sec % 60);
        s.AMAN[0] = std::string(time);
        setAmanNumber(s, aman::kOwnCourse, 45.0);
        setAmanNumber(s, aman::kOwnSpeed, 12.5);
        setAmanNumber(s, t2 + aman::kCourse, 270.0);
        setAmanNumber(s, t2 + aman::kSpeed, 10.0);
        setAmanNumber(s, t2 + aman::kBearing, 30.0 + i);
        // Nearest at record 8 (index 7), then drawing away again.
        setAmanNumber(s, t2 + aman::kDistance, i <= 7 ? 8.0 - 0.5 * i : 4.5 + 0.5 * (i - 7));
        // The append takes what the state holds now, so time and values are set first.
        ASSERT_TRUE(appendManoeuvreRecord(s)) << lastError();
    }
    ASSERT_EQ(finishManoeuvreLog(s, "Exercise #7 crossing"), LogEnd::Kept);

    const ManoeuvreLog log = readManoeuvreLog(path);
    ASSERT_EQ(log.status, LogReadStatus::Ok) << logRefusalText(log);
    EXPECT_EQ(log.exerciseName, "7 crossing");  // after the title's last "#"
    ASSERT_EQ(log.records.size(), 12u);
    EXPECT_EQ(log.records[0].time, "00:00:00");
    EXPECT_EQ(log.records[11].time, "00:02:12");
    EXPECT_DOUBLE_EQ(log.records[3].ownCourse(), 45.0);
    EXPECT_DOUBLE_EQ(log.records[3].ownSpeed(), 12.5);
    EXPECT_DOUBLE_EQ(log.records[3].target(2).bearing, 33.0);
    EXPECT_DOUBLE_EQ(log.records[3].target(2).course, 270.0);
    EXPECT_EQ(log.present, (std::array<bool, kLogTargets>{false, true, false, false, false}));
    // Index 7 is 7 * 12 = 84 seconds in, at 8.0 - 3.5 = 4.5; its neighbours are both at 5.0.
    EXPECT_EQ(log.closest[1].time, "00:01:24");
    EXPECT_DOUBLE_EQ(log.closest[1].distance, 4.5);
    // A target without values keeps the first record's time and a distance of zero.
    EXPECT_EQ(log.closest[0].time, "00:00:00");
    EXPECT_DOUBLE_EQ(log.closest[0].distance, 0.0);
}

} // namespace
} // namespace tsr

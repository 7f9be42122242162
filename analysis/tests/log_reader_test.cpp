#include "analysis/log_reader.h"
#include "log_fixture.h"

#include "platform/cp1251.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

using testing_files::TempFolder;
using testing_logs::Row;
using testing_logs::target;
using testing_logs::writeLog;

// Target 1 nears and then draws away (two equal minima), target 2 keeps opening, target 3 is absent,
// target 4 nears in the same record as target 1, target 5 has distance 0 at the start only.
std::vector<Row> sampleRows()
{
    Row r1{"00:00:00", 45, 12, {}};
    r1.targets = {target(270, 10, 90, 6.0), target(0, 8, 10, 3.0), target(0, 0, 0, 0), target(180, 5, 200, 4.0),
                  target(0, 0, 0, 0)};
    Row r2 = r1;
    r2.time = "00:00:12";
    r2.targets[0].distance = 2.5;
    r2.targets[1].distance = 3.2;
    r2.targets[3].distance = 3.9;
    r2.targets[4].distance = 1.0;
    Row r3 = r2;
    r3.time = "00:00:24";
    r3.targets[0].distance = 2.5;
    r3.targets[1].distance = 3.4;
    r3.targets[3].distance = 4.1;
    r3.targets[4].distance = 0.5;
    return {r1, r2, r3};
}

TEST(LogReader, ReadsRecordsTitleTargetsAndClosestApproaches)
{
    TempFolder dir;
    const std::string path = (dir / "A_01.mvr").string();
    ASSERT_TRUE(writeLog(path, sampleRows(), "#" + utf8ToCp1251("Расхождение 1")));

    const ManoeuvreLog log = readManoeuvreLog(path);
    ASSERT_TRUE(log.ok()) << cp1251ToUtf8(logRefusalText(log.status));
    EXPECT_EQ(log.exerciseName, utf8ToCp1251("Расхождение 1"));
    ASSERT_EQ(log.records.size(), 3u);
    EXPECT_EQ(log.records[1].time, "00:00:12");
    EXPECT_DOUBLE_EQ(log.records[0].ownCourse(), 45);
    EXPECT_DOUBLE_EQ(log.records[0].target(4).bearing, 200);
    EXPECT_DOUBLE_EQ(log.records[2].value(44), 0);  // ROW_0, COL_0 are blank and read as 0
    EXPECT_DOUBLE_EQ(log.records[2].value(45), 0);

    const std::array<bool, 5> present{true, true, false, true, false};
    EXPECT_EQ(log.present, present);

    struct Want { std::string time; double distance; };
    const Want want[] = {{"00:00:12", 2.5}, {"00:00:00", 3.0}, {"00:00:00", 0}, {"00:00:12", 3.9}, {"00:00:00", 0}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(log.closest[k].time, want[k].time) << "target " << k + 1;
        EXPECT_DOUBLE_EQ(log.closest[k].distance, want[k].distance) << "target " << k + 1;
    }
}

TEST(LogReader, TitleIsTheTextAfterTheLastHash)
{
    const std::pair<std::string, std::string> cases[] = {
        {"#Exercise", "Exercise"}, {"#A#B", "B"}, {"#", ""}, {"", ""}, {"no hash", ""}};
    for (const auto& [trailer, title] : cases) EXPECT_EQ(exerciseTitleFromTrailer(trailer), title) << trailer;
}

TEST(LogReader, LogWithoutTrailerHasAnEmptyTitleAndStillLoads)
{
    TempFolder dir;
    const std::string path = (dir / "B_01.mvr").string();
    ASSERT_TRUE(writeLog(path, sampleRows(), ""));
    const ManoeuvreLog log = readManoeuvreLog(path);
    EXPECT_TRUE(log.ok());
    EXPECT_EQ(log.exerciseName, "");
}

TEST(LogReader, OwnShipLines)
{
    ManoeuvreSample r;
    r.time = "00:12:00";
    r.setValue(2, 45);
    r.setValue(3, 12);
    EXPECT_EQ(cp1251ToUtf8(ownShipLineAtOpen(r)), "00:12:00    Кн = 45.0°    Vн = 12.0");
    EXPECT_EQ(cp1251ToUtf8(ownShipLine(r)), "00:12:00     Кн = 45.0°    Vн = 12.0");
    r.setValue(2, -0.1);
    EXPECT_EQ(cp1251ToUtf8(ownShipLine(r)), "00:12:00     Кн = -0.1°    Vн = 12.0");
}

// Damaged and foreign files are refused with a reason, never loaded in part.
TEST(LogReader, RefusesDamagedAndForeignFiles)
{
    TempFolder dir;
    auto path = [&](const std::string& name) { return (dir / name).string(); };

    ASSERT_TRUE(writeLog(path("good.mvr"), sampleRows(), "#T"));
    const std::string good = testing_files::readAll(path("good.mvr"));

    testing_files::writeAll(path("empty.mvr"), "");
    testing_files::writeAll(path("short.mvr"), good.substr(0, 100));
    testing_files::writeAll(path("text.mvr"), "This is not a table at all, just text. #title");
    testing_files::writeAll(path("huge.mvr"), good + std::string(200000, ' '));
    ASSERT_TRUE(createTable(path("other.mvr"), {{"NAME", 'C', 10, 0}}));
    ASSERT_TRUE(writeLog(path("norecords.mvr"), {}, "#T"));
    auto rows = sampleRows();
    rows[1].time = "garbage!";
    ASSERT_TRUE(writeLog(path("badtime.mvr"), rows, "#T"));
    rows = sampleRows();
    rows[2].time = "00:00:06";
    ASSERT_TRUE(writeLog(path("backwards.mvr"), rows, "#T"));
    std::vector<Row> tooMany(kMaxLogRecords + 1, sampleRows()[0]);
    ASSERT_TRUE(writeLog(path("toomany.mvr"), tooMany, "#T"));

    const std::pair<const char*, LogReadStatus> cases[] = {
        {"missing.mvr", LogReadStatus::CannotOpen},   {"empty.mvr", LogReadStatus::CannotOpen},
        {"short.mvr", LogReadStatus::CannotOpen},     {"text.mvr", LogReadStatus::CannotOpen},
        {"huge.mvr", LogReadStatus::TooLarge},        {"other.mvr", LogReadStatus::WrongFields},
        {"norecords.mvr", LogReadStatus::NoRecords},  {"badtime.mvr", LogReadStatus::BadValues},
        {"backwards.mvr", LogReadStatus::BadValues},  {"toomany.mvr", LogReadStatus::TooLarge},
    };
    for (const auto& [name, status] : cases) {
        const ManoeuvreLog log = readManoeuvreLog(path(name));
        EXPECT_EQ(log.status, status) << name;
        EXPECT_TRUE(log.records.empty()) << name;
        EXPECT_EQ(log.present, (std::array<bool, 5>{})) << name;
        EXPECT_FALSE(logRefusalText(log.status).empty()) << name;
    }
    EXPECT_EQ(readManoeuvreLog(path("norecords.mvr")).exerciseName, "T");
}

TEST(LogReader, LogHeldExclusivelyByTheRadarIsRefusedAndStaysOpenThere)
{
    TempFolder dir;
    const std::string path = (dir / "RUN_01.mvr").string();
    ASSERT_TRUE(writeLog(path, sampleRows(), ""));
    ASSERT_TRUE(useTable(path, "MANEVR", true));
    EXPECT_EQ(readManoeuvreLog(path).status, LogReadStatus::CannotOpen);
    EXPECT_NE(table("MANEVR"), nullptr);
    closeTable("MANEVR");
    EXPECT_TRUE(readManoeuvreLog(path).ok());
}

} // namespace
} // namespace tsr

namespace tsr {
namespace {

// The expected fields make exactly the radar's layout: header 1474 bytes, records 201 bytes.
TEST(LogReader, ExpectedFieldsGiveTheLogLayout)
{
    TempFolder dir;
    const std::string path = (dir / "L_01.mvr").string();
    ASSERT_TRUE(writeLog(path, sampleRows(), "#T"));
    const std::string bytes = testing_files::readAll(path);
    ASSERT_GT(bytes.size(), 32u);
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
    };
    EXPECT_EQ(u16(8), 1474);
    EXPECT_EQ(u16(10), 201);
    EXPECT_EQ(bytes.size(), 1474u + 201 * 3 + 1 + 2);
}

} // namespace
} // namespace tsr

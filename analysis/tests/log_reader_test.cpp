#include "analysis/log_reader.h"
#include "log_fixture.h"

#include "common/time_text.h"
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
    ASSERT_TRUE(log.ok()) << cp1251ToUtf8(logRefusalText(log));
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

// Bytes of record n (1-based) and of a field in it, as the radar's layout places them.
constexpr std::size_t kHeader = 1474;
constexpr std::size_t kRecord = 201;
std::size_t recordAt(int n) { return kHeader + kRecord * static_cast<std::size_t>(n - 1); }

// A copy of the good log with bytes replaced at an offset.
std::string patched(std::string bytes, std::size_t at, const std::string& with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

// Damaged and foreign files are refused with a message that says what is wrong, never loaded in part.
TEST(LogReader, RefusesDamagedAndForeignFilesSayingWhatIsWrong)
{
    TempFolder dir;
    auto path = [&](const std::string& name) { return (dir / name).string(); };

    ASSERT_TRUE(writeLog(path("good.mvr"), sampleRows(), "#T"));
    const std::string good = testing_files::readAll(path("good.mvr"));

    testing_files::writeAll(path("empty.mvr"), "");
    testing_files::writeAll(path("short.mvr"), good.substr(0, 100));
    testing_files::writeAll(path("text.mvr"), "This is not a table at all, just text. #title");
    testing_files::writeAll(path("huge.mvr"), good + std::string(kMaxLogFileBytes, ' '));
    testing_files::writeAll(path("longtitle.mvr"), good + std::string(kMaxTitleBytes, 'T'));
    ASSERT_TRUE(createTable(path("other.mvr"), {{"NAME", 'C', 10, 0}}));
    ASSERT_TRUE(writeLog(path("norecords.mvr"), {}, "#T"));
    auto rows = sampleRows();
    rows[1].time = "garbage!";
    ASSERT_TRUE(writeLog(path("badtime.mvr"), rows, "#T"));
    rows = sampleRows();
    rows[2].time = "00:00:06";
    ASSERT_TRUE(writeLog(path("backwards.mvr"), rows, "#T"));
    // DIST_1 of record 2 (at offset 32 of the record) damaged; COURS_SH of record 3 likewise.
    testing_files::writeAll(path("baddist.mvr"), patched(good, recordAt(2) + 32, " x.5"));
    testing_files::writeAll(path("badcourse.mvr"), patched(good, recordAt(3) + 9, "4-5.0"));

    struct Case {
        const char* name;
        LogReadStatus status;
        const char* message;  // UTF-8; empty: refused without a word
    };
    const std::string hugeMessage = "Файл слишком велик для журнала маневрирования:\r\n" +
                                    std::to_string(good.size() + kMaxLogFileBytes) + " байт, а журнал читается до 4194304";
    const Case cases[] = {
        {"missing.mvr", LogReadStatus::Missing, "Файл журнала маневрирования не найден"},
        {"empty.mvr", LogReadStatus::CannotOpen,
         "Файл не читается как журнал маневрирования:\r\nон поврежден или не является таблицей"},
        {"short.mvr", LogReadStatus::CannotOpen,
         "Файл не читается как журнал маневрирования:\r\nон поврежден или не является таблицей"},
        {"text.mvr", LogReadStatus::CannotOpen,
         "Файл не читается как журнал маневрирования:\r\nон поврежден или не является таблицей"},
        {"huge.mvr", LogReadStatus::TooLarge, hugeMessage.c_str()},
        {"longtitle.mvr", LogReadStatus::TitleTooLong,
         "Название упражнения в журнале маневрирования слишком длинное:\r\n4097 байт, а читается до 4096"},
        {"other.mvr", LogReadStatus::WrongFields, "Файл не является журналом маневрирования:\r\nполе 1 должно быть TIME_"},
        {"norecords.mvr", LogReadStatus::NoRecords, ""},
        {"badtime.mvr", LogReadStatus::BadValues,
         "Журнал маневрирования поврежден:\r\nзапись 2, поле TIME_: \"garbage!\" - не время чч:мм:сс"},
        {"backwards.mvr", LogReadStatus::BadValues,
         "Журнал маневрирования поврежден:\r\nзапись 3: время 00:00:06 раньше 00:00:12"},
        {"baddist.mvr", LogReadStatus::BadValues,
         "Журнал маневрирования поврежден:\r\nзапись 2, поле DIST_1: \"x.5\" - не число"},
        {"badcourse.mvr", LogReadStatus::BadValues,
         "Журнал маневрирования поврежден:\r\nзапись 3, поле CURS_SH: \"4-5.0\" - не число"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ManoeuvreLog log = readManoeuvreLog(path(c.name));
        EXPECT_EQ(log.status, c.status);
        EXPECT_TRUE(log.records.empty());
        EXPECT_EQ(log.present, (std::array<bool, 5>{}));
        EXPECT_EQ(cp1251ToUtf8(logRefusalText(log)), c.message);
    }
    EXPECT_EQ(readManoeuvreLog(path("norecords.mvr")).exerciseName, "T");
    // The title comes from the file's bytes, so a file the table store refuses still has one.
    EXPECT_EQ(readManoeuvreLog(path("text.mvr")).exerciseName, "title");
    EXPECT_EQ(readManoeuvreLog(path("baddist.mvr")).exerciseName, "T");
}

// The log's numbers as dBase writers leave them: blanks read as 0, left-aligned numbers and a leading
// "+" are numbers too; a table whose fields are wider than the radar's still reads by position.
TEST(LogReader, NumbersInAnyDBaseFormAreRead)
{
    TempFolder dir;
    ASSERT_TRUE(writeLog((dir / "good.mvr").string(), sampleRows(), "#T"));
    const std::string good = testing_files::readAll(dir / "good.mvr");
    testing_files::writeAll(dir / "forms.mvr", patched(patched(good, recordAt(2) + 32, "2.5 "), recordAt(2) + 9, " +45 "));
    const ManoeuvreLog log = readManoeuvreLog((dir / "forms.mvr").string());
    ASSERT_TRUE(log.ok()) << cp1251ToUtf8(logRefusalText(log));
    EXPECT_DOUBLE_EQ(log.records[1].target(1).distance, 2.5);
    EXPECT_DOUBLE_EQ(log.records[1].ownCourse(), 45);
}

// A log longer than an hour's run (more than 301 records) is read like any other.
TEST(LogReader, LongerLogsAreRead)
{
    TempFolder dir;
    std::vector<Row> rows;
    for (int i = 0; i < 400; ++i) {
        Row r = sampleRows()[0];
        r.time = secondsToTimeText(12 * i);
        rows.push_back(r);
    }
    ASSERT_TRUE(writeLog((dir / "LONG_01.mvr").string(), rows, "#T"));
    const ManoeuvreLog log = readManoeuvreLog((dir / "LONG_01.mvr").string());
    ASSERT_TRUE(log.ok()) << cp1251ToUtf8(logRefusalText(log));
    EXPECT_EQ(log.records.size(), 400u);
    EXPECT_EQ(log.records.back().time, "01:19:48");
}

// Records marked deleted are not read: not as records, not for the closest approach, not as record 1.
TEST(LogReader, RecordsMarkedDeletedAreHidden)
{
    TempFolder dir;
    ASSERT_TRUE(writeLog((dir / "good.mvr").string(), sampleRows(), "#T"));
    const std::string good = testing_files::readAll(dir / "good.mvr");
    testing_files::writeAll(dir / "second.mvr", patched(good, recordAt(2), "*"));
    testing_files::writeAll(dir / "first.mvr", patched(good, recordAt(1), "*"));
    testing_files::writeAll(dir / "all.mvr", patched(patched(patched(good, recordAt(1), "*"), recordAt(2), "*"), recordAt(3), "*"));

    const ManoeuvreLog second = readManoeuvreLog((dir / "second.mvr").string());
    ASSERT_TRUE(second.ok());
    ASSERT_EQ(second.records.size(), 2u);
    EXPECT_EQ(second.records[1].time, "00:00:24");
    // Target 1's nearest record (2.5 miles at 00:00:12) is gone: record 3 has 2.5 at 00:00:24.
    EXPECT_EQ(second.closest[0].time, "00:00:24");
    EXPECT_EQ(second.closest[3].time, "00:00:00");  // 3.9 at 00:00:12 is gone too

    const ManoeuvreLog first = readManoeuvreLog((dir / "first.mvr").string());
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.records.front().time, "00:00:12");
    EXPECT_TRUE(first.present[4]);  // target 5's distance is 1.0 in what is now record 1

    EXPECT_EQ(readManoeuvreLog((dir / "all.mvr").string()).status, LogReadStatus::NoRecords);
}

TEST(LogReader, LogHeldExclusivelyByTheRadarIsRefusedAndStaysOpenThere)
{
    TempFolder dir;
    const std::string path = (dir / "RUN_01.mvr").string();
    ASSERT_TRUE(writeLog(path, sampleRows(), ""));
    ASSERT_TRUE(useTable(path, "MANEVR", true));
    const ManoeuvreLog held = readManoeuvreLog(path);
    EXPECT_EQ(held.status, LogReadStatus::InUse);
    EXPECT_EQ(cp1251ToUtf8(logRefusalText(held)),
              "Журнал маневрирования еще записывается упражнением\r\nи будет доступен после его окончания");
    EXPECT_NE(table("MANEVR"), nullptr);
    closeTable("MANEVR");
    EXPECT_TRUE(readManoeuvreLog(path).ok());
}

} // namespace
} // namespace tsr

/*
 * Checks, without opening a window, that reading a log fills the analysis state and that the
 * report page is built from that state. Logs are written into a temporary folder through the
 * fixture; OPENMAN reads one into an AnalysisState, and CREATEREPHTML then needs that state
 * together with the log's list entry. A failed open has to empty the state, so that the later
 * steps refuse too.
 */
#include "analysis/log_actions.h"
#include "log_fixture.h"

#include "analysis/log_list.h"
#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tsr {
namespace {

using testing_files::TempFolder;
using testing_logs::Row;
using testing_logs::target;

// Only target 2 (index 1) has values. Its distance goes from 5.0 to 4.8, so its closest approach
// is the second record, 00:00:12.
std::vector<Row> rows()
{
    Row r1{"00:00:00", 45, 12, {}};
    r1.targets[1] = target(90, 8, 30, 5.0);
    Row r2 = r1;
    r2.time = "00:00:12";
    r2.targets[1].distance = 4.8;
    return {r1, r2};
}

TEST(ModeOps, OpenChosenLogAndBuildItsReport)
{
    TempFolder dir;
    const std::string mvr = dir.path().string();
    ASSERT_TRUE(testing_logs::writeLog((dir / "TRAINEE_A_01.mvr").string(), rows(), "#Title"));

    AnalysisState s;
    s.NMAS = 3;
    s.ARCCENT = {450, 350};
    ASSERT_EQ(OPENMAN(s, mvr, "TRAINEE_A_01.mvr"), LogReadStatus::Ok);
    EXPECT_EQ(s.AMANEVR.size(), 2u);
    EXPECT_EQ(s.EXERNAME, "Title");
    EXPECT_TRUE(s.ALCEL[1]);
    EXPECT_EQ(s.AMIND[1].time, "00:00:12");
    EXPECT_EQ(s.NMAS, 3);  // pan and zoom carry over from log to log
    EXPECT_DOUBLE_EQ(s.ARCCENT.row, 450);

    const std::string entry = logListEntry({"TRAINEE_A_01.mvr", {2024, 12, 20}});
    const auto page = CREATEREPHTML(s, entry, "PNG");
    ASSERT_TRUE(page.has_value());
    const std::string utf8 = cp1251ToUtf8(*page);
    EXPECT_NE(utf8.find("Судоводитель <U>TRAINEE A 01</U><BR>Дата <U> 20.12.2024</U>"), std::string::npos);
    // UE5H is the Base64 of the three bytes PNG; three bytes fill four characters exactly, so the
    // quote follows with no padding.
    EXPECT_NE(utf8.find("base64,UE5H\""), std::string::npos);
    EXPECT_NE(utf8.find("Цель № 2</td><td align=\"center\">00:00:12</td><td align=\"center\">4.8<"), std::string::npos);
    EXPECT_EQ(cp1251ToUtf8(deletionQuestion(entry)), "Удалить данные маневрирования\r\nTRAINEE A 01");
}

TEST(ModeOps, NamesOutsideTheFolderAndBadLogsLeaveNoData)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "MVR");
    // A valid log one level above the folder opened below, so its place, not its content, is the
    // reason to refuse it.
    ASSERT_TRUE(testing_logs::writeLog((dir / "outside.mvr").string(), rows(), "#T"));
    testing_files::writeAll(dir / "MVR" / "bad.mvr", "junk");
    const std::string mvr = (dir / "MVR").string();

    ASSERT_TRUE(testing_logs::writeLog((dir / "MVR" / "good.mvr").string(), rows(), "#T"));
    for (const char* name : {"../outside.mvr", "bad.mvr", "missing.mvr"}) {
        AnalysisState s;
        ASSERT_EQ(OPENMAN(s, mvr, "good.mvr"), LogReadStatus::Ok);  // the data of an earlier log goes
        EXPECT_NE(OPENMAN(s, mvr, name), LogReadStatus::Ok) << name;
        EXPECT_TRUE(s.AMANEVR.empty()) << name;
        EXPECT_FALSE(STARTA(s)) << name;
        EXPECT_FALSE(CREATEREPHTML(s, " X | 01.01.2024", "").has_value()) << name;
    }
}

} // namespace
} // namespace tsr

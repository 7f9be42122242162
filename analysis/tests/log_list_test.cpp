#include "analysis/log_list.h"

#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tsr {
namespace {

using testing_files::TempFolder;
namespace fs = std::filesystem;

const Date kDate{2024, 12, 20};

TEST(LogList, EntryNameAndDate)
{
    const std::string entry = logListEntry({"TRAINEE_A_01.mvr", kDate});
    EXPECT_EQ(entry, " TRAINEE A 01" + std::string(22, ' ') + "| 20.12.2024");
    EXPECT_EQ(entry.size(), 47u);
    EXPECT_EQ(logListName(entry), "TRAINEE A 01");
    EXPECT_EQ(logListDate(entry), " 20.12.2024");
}

TEST(LogList, NamePartCutTo34AndUnderscoresAsBlanks)
{
    const struct { const char* file; const char* listName; } cases[] = {
        {"A_B__01.mvr", "A B  01"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ_ABCDEFGHIJ_01.mvr", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFG"},
        {"NO_EXTENSION", "NO EXTENSION"},
        {"X.Y_01.mvr", "X.Y 01"},
    };
    for (const auto& c : cases) {
        const std::string entry = logListEntry({c.file, kDate});
        EXPECT_EQ(entry.size(), 47u) << c.file;
        EXPECT_EQ(logListName(entry), c.listName) << c.file;
    }
}

TEST(LogList, ReportFileNameRule)
{
    const struct { const char* file; const char* report; } cases[] = {
        {"TRAINEE_A_01.mvr", "TRAINEE A 01.html"},
        {"_PADDED_01_.mvr", "PADDED 01.html"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ_ABCDEFGHIJ_01.mvr", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFG.html"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ_ABCDEFGHIJ_02.mvr", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFG.html"},
        // A name that Linux allows but Windows does not stays inside the report folder.
        {"A\\..\\B:C_01.mvr", "A_.._B_C 01.html"},
    };
    for (const auto& c : cases) EXPECT_EQ(reportFileNameOfEntry(logListEntry({c.file, kDate})), c.report) << c.file;
    EXPECT_FALSE(reportFileName("   ").has_value());
    EXPECT_FALSE(reportFileNameOfEntry(logListEntry({"_.mvr", kDate})).has_value());
}

TEST(LogList, ListsOnlyLogFilesInNameOrder)
{
    TempFolder dir;
    for (const char* name : {"B_01.mvr", "A_01.mvr", "C_01.MVR", "notes.txt", "mvr"})
        testing_files::writeAll(dir / name, "x");
    fs::create_directory(dir / "D_01.mvr");
    std::vector<std::string> names;
    for (const LogFileEntry& f : listLogFiles(dir.path().string())) {
        names.push_back(f.fileName);
        EXPECT_FALSE(f.date.blank());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A_01.mvr", "B_01.mvr", "C_01.MVR"}));
    EXPECT_EQ(MANLIST(listLogFiles(dir.path().string())).size(), 3u);
    EXPECT_TRUE(listLogFiles((dir / "missing").string()).empty());
}

TEST(LogList, DeletionStaysInsideTheFolder)
{
    TempFolder dir;
    fs::create_directory(dir / "MVR");
    const std::string mvr = (dir / "MVR").string();
    testing_files::writeAll(dir / "outside.mvr", "x");
    testing_files::writeAll(dir / "MVR" / "A_01.mvr", "x");

    for (const char* bad : {"../outside.mvr", "..", "", "sub/A_01.mvr", "A_01.txt"}) {
        EXPECT_FALSE(logPathInFolder(mvr, bad).has_value()) << bad;
        EXPECT_FALSE(deleteLogFile(mvr, bad)) << bad;
    }
    EXPECT_TRUE(fs::exists(dir / "outside.mvr"));
    EXPECT_TRUE(deleteLogFile(mvr, "A_01.mvr"));
    EXPECT_FALSE(fs::exists(dir / "MVR" / "A_01.mvr"));
    EXPECT_FALSE(deleteLogFile(mvr, "A_01.mvr"));  // already gone: the list keeps what the folder shows
}

} // namespace
} // namespace tsr

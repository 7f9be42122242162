#include "analysis/log_list.h"

#include "platform/cp1251.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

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
        // No name in the list: the log's stem (cut as the list cuts it) names the report.
        {"_.mvr", "_.html"},
        {"__.mvr", "__.html"},
        {"_ _.mvr", "_ _.html"},
        {".mvr", "_.html"},
        {"_____________________________________________.mvr", "__________________________________.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportFileName(logListName(logListEntry({c.file, kDate})), c.file), c.report) << c.file;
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
        EXPECT_EQ(deleteLogFile(mvr, bad), LogDeletion::Failed) << bad;
    }
    EXPECT_TRUE(fs::exists(dir / "outside.mvr"));
    EXPECT_EQ(deleteLogFile(mvr, "A_01.mvr"), LogDeletion::Deleted);
    EXPECT_FALSE(fs::exists(dir / "MVR" / "A_01.mvr"));
    EXPECT_EQ(deleteLogFile(mvr, "A_01.mvr"), LogDeletion::Failed);  // already gone: the list keeps what the folder shows
}

// Another program holding the log: a child process takes the lock and keeps it until told to end.
class LockingProcess {
public:
    LockingProcess(const std::string& path, bool recordLock)
    {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), O_RDWR);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            const bool locked = recordLock ? ::fcntl(fd, F_SETLK, &whole) == 0 : ::flock(fd, LOCK_EX) == 0;
            char c = locked ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(done[0], &c, 1);
            ::_exit(0);
        }
        char c = 0;
        locked_ = ::read(ready[0], &c, 1) == 1 && c == 'y';
        done_ = done[1];
        ::close(ready[0]);
        ::close(ready[1]);
        ::close(done[0]);
    }
    ~LockingProcess()
    {
        if (pid_ <= 0) return;
        (void)!::write(done_, "x", 1);
        ::close(done_);
        ::waitpid(pid_, nullptr, 0);
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool locked_ = false;
};

TEST(LogList, ALogHeldOpenIsNotDeleted)
{
    struct Holder { const char* who; std::function<std::function<void()>(const std::string& path)> hold; };
    const Holder holders[] = {
        {"the radar's exclusive open", [](const std::string& path) -> std::function<void()> {
             EXPECT_TRUE(useTable(path, "RADARLOG", true));
             return [] { closeTable("RADARLOG"); };
         }},
        {"a shared open", [](const std::string& path) -> std::function<void()> {
             EXPECT_TRUE(useTable(path, "READER", false));
             return [] { closeTable("READER"); };
         }},
        {"another program's flock", [](const std::string& path) -> std::function<void()> {
             auto p = std::make_shared<LockingProcess>(path, false);
             EXPECT_TRUE(p->locked());
             return [p]() mutable { p.reset(); };
         }},
        {"another program's record lock", [](const std::string& path) -> std::function<void()> {
             auto p = std::make_shared<LockingProcess>(path, true);
             EXPECT_TRUE(p->locked());
             return [p]() mutable { p.reset(); };
         }},
    };
    for (const Holder& h : holders) {
        TempFolder dir;
        const std::string mvr = dir.path().string() + "/";
        ASSERT_TRUE(createTable(mvr + "A_01.mvr", {{"TIME", 'C', 8, 0}}));
        std::function<void()> release = h.hold(mvr + "A_01.mvr");
        EXPECT_EQ(deleteLogFile(mvr, "A_01.mvr"), LogDeletion::InUse) << h.who;
        EXPECT_EQ(listLogFiles(mvr).size(), 1u) << h.who;
        release();
        EXPECT_EQ(deleteLogFile(mvr, "A_01.mvr"), LogDeletion::Deleted) << h.who;
        EXPECT_TRUE(listLogFiles(mvr).empty()) << h.who;
    }
}

TEST(LogList, CyrillicLogNamesAreListedAsTheirText)
{
    TempFolder dir;
    testing_files::writeAll(dir / "ПЕТРОВ_П_П_01.mvr", "x");
    testing_files::writeAll(dir / "\xD1\xC8\xC4\xCE\xD0\xCE\xC2_01.mvr", "x");  // an older system's name
    const std::vector<LogFileEntry> files = listLogFiles(dir.path().string());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].fileName, utf8ToCp1251("ПЕТРОВ_П_П_01.mvr"));
    EXPECT_EQ(files[1].fileName, utf8ToCp1251("СИДОРОВ_01.mvr"));
    EXPECT_EQ(logListName(logListEntry(files[0])), utf8ToCp1251("ПЕТРОВ П П 01"));
    EXPECT_EQ(deleteLogFile(dir.path().string(), files[1].fileName), LogDeletion::Deleted);
    EXPECT_FALSE(fs::exists(dir / "\xD1\xC8\xC4\xCE\xD0\xCE\xC2_01.mvr"));
}

} // namespace
} // namespace tsr

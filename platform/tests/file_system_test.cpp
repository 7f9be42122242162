// Paths between Windows-1251 and the names on disk, and writes that never go through a link.
#include "platform/file_system.h"

#include "platform/cp1251.h"
#include "platform/table_store.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/planted_files.h"
#include "platform/testing/test_files.h"

#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_files;

std::string w(const char* utf8) { return utf8ToCp1251(utf8); }  // Windows-1251 text of a literal

std::vector<std::string> namesOnDisk(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSystem, Cp1251PathsGoToDiskAsUtf8)
{
    struct Case { std::string path; std::string onDisk; };
    const Case cases[] = {
        {"/home/cadet/MVR/IVANOV_01.mvr", "/home/cadet/MVR/IVANOV_01.mvr"},
        {w("/home/Учебный класс 1/MVR/ПЕТРОВ_П_П_01.mvr"), "/home/Учебный класс 1/MVR/ПЕТРОВ_П_П_01.mvr"},
        {w("урок 1.pcg"), "урок 1.pcg"},
        {w("//двойной//путь/"), "//двойной//путь/"},
        {w("Ёё№"), "Ёё№"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toSystemPath(c.path), c.onDisk) << c.onDisk;
        EXPECT_EQ(fromSystemPath(c.onDisk), c.path) << c.onDisk;
    }
}

TEST(FileSystem, CyrillicNamesAreWrittenListedAndReadUnderTheirText)
{
    TempFolder dir;
    const std::string folder = fromSystemPath(dir.path().string()) + "/";
    ASSERT_TRUE(makeFolder(folder + w("Учебный класс 1")));
    const std::string file = folder + w("Учебный класс 1/ПЕТРОВ П.П..html");
    ASSERT_TRUE(writeWholeFile(file, "report"));
    EXPECT_EQ(readAll(dir / "Учебный класс 1" / "ПЕТРОВ П.П..html"), "report");
    const std::vector<FolderEntry> entries = listFolder(folder + w("Учебный класс 1"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, w("ПЕТРОВ П.П..html"));
    EXPECT_EQ(entries[0].kind, FileKind::File);
    EXPECT_EQ(fileSize(file), 6u);
    EXPECT_TRUE(renamePath(file, folder + w("Учебный класс 1/отчёт.html")));
    EXPECT_EQ(namesOnDisk(dir / "Учебный класс 1"), std::vector<std::string>{"отчёт.html"});
    EXPECT_TRUE(removeFile(folder + w("Учебный класс 1/отчёт.html")));
    EXPECT_TRUE(namesOnDisk(dir / "Учебный класс 1").empty());
}

// Names from an older system: Windows-1251 bytes on disk, or letters the code page has not.
TEST(FileSystem, NamesThatAreNotUtf8OfCp1251AreListedAsBytesAndOpenUnderTheirRealName)
{
    struct Case { std::string onDisk; std::string shown; };
    const Case cases[] = {
        {"\xCF\xC5\xD2\xD0\xCE\xC2_01.mvr", "\xCF\xC5\xD2\xD0\xCE\xC2_01.mvr"},  // ПЕТРОВ in Windows-1251
        {"\xD0\xBF\xD1", "\xD0\xBF\xD1"},                                        // UTF-8 cut inside a letter
        {"\xC0\xAF.txt", "\xC0\xAF.txt"},                                        // an over-long "/"
        {"日本.mvr", "日本.mvr"},                                               // no such letters in Windows-1251
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string folder = fromSystemPath(dir.path().string());
        writeAll(dir / c.onDisk, "bytes");
        const std::vector<FolderEntry> entries = listFolder(folder);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, c.shown);
        const std::string path = folder + "/" + entries[0].name;
        EXPECT_EQ(readWholeFile(path), std::optional<std::string>("bytes"));
        EXPECT_TRUE(writeWholeFile(path, "again"));
        EXPECT_EQ(readAll(dir / c.onDisk), "again");
        EXPECT_EQ(namesOnDisk(dir.path()), std::vector<std::string>{c.onDisk});
        EXPECT_TRUE(removeFile(path));
        EXPECT_TRUE(namesOnDisk(dir.path()).empty());
    }
}

TEST(FileSystem, AFolderWithAnOldNameKeepsItsFilesReachable)
{
    TempFolder dir;
    const std::string raw = "\xD3\xF7\xE5\xE1\xED\xFB\xE9";  // Учебный in Windows-1251
    fs::create_directory(dir / raw);
    writeAll(dir / raw / "a.mvr", "log");
    const std::string folder = fromSystemPath(dir.path().string());
    ASSERT_EQ(listFolder(folder).size(), 1u);
    const std::string sub = folder + "/" + listFolder(folder)[0].name;
    ASSERT_EQ(listFolder(sub).size(), 1u);
    EXPECT_EQ(readWholeFile(sub + "/a.mvr"), std::optional<std::string>("log"));
    // A new file made in it by its Cyrillic text lands beside the old one, its own name readable.
    EXPECT_TRUE(writeWholeFile(sub + "/" + w("журнал.mvr"), "new"));
    EXPECT_EQ(readAll(dir / raw / "журнал.mvr"), "new");
}

TEST(FileSystem, TheCurrentFolderComesBackAsCp1251)
{
    TempFolder dir;
    fs::create_directory(dir / "Учебный класс 1");
    const fs::path before = fs::current_path();
    fs::current_path(dir / "Учебный класс 1");
    const std::string here = currentFolder();
    fs::current_path(before);
    EXPECT_EQ(here, fromSystemPath(dir.path().string()) + "/" + w("Учебный класс 1"));
}

// Every way the program writes a file, aimed at a link planted in the file's place.
TEST(FileSystem, WritesReplaceALinkInTheFilesPlaceAndLeaveItsTargetAlone)
{
    struct Writer { const char* name; std::function<bool(const std::string&)> write; };
    const Writer writers[] = {
        {"writeWholeFile", [](const std::string& p) { return writeWholeFile(p, "new"); }},
        {"openStream wb", [](const std::string& p) {
             std::FILE* f = openStream(p, "wb");
             return f && std::fputs("new", f) >= 0 && std::fclose(f) == 0;
         }},
        {"openStream ab", [](const std::string& p) {
             std::FILE* f = openStream(p, "ab");
             return f && std::fputs("new", f) >= 0 && std::fclose(f) == 0;
         }},
        {"openDescriptor", [](const std::string& p) {
             const int fd = openDescriptor(p, O_WRONLY | O_CREAT | O_TRUNC);
             return fd >= 0 && ::write(fd, "new", 3) == 3 && ::close(fd) == 0;
         }},
        {"copyFile", [](const std::string& p) {
             TempFolder src;
             writeAll(src / "from", "new");
             return copyFile(src.path().string() + "/from", p);
         }},
        {"createTable", [](const std::string& p) { return createTable(p, {{"A", 'C', 5, 0}}); }},
    };
    for (const Writer& wr : writers) {
        for (const bool dangling : {false, true}) {
            TempFolder dir, victim;
            const fs::path target = victim / "precious.txt";
            if (!dangling) writeAll(target, "precious");
            fs::create_symlink(target, dir / "sh.html");
            EXPECT_TRUE(wr.write((dir / "sh.html").string())) << wr.name;
            EXPECT_FALSE(fs::is_symlink(dir / "sh.html")) << wr.name;
            EXPECT_TRUE(fs::is_regular_file(dir / "sh.html")) << wr.name;
            if (dangling) EXPECT_FALSE(fs::exists(target)) << wr.name;
            else EXPECT_EQ(readAll(target), "precious") << wr.name;
        }
    }
}

TEST(FileSystem, ATableOpenedThroughALinkIsReadButNeverWritten)
{
    TempFolder dir, victim;
    ASSERT_TRUE(createTable((victim / "t.dbf").string(), {{"A", 'C', 5, 0}}));
    const std::string before = readAll(victim / "t.dbf");
    fs::create_symlink(victim / "t.dbf", dir / "t.dbf");
    ASSERT_TRUE(useTable((dir / "t.dbf").string(), "LINKED", true));
    EXPECT_FALSE(table("LINKED")->appendBlank());
    closeTable("LINKED");
    EXPECT_EQ(readAll(victim / "t.dbf"), before);
}


// ---- What is no plain file --------------------------------------------------------------------------------

std::vector<std::string> temporariesIn(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const std::string& n : namesOnDisk(folder))
        if (isReplacementTemporary(n)) found.push_back(n);
    return found;
}

// Every way a file is opened, aimed at a pipe (with and without a reader at its other end), a device, a
// folder and a socket in the file's place: each is refused at once and left as it is.
TEST(FileSystem, WhatIsNoPlainFileIsRefusedAtOnceWhereverAFileIsOpened)
{
    struct Opener { const char* name; bool writes; std::function<bool(const std::string&)> open; };
    TempFolder src;
    writeAll(src / "from", "bytes");
    const std::string from = src.path().string() + "/from";
    const Opener openers[] = {
        {"readWholeFile", false, [](const std::string& p) { return readWholeFile(p).has_value(); }},
        {"openForReading", false, [](const std::string& p) {
             const int fd = openForReading(p);
             if (fd >= 0) ::close(fd);
             return fd >= 0;
         }},
        {"openStream rb", false, [](const std::string& p) {
             std::FILE* f = openStream(p, "rb");
             if (f) std::fclose(f);
             return f != nullptr;
         }},
        {"openStream ab", true, [](const std::string& p) {
             std::FILE* f = openStream(p, "ab");
             if (f) std::fclose(f);
             return f != nullptr;
         }},
        {"openDescriptor read-write", true, [](const std::string& p) {
             const int fd = openDescriptor(p, O_RDWR | O_CREAT);
             const int e = errno;
             if (fd >= 0) ::close(fd);
             EXPECT_TRUE(fd >= 0 || e == kNotAPlainFile || e == EISDIR) << std::strerror(e);
             return fd >= 0;
         }},
        {"writeWholeFile", true, [](const std::string& p) { return writeWholeFile(p, "new"); }},
        {"copyFile from it", false, [&src](const std::string& p) { return copyFile(p, (src / "copy").string()); }},
        {"copyFile over it", true, [&from](const std::string& p) { return copyFile(from, p); }},
        {"useTable", false, [](const std::string& p) {
             const bool opened = useTable(p, "PLANTED", false);
             closeAll();
             return opened;
         }},
        {"createTable", true, [](const std::string& p) { return createTable(p, {{"A", 'C', 5, 0}}); }},
    };
    for (const Planted kind : everyPlanted()) {
        for (const bool reader : {false, true}) {
            if (reader && kind != Planted::Pipe) continue;
            for (const Opener& o : openers) {
                TempFolder dir;
                const fs::path path = dir / "file";
                const Plant plant(path, kind);
                ASSERT_TRUE(plant.ok()) << plantedName(kind);
                // A link in a written file's place gives way to the new file (the test above).
                if (plant.isLink() && o.writes) continue;
                const int other = reader ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
                const auto started = std::chrono::steady_clock::now();
                EXPECT_FALSE(o.open(path.string())) << o.name << " on a " << plantedName(kind) << (reader ? " with a reader" : "");
                EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << o.name;
                if (other >= 0) ::close(other);
                EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path))) << o.name << ": replaced";
                EXPECT_TRUE(temporariesIn(dir.path()).empty()) << o.name;
                EXPECT_FALSE(fs::exists(src / "copy")) << o.name;
            }
        }
    }
}

// ---- Whole files in one step ------------------------------------------------------------------------------

struct Stopped {};

// Each whole-file write is stopped at each of its steps in turn (as a program killed there would be): the old
// file stays whole, and no temporary stays once the stopped write is gone.
TEST(FileSystem, AWholeFileWriteStoppedAtAnyStepLeavesTheOldFileWhole)
{
    struct Write { const char* name; std::function<bool(const std::string&)> write; };
    TempFolder src;
    writeAll(src / "from", "new bytes");
    const Write writes[] = {
        {"writeWholeFile", [](const std::string& p) { return writeWholeFile(p, "new bytes"); }},
        {"writeScratchFile", [](const std::string& p) { return writeScratchFile(p, "new bytes"); }},
        {"copyFile", [&src](const std::string& p) { return copyFile((src / "from").string(), p); }},
        {"FileReplacement stream", [](const std::string& p) {
             FileReplacement f(p);
             return f.stream() && std::fputs("new bytes", f.stream()) >= 0 && f.commit();
         }},
    };
    for (const Write& w : writes) {
        int steps = 0;
        {
            TempFolder dir;
            setFileWriteHook([&steps](const std::string&, FileWriteStep) { ++steps; });
            EXPECT_TRUE(w.write((dir / "file").string())) << w.name;
            setFileWriteHook(nullptr);
            EXPECT_EQ(readAll(dir / "file"), "new bytes") << w.name;
        }
        ASSERT_GE(steps, 3) << w.name;
        for (int stopAt = 1; stopAt <= steps; ++stopAt) {
            TempFolder dir;
            writeAll(dir / "file", "old report");
            int seen = 0;
            bool renaming = false;
            setFileWriteHook([&](const std::string&, FileWriteStep s) {
                if (++seen != stopAt) return;
                renaming = s == FileWriteStep::Renaming;
                throw Stopped{};
            });
            EXPECT_THROW(w.write((dir / "file").string()), Stopped) << w.name << " step " << stopAt;
            setFileWriteHook(nullptr);
            EXPECT_EQ(readAll(dir / "file"), "old report") << w.name << " step " << stopAt << (renaming ? " (rename)" : "");
            EXPECT_TRUE(temporariesIn(dir.path()).empty()) << w.name << " step " << stopAt;
        }
    }
}

TEST(FileSystem, AWholeFileThatDoesNotFitFailsWithItsErrorAndKeepsTheOldOne)
{
    TempFolder dir;
    const std::string path = (dir / "report.html").string();
    writeAll(path, "old report");
    {
        FileSizeLimit limit(100);
        errno = 0;
        EXPECT_FALSE(writeWholeFile(path, std::string(1000, 'x')));
        EXPECT_EQ(errno, EFBIG);
    }
    EXPECT_EQ(readAll(path), "old report");
    EXPECT_TRUE(temporariesIn(dir.path()).empty());
}

TEST(FileSystem, AReplacedFileKeepsItsModeAndANewOneGetsTheCreationMask)
{
    TempFolder dir;
    const fs::path old = dir / "old";
    writeAll(old, "old");
    ::chmod(old.c_str(), 0640);
    ASSERT_TRUE(writeWholeFile(old.string(), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(old.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const mode_t mask = ::umask(027);
    ASSERT_TRUE(writeWholeFile((dir / "fresh").string(), "new"));
    ::umask(mask);
    ASSERT_EQ(::stat((dir / "fresh").c_str(), &st), 0);
    // The creation mask is read once, as the program started: the one in force then applies.
    EXPECT_EQ(st.st_mode & 07777, 0644u & ~mask);
}

TEST(FileSystem, LeftTemporariesAreRemovedButNotOneStillBeingWritten)
{
    TempFolder dir;
    writeAll(dir / ".tsr-abcdef.tmp", "left by a killed write");
    writeAll(dir / "report.html", "report");
    writeAll(dir / ".tsr-abc.tmp", "not ours: another length");
    FileReplacement running((dir / "picture.png").string());
    ASSERT_TRUE(running.write("half"));
    ASSERT_EQ(temporariesIn(dir.path()).size(), 2u);
    removeLeftTemporaries(dir.path().string());
    const std::vector<std::string> left = temporariesIn(dir.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0], ".tsr-abcdef.tmp");
    EXPECT_TRUE(fs::exists(dir / "report.html"));
    EXPECT_TRUE(fs::exists(dir / ".tsr-abc.tmp"));
    EXPECT_TRUE(running.commit());
    EXPECT_EQ(readAll(dir / "picture.png"), "half");
}

// ---- Names ------------------------------------------------------------------------------------------------

// "\xC0.txt" from an older system and a UTF-8 "А.txt" read as one Windows-1251 text: the old one is listed
// under a text of its own, and each text opens its own file.
TEST(FileSystem, TwoNamesThatReadAsOneTextAreListedApartAndOpenTheirOwnFiles)
{
    TempFolder dir;
    writeAll(dir / "\xC0.txt", "old system");
    const std::string folder = fromSystemPath(dir.path().string());
    ASSERT_EQ(listFolder(folder).size(), 1u);  // alone, the old name reads as its bytes
    EXPECT_EQ(readWholeFile(folder + "/\xC0.txt"), std::optional<std::string>("old system"));
    writeAll(dir / "А.txt", "new system");
    writeAll(dir / "\xC0~1.txt", "a name of its own");  // the first distinct text is taken already
    std::vector<std::string> texts;
    for (const FolderEntry& e : listFolder(folder)) texts.push_back(e.name);
    std::sort(texts.begin(), texts.end());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), 3u);
    std::map<std::string, std::string> read;
    for (const std::string& t : texts) read[t] = readWholeFile(folder + "/" + t).value_or("(none)");
    EXPECT_EQ(read[w("А.txt")], "new system");
    EXPECT_EQ(read["\xC0~1.txt"], "a name of its own");
    EXPECT_EQ(read["\xC0~2.txt"], "old system");
    EXPECT_TRUE(writeWholeFile(folder + "/\xC0~2.txt", "written again"));
    EXPECT_EQ(readAll(dir / "\xC0.txt"), "written again");
    EXPECT_EQ(readAll(dir / "А.txt"), "new system");
}

// An old name found once is found again however its folder is spelled, and forgotten once its file is gone:
// the same text then names a new file in the readable form.
TEST(FileSystem, AnOldNameIsKnownHoweverItsFolderIsSpelledUntilItsFileIsGone)
{
    TempFolder dir;
    const std::string raw = "\xCF\xC5\xD2\xD0\xCE\xC2_01.mvr";  // ПЕТРОВ_01.mvr in Windows-1251
    fs::create_directory(dir / "e");
    writeAll(dir / "e" / raw, "old log");
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    ASSERT_EQ(listFolder("e").size(), 1u);
    for (const std::string& spelled : {std::string("e/"), std::string("./e/"), std::string("e/./"),
                                        std::string("e/../e/"), fromSystemPath(dir.path().string()) + "//e/"})
        EXPECT_EQ(readWholeFile(spelled + raw), std::optional<std::string>("old log")) << spelled;
    EXPECT_TRUE(removeFile("./e/" + raw));
    EXPECT_TRUE(writeWholeFile("e/" + raw, "new log"));
    fs::current_path(before);
    EXPECT_EQ(namesOnDisk(dir / "e"), std::vector<std::string>{"ПЕТРОВ_01.mvr"});
    // Gone by another program's hand: the next listing forgets it.
    writeAll(dir / "e" / raw, "old again");
    const std::string folder = fromSystemPath((dir / "e").string());
    ASSERT_EQ(listFolder(folder).size(), 2u);
    fs::remove(dir / "e" / raw);
    ASSERT_EQ(listFolder(folder).size(), 1u);
    EXPECT_TRUE(writeWholeFile(folder + "/" + raw, "newest"));
    EXPECT_EQ(readAll(dir / "e" / "ПЕТРОВ_01.mvr"), "newest");
    EXPECT_FALSE(fs::exists(dir / "e" / raw));
}

} // namespace
} // namespace tsr

// Paths between Windows-1251 and the names on disk, and writes that never go through a link.
#include "platform/file_system.h"

#include "platform/cp1251.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <fcntl.h>
#include <functional>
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

} // namespace
} // namespace tsr

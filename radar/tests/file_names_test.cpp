// Log and screenshot names sized for the file system: whole names within 255 bytes on disk, suffix kept.
#include "radar/file_names.h"
#include "radar/manoeuvre_log.h"

#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

using testing_files::TempFolder;

std::string repeated(const char* utf8Letter, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += utf8ToCp1251(utf8Letter);
    return out;
}

std::string leafOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A whole UTF-8 name: every lead byte followed by all of its continuation bytes.
bool wholeUtf8(const std::string& s) { return cp1251ToUtf8(utf8ToCp1251(s)) == s; }

TEST(FileNames, CutToDiskBytesKeepsWholeLetters)
{
    struct Case { std::string name; std::size_t max; std::string kept; };
    const Case cases[] = {
        {"ABCDEF", 4, "ABCD"},
        {"ABC", 10, "ABC"},
        {utf8ToCp1251("ПЕТРОВ"), 5, utf8ToCp1251("ПЕ")},    // two bytes a letter: the third would cut one
        {utf8ToCp1251("A№B"), 3, "A"},                     // "№" takes three bytes
        {utf8ToCp1251("A№B"), 4, utf8ToCp1251("A№")},
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(cutToDiskBytes(c.name, c.max), c.kept) << c.max;
}

struct LongName { const char* what; std::string trainee; };

std::vector<LongName> longNames()
{
    return {{"255 Latin", std::string(255, 'W')},
            {"255 Cyrillic", repeated("Ж", 255)},
            {"254 Latin then Cyrillic", std::string(243, 'W') + repeated("Ж", 12)},
            {"Cyrillic with a three-byte sign", repeated("Я", 120) + repeated("№", 40)},
            {"short", utf8ToCp1251("ПЕТРОВ П.П.")}};
}

TEST(FileNames, LongTraineeNamesStillMakeALogAndAScreenshotName)
{
    for (const LongName& n : longNames()) {
        TempFolder dir;
        RadarState s;
        s.CFIO = n.trainee;
        ASSERT_TRUE(createManoeuvreLog(s, dir.path().string())) << n.what << ": " << lastError();
        closeTable(kManoeuvreAlias);
        const std::string onDisk = toSystemPath(leafOf(s.FILEMANEVR));
        EXPECT_LE(onDisk.size(), kMaxFileNameBytes) << n.what;
        EXPECT_TRUE(onDisk.ends_with("_01.mvr")) << n.what;
        EXPECT_TRUE(wholeUtf8(onDisk)) << n.what;
        EXPECT_EQ(fileKind(s.FILEMANEVR), FileKind::File) << n.what;
        // The next run of the same name takes the next number.
        EXPECT_TRUE(leafOf(*manoeuvreLogName(dir.path().string(), n.trainee)).ends_with("_02.mvr")) << n.what;

        const std::string shot = toSystemPath(screenshotName(n.trainee, "01:02:03"));
        EXPECT_LE(shot.size(), kMaxFileNameBytes) << n.what;
        EXPECT_TRUE(shot.ends_with("_010203.png")) << n.what;
        EXPECT_TRUE(wholeUtf8(shot)) << n.what;
        EXPECT_TRUE(writeWholeFile(dir.path().string() + "/" + screenshotName(n.trainee, "01:02:03"), "png"))
            << n.what;
    }
}

TEST(FileNames, ShortNamesAreNotCut)
{
    EXPECT_EQ(screenshotName(utf8ToCp1251("ПЕТРОВ П.П."), "00:10:00"), utf8ToCp1251("ПЕТРОВ П.П._001000.png"));
    TempFolder dir;
    EXPECT_EQ(leafOf(*manoeuvreLogName(dir.path().string(), utf8ToCp1251("ПЕТРОВ П.П."))),
              utf8ToCp1251("ПЕТРОВ_П_П__01.mvr"));  // the trailing "." makes its own "_"
}

} // namespace
} // namespace tsr

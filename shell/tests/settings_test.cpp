// Settings record, folder creation and the start argument.
#include "shell/settings.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;

fs::path freshFolder(const char* name)
{
    const fs::path p = fs::temp_directory_path() / (std::string("tsr-settings-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

TEST(Settings, PathsAreMadeFromTheStartAndTempFolders)
{
    const Settings s = makeSettings("/home/cadet", "/tmp");
    EXPECT_EQ(s.CNAMEAPP, "Tessaron");
    EXPECT_EQ(s.CVER, "2.5");
    EXPECT_EQ(s.PATHAPP, "/home/cadet");
    EXPECT_EQ(s.PATHSTD, "/home/cadet/MVR/");
    EXPECT_EQ(s.PATHREP, "/home/cadet/REP/");
    EXPECT_EQ(s.PATHEXERC, "/home/cadet/EXERCISE/");
    EXPECT_EQ(s.PATHSCR, "/home/cadet/SCR/");
    EXPECT_EQ(s.PATHTMP, "/tmp/rdr/");
}

TEST(Settings, FoldersAreCreatedInOrderAndExistingOnesLeftAlone)
{
    const fs::path start = freshFolder("start");
    const fs::path temp = freshFolder("temp");
    const Settings s = makeSettings(start.string(), temp.string());
    const std::vector<std::string> made = createFolders(s);
    EXPECT_EQ(made, (std::vector<std::string>{s.PATHSTD, s.PATHREP, s.PATHEXERC, s.PATHSCR, s.PATHTMP}));
    std::ofstream(s.PATHSTD + "IVANOV_01.mvr") << "log";
    EXPECT_TRUE(createFolders(s).empty());
    EXPECT_TRUE(fs::exists(s.PATHSTD + "IVANOV_01.mvr"));
    fs::remove_all(start);
    fs::remove_all(temp);
}

TEST(Settings, EmptyingTheScratchFolderKeepsTheFolderHiddenFilesAndSubfolders)
{
    const fs::path scratch = freshFolder("scratch");
    std::ofstream((scratch / "a.erc").string()) << "x";
    std::ofstream((scratch / "b.cel").string()) << "y";
    std::ofstream((scratch / ".hidden").string()) << "z";
    fs::create_directory(scratch / "sub");
    emptyScratchFolder(scratch.string() + "/");
    EXPECT_TRUE(fs::exists(scratch));
    EXPECT_FALSE(fs::exists(scratch / "a.erc"));
    EXPECT_FALSE(fs::exists(scratch / "b.cel"));
    EXPECT_TRUE(fs::exists(scratch / ".hidden"));
    EXPECT_TRUE(fs::exists(scratch / "sub"));
    fs::remove_all(scratch);
}

TEST(Settings, StartArgumentSwitchesTheErrorLog)
{
    struct Case { const char* arg; bool on; };
    const Case cases[] = {{"d", true}, {"D", true}, {"debug", true}, {" D2", true}, {" Dx", true},
                          {"\t\r\nd", true}, {"xd", false}, {"-d", false}, {"", false}, {"   ", false}};
    for (const Case& c : cases) EXPECT_EQ(errorLogRequested(c.arg), c.on) << '"' << c.arg << '"';
}

} // namespace
} // namespace tsr

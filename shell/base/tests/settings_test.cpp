// Settings record, folder creation and the start argument.
#include "shell/base/settings.h"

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
    // The scratch folder lies in the shared temp folder: only its owner may enter it.
    EXPECT_EQ(fs::status(s.PATHTMP).permissions() & fs::perms::all, fs::perms::owner_all);
    fs::remove_all(start);
    fs::remove_all(temp);
}

TEST(Settings, EmptyingTheScratchFolderErasesEveryFileHiddenOnesAndLinksIncluded)
{
    const fs::path scratch = freshFolder("scratch");
    const fs::path outside = freshFolder("outside");
    std::ofstream((outside / "keep.txt").string()) << "keep";
    std::ofstream((scratch / "a.erc").string()) << "x";
    std::ofstream((scratch / "b.cel").string()) << "y";
    std::ofstream((scratch / ".hidden").string()) << "z";
    std::ofstream((scratch / "..twice").string()) << "z";
    fs::create_symlink(outside / "keep.txt", scratch / "sh.html");
    fs::create_directory(scratch / "sub");
    emptyScratchFolder(scratch.string() + "/");
    EXPECT_TRUE(fs::exists(scratch));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(scratch)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"sub"});
    std::ifstream kept((outside / "keep.txt").string());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
    fs::remove_all(scratch);
    fs::remove_all(outside);
}

TEST(Settings, TheScratchFolderIsRdrOrAPrivateOneBesideIt)
{
    const fs::path temp = freshFolder("choose");
    const fs::path elsewhere = freshFolder("elsewhere");
    const Settings s = makeSettings("/home/cadet", temp.string());
    createFolders(s);
    EXPECT_EQ(chooseScratchFolder(temp.string()), s.PATHTMP);
    fs::remove(temp / "rdr");
    fs::create_directory_symlink(elsewhere, temp / "rdr");  // planted by another user
    EXPECT_EQ(chooseScratchFolder(temp.string()), temp.string() + "/" + fallbackScratchName() + "/");
    // With no folder to be had, a name nobody made, so writes fail instead of landing in a shared place.
    EXPECT_EQ(chooseScratchFolder("/proc/self/none"), "/proc/self/none/" + fallbackScratchName() + "/");
    fs::remove_all(temp);
    fs::remove_all(elsewhere);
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

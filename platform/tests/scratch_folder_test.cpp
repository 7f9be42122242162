// The private scratch folder under the shared temp folder.
#include "platform/scratch_folder.h"

#include "platform/testing/test_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_files;

fs::perms modeOf(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::all; }

TEST(ScratchFolder, IsRdrWhenItIsOrCanBeTheUsersOwn)
{
    TempFolder temp;
    const std::string made = makePrivateScratchFolder(temp.path().string());
    EXPECT_EQ(made, temp.path().string() + "/rdr/");
    EXPECT_EQ(modeOf(temp / "rdr"), fs::perms::owner_all);
    writeAll(temp / "rdr" / "kept.erc", "x");
    EXPECT_EQ(makePrivateScratchFolder(temp.path().string()), made);  // used again, contents alone
    EXPECT_EQ(readAll(temp / "rdr" / "kept.erc"), "x");
}

// What another user (or an older program) may have left as "rdr": none of it is used.
TEST(ScratchFolder, AnRdrThatIsNotPrivateIsPassedOverForAFolderOfOurOwn)
{
    struct Case { const char* what; std::function<void(const fs::path& rdr, const fs::path& elsewhere)> plant; };
    const Case cases[] = {
        {"link to a folder", [](const fs::path& rdr, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, rdr); }},
        {"dangling link", [](const fs::path& rdr, const fs::path& elsewhere) { fs::create_symlink(elsewhere / "none", rdr); }},
        {"plain file", [](const fs::path& rdr, const fs::path&) { writeAll(rdr, "x"); }},
        {"open to others", [](const fs::path& rdr, const fs::path&) {
             fs::create_directory(rdr);
             fs::permissions(rdr, fs::perms::all);
         }},
        {"readable by the group", [](const fs::path& rdr, const fs::path&) {
             fs::create_directory(rdr);
             fs::permissions(rdr, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
         }},
        {"another user's", [](const fs::path& rdr, const fs::path&) {
             fs::create_directory(rdr);
             fs::permissions(rdr, fs::perms::owner_all);
             if (::geteuid() == 0) EXPECT_EQ(::chown(rdr.c_str(), 65534, 65534), 0);
         }},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "another user's" && ::geteuid() != 0) continue;  // only root can give it away
        TempFolder temp, elsewhere;
        c.plant(temp / "rdr", elsewhere.path());
        const std::string made = makePrivateScratchFolder(temp.path().string());
        EXPECT_EQ(made, temp.path().string() + "/" + fallbackScratchName() + "/") << c.what;
        EXPECT_TRUE(isPrivateFolder(made)) << c.what;
        EXPECT_TRUE(fs::is_empty(elsewhere.path())) << c.what;
    }
}

TEST(ScratchFolder, BothNamesTakenGiveAFreshPrivateFolder)
{
    TempFolder temp, elsewhere;
    fs::create_directory_symlink(elsewhere.path(), temp / "rdr");
    fs::create_directory_symlink(elsewhere.path(), temp / fallbackScratchName());
    const std::string made = makePrivateScratchFolder(temp.path().string());
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.rfind(temp.path().string() + "/" + fallbackScratchName() + "-", 0), 0u) << made;
    EXPECT_TRUE(isPrivateFolder(made));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST(ScratchFolder, NoneWhenTheTempFolderTakesNothing)
{
    EXPECT_EQ(makePrivateScratchFolder("/proc/self/no-such-temp"), "");
}

} // namespace
} // namespace tsr

// The demo exercise folder the build makes: its catalogue lists the demo packages and each opens with exercises
// that make sense for the radar.
#include "shell/base/tests/package_test_fixture.h"

#include "platform/testing/test_files.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_fixture;

// std::get throws if the field holds another type, so a table with a changed column type fails the
// test instead of giving a wrong value.
double num(Table& t, const std::string& field) { return std::get<double>(t.get(field)); }
std::string str(Table& t, const std::string& field) { return std::get<std::string>(t.get(field)); }

// Each test starts with its own copy of the demo folder, the exercise tables created and the
// catalogue open. A fatal failure in SetUp keeps the test body from running on a half-prepared
// folder.
class DemoFolder : public ::testing::Test {
protected:
    Folders f{"demo"};
    void SetUp() override
    {
        setHideDeleted(true);
        // A package key set in the environment of the test run must not reach these tests.
        unsetenv(kPackageKeyVariable);
        // A copy, so that opening (which packs the catalogue) leaves the build's folder alone.
        fs::copy(TSR_DEMO_EXERCISE, f.exerc, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        ASSERT_TRUE(createExerciseTables());
        ASSERT_EQ(openCatalogue(f.exerc), CatalogueOpening::Opened);
    }
};

TEST_F(DemoFolder, CatalogueListsTheDemoPackages)
{
    std::vector<std::string> names;
    // The names are stored in code page 1251, so they are trimmed and converted before they meet
    // the UTF-8 literals. Comparing vectors checks the order too.
    for (const CatalogueEntry& e : catalogueEntries()) names.push_back(cp1251ToUtf8(trimText(e.name)));
    EXPECT_EQ(names, (std::vector<std::string>{"Расхождение на встречных курсах", "Пересечение курсов", "Обгон",
                                               "Плавание в интенсивном движении"}));
}

TEST_F(DemoFolder, EveryPackageOpensWithExercisesTheRadarCanRun)
{
    const auto entries = catalogueEntries();
    ASSERT_GE(entries.size(), 3u);
    int maxTargets = 0;
    for (const CatalogueEntry& e : entries) {
        // currentEntryBaseName takes no argument and depends on the catalogue's position, so the
        // move has to come first.
        positionCatalogue(e.recno);
        const std::string base = currentEntryBaseName();
        ASSERT_EQ(openPackage(base, f.exerc, f.tmp), PackageOpening::Opened) << base;
        // The tables are looked up after the package has opened, and again for each package, so no
        // reference is carried over from the one before.
        Table& exes = *table(kExesAlias);
        Table& cel = *table(kExescelAlias);
        ASSERT_GE(exes.recCount(), 3u) << base;
        // Exercise id to the numbers of its targets in use. The first pass over the exercises
        // fills it, and the scan of the second table is checked against it.
        std::map<std::string, std::set<int>> present;
        // Records are numbered from 1, so the last one is recCount() itself.
        for (std::uint32_t n = 1; n <= exes.recCount(); ++n) {
            exes.go(n);
            EXPECT_FALSE(trimText(str(exes, "EXES_")).empty());
            EXPECT_GT(num(exes, "V_SH"), 0);
            int targets = 0;
            for (int t = 1; t <= 5; ++t) {
                const double d = num(exes, "DIST_" + std::to_string(t));
                const double b = num(exes, "PEL_" + std::to_string(t));
                // The limits are checked for unused slots as well; a distance and bearing of 0
                // pass them.
                EXPECT_LE(d, 12.0);
                EXPECT_GE(b, 0.0);
                EXPECT_LT(b, 360.0);
                // A distance of 0 marks an unused slot. With DIST_1 = 4, DIST_2 = 0 and DIST_3 =
                // 7, the set becomes {1, 3}.
                if (d > 0) {
                    present[str(exes, "ID_EXES")].insert(t);
                    ++targets;
                }
            }
            EXPECT_GE(targets, 1);
            maxTargets = std::max(maxTargets, targets);
        }
        std::map<std::string, std::set<int>> started;
        cel.scan([&](Table& t) {
            const std::string id = str(t, "ID_EXES");
            const int n = static_cast<int>(num(t, "N_C"));
            // A fatal assertion here leaves the lambda, not the test. It also guards the next
            // line, where present[id] would otherwise add an empty entry for an unknown id and
            // upset the final comparison.
            ASSERT_TRUE(present.count(id)) << base << " " << id;
            EXPECT_TRUE(present[id].count(n)) << base << " " << id << " target " << n;
            const std::string time = str(t, "TIME_");
            EXPECT_EQ(time.size(), 8u);
            // Comparing text works as comparing times because the fields have fixed width:
            // "00:59:59" sorts before "01:00:00".
            EXPECT_LE(time, "01:00:00");
            if (time == "00:00:00") started[id].insert(n);
        });
        // Both maps must match in ids and target numbers. If exercise A has targets {1, 2} but
        // only 1 has a row at "00:00:00", the test fails.
        EXPECT_EQ(started, present) << base << ": every target gets its course and speed at the start";
    }
    // Taken over all packages: at least one exercise must fill all five slots.
    EXPECT_EQ(maxTargets, 5);
}


// Run in a command line.
int run(const std::string& command)
{
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A command
    // ended by a signal gives -1, which can't be mistaken for the 0 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep the shell from splitting a path at its blanks.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The build's own tools, given folders with Cyrillic letters and blanks (a build folder, a temp folder so named),
// make the demo folder there and leave no work folder behind.
TEST(DemoBuild, MakesTheDemoFolderIntoAFolderWithCyrillicLettersAndBlanks)
{
    const testing_files::TempFolder root("demo-build");
    const fs::path out = root / "Сборка 1" / "демо папка";
    const fs::path temp = root / "временная папка";
    // The EXERCISE folder below this one is not created here, so the tool has to make it.
    fs::create_directories(out);
    fs::create_directories(temp);
    std::string packages;
    for (const auto& e : fs::directory_iterator(TSR_DEMO_PACKAGES))
        if (e.path().extension() == ".txt") packages += " " + quoted(e.path());
    // Written before the command, the assignment holds for that one process. It points the tool's
    // temporary files at the folder that is checked for leftovers at the end.
    const std::string env = "TMPDIR=" + quoted(temp) + " ";
    EXPECT_EQ(run(env + quoted(TSR_MAKE_PACKAGE) + " " + quoted(out / "EXERCISE") + packages), 0);
    EXPECT_EQ(run(env + quoted(TSR_MAKE_TEST_BANK) + " " + quoted(out / "Korvane.mtd") + " " + quoted(TSR_DEMO_QUESTIONS)), 0);
    std::set<std::string> made;
    for (const auto& e : fs::directory_iterator(out / "EXERCISE")) made.insert(e.path().filename().string());
    // A set, because directory order is unspecified. The match is exact, so an extra file fails as
    // surely as a missing one.
    EXPECT_EQ(made, (std::set<std::string>{"CROSSING.pcg", "HEADON.pcg", "OVERTAKE.pcg", "TRAFFIC.pcg", "pcg.set"}));
    EXPECT_GT(fs::file_size(out / "Korvane.mtd"), 1000u);
    EXPECT_TRUE(fs::is_empty(temp)) << "a work folder was left behind";
    // What was made is what the build's own demo folder holds.
    for (const char* name : {"CROSSING.pcg", "HEADON.pcg"})
        EXPECT_EQ(testing_files::readAll(out / "EXERCISE" / name), testing_files::readAll(fs::path(TSR_DEMO_EXERCISE) / name));
}

} // namespace
} // namespace tsr

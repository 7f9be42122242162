// The demo exercise folder the build makes: its catalogue lists the demo packages and each opens with exercises
// that make sense for the radar.
#include "shell/base/tests/package_test_fixture.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_fixture;

double num(Table& t, const std::string& field) { return std::get<double>(t.get(field)); }
std::string str(Table& t, const std::string& field) { return std::get<std::string>(t.get(field)); }

class DemoFolder : public ::testing::Test {
protected:
    Folders f{"demo"};
    void SetUp() override
    {
        setHideDeleted(true);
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
        positionCatalogue(e.recno);
        const std::string base = currentEntryBaseName();
        ASSERT_EQ(openPackage(base, f.exerc, f.tmp), PackageOpening::Opened) << base;
        Table& exes = *table(kExesAlias);
        Table& cel = *table(kExescelAlias);
        ASSERT_GE(exes.recCount(), 3u) << base;
        std::map<std::string, std::set<int>> present;
        for (std::uint32_t n = 1; n <= exes.recCount(); ++n) {
            exes.go(n);
            EXPECT_FALSE(trimText(str(exes, "EXES_")).empty());
            EXPECT_GT(num(exes, "V_SH"), 0);
            int targets = 0;
            for (int t = 1; t <= 5; ++t) {
                const double d = num(exes, "DIST_" + std::to_string(t));
                const double b = num(exes, "PEL_" + std::to_string(t));
                EXPECT_LE(d, 12.0);
                EXPECT_GE(b, 0.0);
                EXPECT_LT(b, 360.0);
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
            ASSERT_TRUE(present.count(id)) << base << " " << id;
            EXPECT_TRUE(present[id].count(n)) << base << " " << id << " target " << n;
            const std::string time = str(t, "TIME_");
            EXPECT_EQ(time.size(), 8u);
            EXPECT_LE(time, "01:00:00");
            if (time == "00:00:00") started[id].insert(n);
        });
        EXPECT_EQ(started, present) << base << ": every target gets its course and speed at the start";
    }
    EXPECT_EQ(maxTargets, 5);
}

} // namespace
} // namespace tsr

// The exercise dialog over the demo folder on a real X server, as a trainee first sees it.
#include "shell/base/tests/exercise_test_script.h"
#include "shell/base/tests/package_test_fixture.h"

#include "shell/base/ui/exercise_dialog.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_fixture;

TEST(ExerciseDialogDemo, ShowsTheDemoPackagesAndTheirExercises)
{
    Folders f{"exshot"};
    prepareWindows();
    setHideDeleted(true);
    unsetenv(kPackageKeyVariable);
    fs::copy(TSR_DEMO_EXERCISE, f.exerc, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    MessageRobot robot;
    Script script;
    script.then("frmExerc", [&](Form* d) {
        EXPECT_GE(d->get<ComboList>("cboPCG")->count(), 3);
        EXPECT_GE(d->get<ListBox>("ListExerc")->count(), 3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        if (const char* dir = std::getenv("TSR_SHOT_DIR")) d->grab().save(QString::fromLocal8Bit(dir) + "/frmExerc.png");
        click(d, "ButCans");
    });
    script.start();
    LOADDATA();
    EXPECT_EQ(script.done(), script.size());
    EXPECT_TRUE(robot.seen.isEmpty()) << robot.seen.join(" | ").toStdString();
}

} // namespace
} // namespace tsr

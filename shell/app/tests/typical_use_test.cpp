// The road of one typical use, through the program's own windows: start window, exercise dialog on the demo
// folder, a radar run long enough to keep its log, Power Off, and the log read back as the analysis reads it.
#include "shell/base/tests/exercise_test_script.h"

#include "analysis/log_reader.h"
#include "radar/ui/radar_window.h"
#include "shell/app/mode_registry.h"
#include "shell/base/settings.h"
#include "shell/app/startup.h"

#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;
using namespace testing_fixture;

TEST(TypicalUse, ExerciseRunLeavesALogTheAnalysisReads)
{
    const fs::path root = fs::temp_directory_path() / ("tsr-typical-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "start");
    fs::create_directories(root / "temp");
    fs::copy(TSR_DEMO_EXERCISE, root / "start" / "EXERCISE", fs::copy_options::recursive);
    setenv("TMPDIR", (root / "temp").c_str(), 1);
    unsetenv("TESSARON_PACKAGE_KEY");
    QDir::setCurrent(QString::fromStdString((root / "start").string()));
    ASSERT_TRUE(startUp(std::nullopt, true));
    registerModes();
    setEndOfExercisePause(0);

    MessageRobot robot;
    Script script;
    script.then("frmExerc", [](Form* d) {
        ASSERT_GE(d->get<ListBox>("ListExerc")->count(), 1);
        d->get<ListBox>("ListExerc")->setValue(1);
        QTest::keyClicks(d->control("txtFIO"), "ivanov i.i.");
        click(d, "ButGo");
    });
    script.then("WinRadar", [](Form* r) {
        click(r, "cmdStOn");
        for (int s = 0; s < 130; ++s) TIMERRADAR();  // more than ten records of twelve seconds
        click(r, "cmdStOff");
        click(r, "cmdPWOff");
    });
    script.start();
    QTest::mouseClick(Form::find("WinSpl")->control("TitbtnR"), Qt::LeftButton);
    EXPECT_EQ(script.done(), script.size());

    const fs::path log = fs::path(settings().PATHSTD) / "IVANOV_I_I__01.mvr";
    ASSERT_TRUE(fs::exists(log)) << "logs: " << [&] {
        std::string names;
        for (const auto& e : fs::directory_iterator(settings().PATHSTD)) names += e.path().filename().string() + " ";
        return names;
    }();
    const ManoeuvreLog read = readManoeuvreLog(log.string());
    ASSERT_TRUE(read.ok());
    EXPECT_GT(read.records.size(), 10u);
    EXPECT_FALSE(read.exerciseName.empty());

    for (Form* f : Form::liveWindows()) f->release();
    QApplication::processEvents();
    fs::remove_all(root);
}

} // namespace
} // namespace tsr

// The exercise dialog over the demo folder on a real X server, as a trainee first sees it.
#include "shell/base/tests/exercise_test_script.h"
#include "shell/base/tests/package_test_fixture.h"

#include "shell/base/ui/exercise_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QScreen>
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_fixture;

// The demo packages in an exercise folder of the test's own; a robot answers the message boxes.
class ExerciseDialogDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareWindows();
        setHideDeleted(true);
        unsetenv(kPackageKeyVariable);
        fs::copy(TSR_DEMO_EXERCISE, f.exerc, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }
    Folders f{"exdemo"};
    MessageRobot robot;
    Script script;
};

// The control's own pixels (and a pixel around them, where owner-drawn buttons have their outline).
QImage pictureOf(Form* d, const char* control)
{
    QApplication::processEvents();
    return d->grab(d->control(control)->geometry().adjusted(-1, -1, 1, 1)).toImage();
}

TEST_F(ExerciseDialogDemo, EveryFocusStopShowsItsFocus)
{
    // The Tab order: from the name box where the focus starts round to the name box again.
    const char* const order[] = {"ButCans", "ButGo", "ButPkg", "cboPCG", "ListExerc", "txtFIO"};
    script.then("frmExerc", [&](Form* d) {
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        ASSERT_EQ(QApplication::focusWidget(), d->control("txtFIO"));
        std::map<std::string, QImage> unfocused, focused;
        for (const char* c : order) unfocused[c] = pictureOf(d, c);
        QTest::keyClick(d->windowHandle(), Qt::Key_Tab);  // away from the name box, to take its own picture
        unfocused["txtFIO"] = pictureOf(d, "txtFIO");
        QTest::keyClick(d->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
        for (const char* c : order) {
            QTest::keyClick(d->windowHandle(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), d->control(c)) << c;
            focused[c] = pictureOf(d, c);
            if (const char* dir = std::getenv("TSR_SHOT_DIR"))
                d->grab().save(QString::fromLocal8Bit(dir) + "/frmExerc-focus-" + c + ".png");
        }
        for (const char* c : order) EXPECT_NE(focused[c], unfocused[c]) << c << " looks the same with and without the focus";
        click(d, "ButCans");
    });
    script.start();
    LOADDATA();
    EXPECT_EQ(script.done(), script.size());
    EXPECT_TRUE(robot.seen.isEmpty()) << robot.seen.join(" | ").toStdString();
}

// The installer's file chooser is Qt's; it speaks Russian when Qt's translation is loaded, as start-up loads it.
TEST_F(ExerciseDialogDemo, TheInstallersFileChooserSpeaksRussianAndEscapeClosesTheInstaller)
{
    QStringList labels, buttons;
    QString filter;
    bool chooserClosed = false, installerClosed = false;
    QTimer chooserWatch;
    QObject::connect(&chooserWatch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !labels.isEmpty()) return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (auto* l = dialog->findChild<QLabel*>(name)) labels << l->text();
        if (auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox"))
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
        if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo")) filter = types->currentText();
        if (const char* dir = std::getenv("TSR_SHOT_DIR"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(dir) + "/Winpcg-chooser.png");
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    });
    chooserWatch.start(20);
    script.then("frmExerc", [](Form* d) { click(d, "ButPkg"); })
        .then("Winpcg", [&](Form* w) {
            // The chooser belongs to the window in front, which must be the installer by then.
            w->raise();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            w->get<TextBox>("txtFP")->actions().front()->trigger();  // returns once the chooser is closed
            chooserClosed = !qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
            installerClosed = Form::find("Winpcg") == nullptr;
        })
        .then("frmExerc", [](Form* d) { click(d, "ButCans"); });
    script.start();
    LOADDATA();
    EXPECT_EQ(script.done(), script.size());
    EXPECT_EQ(labels.join(" | ").toStdString(), "Перейти к: | &Имя файла: | Типы файлов:");
    EXPECT_TRUE(buttons.contains("&Открыть") || buttons.contains("Открыть")) << buttons.join(" | ").toStdString();
    EXPECT_TRUE(buttons.contains("Отмена")) << buttons.join(" | ").toStdString();
    EXPECT_EQ(filter, "Файл комплекта (pcg) (*.pcg)");
    EXPECT_TRUE(chooserClosed);
    EXPECT_TRUE(installerClosed);
    EXPECT_TRUE(robot.seen.isEmpty()) << robot.seen.join(" | ").toStdString();
}

} // namespace
} // namespace tsr

// Start-up and the start window, driven through their named controls.
#include "common/palette.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/desktop_services.h"
#include "shell/base/settings.h"
#include "shell/app/startup.h"
#include "shell/app/tests/start_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;

// Each test gets a newly started program from the fixture and works its start window through named
// controls or a close request. Mode entries and the hook for opening files outlive a test, and the
// lambdas put there hold its locals by reference, so they are cleared before the test returns. How
// the program ended is judged by the windows still alive and by what is left in the scratch
// folder.
TEST_F(StartWindow, ShowsTheProductsNameAndVersionAndNoButtonHasTheFocus)
{
    EXPECT_EQ(spl->get<QLabel>("Lbl1")->text(), QString::fromStdString(settings().CNAMEAPP));
    EXPECT_EQ(spl->get<QLabel>("lblVer")->text(), "Версия " + QString::fromStdString(settings().CVER));
    for (const char* name : {"TitbtnR", "TitbtnA", "TitbtnP", "TitbtnT", "TitbtnS", "TitbtnC"})
        EXPECT_FALSE(spl->get<OwnerButton>(name)->hasFocus()) << name;
}

// One mode is registered and two buttons are pressed, so the count shows that the second press
// neither fails nor reaches the first mode.
TEST_F(StartWindow, ModeButtonsCallTheirModesAndDoNothingWithoutOne)
{
    int board = 0;
    modeEntries().PLANSHET = [&] { ++board; };
    QTest::mouseClick(spl->control("TitbtnP"), Qt::LeftButton);
    QTest::mouseClick(spl->control("TitbtnT"), Qt::LeftButton);  // not registered: nothing happens
    EXPECT_EQ(board, 1);
    modeEntries() = {};
}

TEST_F(StartWindow, HelpOpensTheStartFoldersHelpFileWhateverTheCurrentFolder)
{
    std::ofstream(root / "start" / "Korvane.chm") << "ITSF";
    QString opened;
    setOpenWithAssociatedProgramHook([&](const QString& path) {
        opened = path;
        // Reports the file as opened, so no message box comes up during the click.
        return true;
    });
    QDir::setCurrent(QString::fromStdString((root / "temp").string()));  // as a file chooser may leave it
    QTest::mouseClick(spl->control("TitbtnS"), Qt::LeftButton);
    setOpenWithAssociatedProgramHook({});
    // The expected path has its links resolved, since the temp folder may itself be reached
    // through one.
    EXPECT_EQ(opened, QString::fromStdString(fs::canonical(root / "start").string()) + "/Korvane.chm");
}

// Presses the help button and returns the text of the message box it shows (closed with its button), if any.
QString helpBoxText(Form* spl)
{
    QString text;
    // The timer has to run before the click: a box that holds the click until it is closed can
    // only be answered from a tick inside its own event loop. Ticks before the box exists find no
    // window and do nothing.
    auto* watcher = new QTimer;
    QObject::connect(watcher, &QTimer::timeout, [&] {
        if (Form* box = Form::find("WinMsg")) {
            // The text is read before the button is pressed, as the box may be gone afterwards.
            text = qobject_cast<QLabel*>(box->control("lblMess"))->text();
            QTest::mouseClick(box->control("But1"), Qt::LeftButton);
        }
    });
    watcher->start(10);
    QTest::mouseClick(spl->control("TitbtnS"), Qt::LeftButton);
    // Leaves time for a few more ticks, in case a box appears only after the click has returned.
    QTest::qWait(50);
    // Ends the ticks while the captured text still exists.
    delete watcher;
    return text;
}

TEST_F(StartWindow, HelpTellsWhenTheFileIsMissingOrNoProgramOpensIt)
{
    struct Case {
        const char* what;
        bool fileThere, programThere;
        const char* told;  // part of the box's text; empty: no box
    };
    // In the first row a program is available, so only the missing file can cause the message; in
    // the second it is the other way round.
    const Case cases[] = {
        {"file missing", false, true, "не найден"},
        {"no program for it", true, false, "Нет программы"},
        {"opened", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what an earlier row left; removing a file that is not there is no error.
        fs::remove(root / "start" / "Korvane.chm");
        if (c.fileThere) std::ofstream(root / "start" / "Korvane.chm") << "ITSF";
        int asked = 0;
        setOpenWithAssociatedProgramHook([&](const QString&) {
            ++asked;
            return c.programThere;
        });
        const QString text = helpBoxText(spl);
        setOpenWithAssociatedProgramHook({});
        // The hook is asked just once, and not at all when the file is missing.
        EXPECT_EQ(asked, c.fileThere ? 1 : 0);
        if (*c.told) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.told))) << text.toStdString();
            EXPECT_TRUE(text.contains("Korvane.chm"));
        } else {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        }
    }
}

TEST_F(StartWindow, ShutDownEmptiesTheScratchFolderAndReleasesEveryWindow)
{
    const fs::path scratch = root / "temp" / "rdr";
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the click.
    std::ofstream((scratch / "EX1.erc").string()) << "x";
    // A second window, not deleted here: the shut-down has to release it along with the start
    // window.
    auto* other = new Form("WinBoard", 100, 100, {0, 0, 0});
    bool otherReleased = false;
    other->setReleaseHandler([&] { otherReleased = true; });
    other->show();
    QTest::mouseClick(spl->control("TitbtnC"), Qt::LeftButton);
    EXPECT_TRUE(otherReleased);
    EXPECT_EQ(Form::find("WinSpl"), nullptr);
    // The folder itself stays and only its contents go.
    EXPECT_TRUE(fs::is_directory(scratch));
    EXPECT_TRUE(fs::is_empty(scratch));
}

TEST_F(StartWindow, AltF4EndsTheProgramWithoutEmptyingTheScratchFolder)
{
    const fs::path scratch = root / "temp" / "rdr";
    std::ofstream((scratch / "keep.htm").string()) << "x";
    // Asks the window to close directly, without a key press. Unlike the TitbtnC button, this way
    // leaves scratch files where they are.
    spl->requestClose();
    EXPECT_EQ(Form::find("WinSpl"), nullptr);
    EXPECT_TRUE(fs::exists(scratch / "keep.htm"));
}

} // namespace
} // namespace tsr

namespace tsr {
namespace {

// A picture of the start window for a person to look at, written where TSR_SHOT_DIR points.
TEST_F(StartWindow, Screenshot)
{
    const char* dir = std::getenv("TSR_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "TSR_SHOT_DIR not set";
    spl->show();
    // Lets the window be shown and painted before its picture is taken.
    QTest::qWait(50);
    EXPECT_TRUE(spl->grab().save(QString::fromLocal8Bit(dir) + "/WinSpl.png"));
}

} // namespace
} // namespace tsr

// Something that is no plain file, planted where the program opens a file (a named pipe, a device, a folder, a
// socket): through the program's own windows each is refused with the message of that place within a second,
// the windows stay usable, and the program shuts down cleanly. A report save that meets a file-size limit
// keeps the earlier report and says why. Run on a real X server, as the trainee sees it.
#include "shell/base/tests/exercise_test_script.h"
#include "shell/app/tests/program_folders.h"

#include "analysis/ui/analysis_windows.h"
#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/table_store.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/planted_files.h"
#include "platform/testing/test_files.h"
#include "platform/testing/wait_until.h"
#include "platform/ui/qt_text.h"
#include "radar/ui/radar_window.h"
#include "shell/app/mode_registry.h"
#include "shell/base/settings.h"
#include "shell/app/startup.h"

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;
using namespace testing_fixture;
using testing_files::Plant;
using testing_files::Planted;
using testing_files::plantedName;
using testing_files::readAll;
using testing_files::writeAll;
using testing_wait::waitUntil;

constexpr const char* kOldReport = "<html>the earlier report of this trainee</html>";

// The folders of one start of the program: a start folder with the demo packages, the demo test bank and one
// kept log of trainee CADET, and a temp folder of its own.
class ProgramFolders : public ::testing::Test {
public:
    fs::path startFolder() const { return start; }
    fs::path scratchFolder() const { return fs::path(settings().PATHTMP); }
    QString radarMessage;
    qint64 radarMessageAt = -1;
    // Started as the trainee does what opens the planted file; message times are read on it.
    QElapsedTimer actionClock;

    // Analysis -> the log -> play -> the report diagram -> save; closes what stays open, the viewer included.
    void saveReportSteps(Script& script)
    {
        script.then("WinAna", [](Form* a) {
            a->get<ComboList>("cboMan")->setValue(1);
            click(a, "cmdStart");
            click(a, "cmdSave");
        });
        script.then("WinSave", [this](Form* w) {
            actionClock.start();
            click(w, "ButSave");
            // Not saved, the diagram window stays for another try; saved, the viewer came and went.
            if (Form* still = Form::find("WinSave")) click(still, "ButCanc");
            if (Form* a = Form::find("WinAna")) QTimer::singleShot(0, a, [a] { a->release(); });
        });
    }
    // The exercise dialog, trainee CADET on its first exercise, Alt+S on the radar in stand-by, Power Off.
    void screenshotSteps(Script& s)
    {
        s.then("frmExerc", [](Form* d) {
            d->get<ListBox>("ListExerc")->setValue(1);
            d->get<TextBox>("txtFIO")->setText("CADET");
            click(d, "ButGo");
        });
        s.then("WinRadar", [this](Form* r) {
            r->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(r));
            actionClock.start();
            QTest::keyClick(r, Qt::Key_S, Qt::AltModifier);
            radarMessage = r->get<Label>("lblMess")->text();
            radarMessageAt = actionClock.elapsed();
            if (const char* dir = std::getenv("TSR_SHOT_DIR")) r->grab().save(QString::fromLocal8Bit(dir) + "/WinRadar-refused.png");
            click(r, "cmdPWOff");
        });
    }
    void pressOnStartWindow(Script& script, const char* button)
    {
        script.start(20000);
        actionClock.start();
        QTest::mouseClick(Form::find("WinSpl")->control(button), Qt::LeftButton);
        EXPECT_EQ(script.done(), script.size());
    }

protected:
    void SetUp() override
    {
        fs::remove_all(root);
        makeStartFolder(start);
        fs::create_directories(temp);
        ASSERT_TRUE(writeKeptLog(start));
        setenv("TMPDIR", temp.c_str(), 1);
        QDir::setCurrent(QString::fromStdString(start.string()));
        ASSERT_TRUE(startUp(std::nullopt, true));
        registerModes();
        setEndOfExercisePause(0);
        // A saved report opens the viewer; it is closed as soon as it shows.
        QObject::connect(&closeViewer_, &QTimer::timeout, [] {
            if (Form* v = Form::find("WinBrw"); v && v->isVisible()) click(v, "ButCanc");
        });
        closeViewer_.start(20);
        robot.clock = &actionClock;
    }
    void TearDown() override
    {
        closeViewer_.stop();
        for (Form* f : Form::liveWindows())
            if (f->objectName() != "WinSpl") f->release();
        QApplication::processEvents();
        closeAll();
        fs::remove_all(root);
    }

    const fs::path root = testing_files::startTempFolder() / ("tsr-hostile-" + std::to_string(getpid()));
    const fs::path start = root / "start";
    const fs::path temp = root / "tmp";
    MessageRobot robot;
    QTimer closeViewer_;
};

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// What is at one place, what the trainee does there and what he is told.
struct Place {
    const char* name;
    std::function<fs::path(const ProgramFolders&)> where;
    std::function<void(ProgramFolders&, Script&)> act;  // the script's steps; then the start-window button
    const char* button;
    /// What the trainee is told (the message box, or the radar's message label) for what was planted; none when
    /// the program takes the place back as its own (a scratch name it removes first) and goes on unhindered.
    std::function<std::optional<QString>(Planted)> told;
    friend std::ostream& operator<<(std::ostream& os, const Place& p) { return os << p.name; }
};

class HostileFile : public ProgramFolders, public ::testing::WithParamInterface<Place> {};

TEST_P(HostileFile, IsRefusedAtOnceWithItsMessageAndTheProgramGoesOn)
{
    const Place& place = GetParam();
    const fs::path path = place.where(*this);
    fs::create_directories(path.parent_path());
    fs::remove(path);
    ASSERT_TRUE(testing_files::withEveryPlanted(path, [&](Planted kind) {
        SCOPED_TRACE(plantedName(kind));
        const qsizetype before = robot.seen.size();
        radarMessage.clear();
        radarMessageAt = -1;
        Script script;
        place.act(*this, script);
        pressOnStartWindow(script, place.button);
        const std::optional<QString> want = place.told(kind);
        if (!want) {
            EXPECT_EQ(robot.seen.size(), before) << robot.seen.join(" | ").toStdString();
            return;
        }
        const bool boxed = robot.seen.size() > before;
        const QString told = boxed ? robot.seen[before] : radarMessage;
        const qint64 toldAfter = boxed ? robot.seenAt[before] : radarMessageAt;
        EXPECT_TRUE(told.contains(*want)) << "told: " << told.toStdString() << "\nwanted: " << want->toStdString()
                                          << "\nall: " << robot.seen.join(" | ").toStdString();
        EXPECT_GE(toldAfter, 0);
        EXPECT_LT(toldAfter, 1000) << "told only after " << toldAfter << " ms";
    }));
    // Every window still answers: the board opens and closes; then shut-down ends the program cleanly.
    Script board;
    board.then("WinBoard", [](Form* b) { b->release(); });
    pressOnStartWindow(board, "TitbtnP");
    RELEASEAPP();
    QApplication::processEvents();
    for (Form* f : Form::liveWindows()) EXPECT_TRUE(f->isReleased()) << f->objectName().toStdString();
    EXPECT_TRUE(fs::is_empty(scratchFolder()));
}

void cancelDialog(ProgramFolders&, Script& s)
{
    s.then("frmExerc", [](Form* d) { click(d, "ButCans"); });
}
void noSteps(ProgramFolders&, Script&) {}
void screenshot(ProgramFolders& f, Script& s) { f.screenshotSteps(s); }
void saveReport(ProgramFolders& f, Script& s) { f.saveReportSteps(s); }
// Told whatever was planted.
std::function<std::optional<QString>(Planted)> always(const char* utf8)
{
    return [text = q(utf8)](Planted) { return std::optional<QString>(text); };
}
// Told only when a folder (which the program cannot remove as a file) stands there.
std::function<std::optional<QString>(Planted)> onlyAFolder(const char* utf8)
{
    return [text = q(utf8)](Planted p) { return p == Planted::Folder ? std::optional<QString>(text) : std::nullopt; };
}

const Place kPlaces[] = {
    {"TheTestBank", [](const ProgramFolders& f) { return f.startFolder() / "Korvane.mtd"; }, noSteps, "TitbtnT",
     always("Файл теста Korvane.mtd повреждён")},
    {"TheTestsDescriptionPage", [](const ProgramFolders& f) { return f.scratchFolder() / "sh.html"; }, noSteps,
     "TitbtnT", always("Не удаётся записать страницу описания")},
    {"TheCatalogue", [](const ProgramFolders& f) { return f.startFolder() / "EXERCISE" / "pcg.set"; }, cancelDialog,
     "TitbtnR", always("Каталог комплектов pcg.set\r\nповрежден")},
    {"ThePackage", [](const ProgramFolders& f) { return f.startFolder() / "EXERCISE" / "HEADON.pcg"; }, cancelDialog,
     "TitbtnR", always("Отсутствует файл комплекта")},
    {"APackageMember", [](const ProgramFolders& f) { return f.scratchFolder() / "HEADON.erc"; }, cancelDialog,
     "TitbtnR", onlyAFolder("Комплект поврежден:\r\nупражнения не читаются")},
    {"TheScreenshotsCapture", [](const ProgramFolders& f) { return f.startFolder() / "SCR" / "rdr.bmp"; }, screenshot,
     "TitbtnR", always("Screen not saved\r\nCADET_000000.png")},
    {"TheScreenshot", [](const ProgramFolders& f) { return f.startFolder() / "SCR" / "CADET_000000.png"; },
     screenshot, "TitbtnR", always("Screen not saved\r\nCADET_000000.png")},
    {"TheReport", [](const ProgramFolders& f) { return f.startFolder() / "REP" / "CADET 01.html"; }, saveReport,
     "TitbtnA", always("Отчет не сохранен:\r\nфайл отчета не записан: на его месте не файл")},
    {"TheReportsCapture", [](const ProgramFolders& f) { return f.startFolder() / "REP" / "rdr.bmp"; }, saveReport,
     "TitbtnA", onlyAFolder("Отчет не сохранен:\r\nсхема маневрирования не записана: на его месте не файл")},
    {"TheReportsPicture", [](const ProgramFolders& f) { return f.startFolder() / "REP" / "rdr.png"; }, saveReport,
     "TitbtnA", onlyAFolder("Отчет не сохранен:\r\nрисунок схемы не записан: на его месте не файл")},
};

INSTANTIATE_TEST_SUITE_P(Places, HostileFile, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& i) { return std::string(i.param.name); });

// A report save that meets a file-size limit (a quota, a full disk): nothing is saved, the earlier report stays
// whole, and the box says why.
class ReportSaveLimit : public ProgramFolders {};

TEST_F(ReportSaveLimit, KeepsTheEarlierReportAndSaysWhy)
{
    fs::create_directories(start / "REP");
    writeAll(start / "REP" / "CADET 01.html", kOldReport);
    Script script;
    script.then("WinAna", [](Form* a) {
        a->get<ComboList>("cboMan")->setValue(1);
        click(a, "cmdStart");
        click(a, "cmdSave");
    });
    script.then("WinSave", [](Form* w) {
        {
            const testing_files::FileSizeLimit limit(64 * 1024);  // the diagram's capture is larger
            click(w, "ButSave");
        }
        EXPECT_NE(Form::find("WinSave"), nullptr) << "the diagram stays for another try";
        if (Form* still = Form::find("WinSave")) click(still, "ButCanc");
        if (Form* a = Form::find("WinAna")) QTimer::singleShot(0, a, [a] { a->release(); });
    });
    pressOnStartWindow(script, "TitbtnA");
    ASSERT_EQ(robot.seen.size(), 1) << robot.seen.join(" | ").toStdString();
    EXPECT_EQ(robot.seen[0], q("Отчет не сохранен:\r\nсхема маневрирования не записана: файл больше допустимого "
                               "размера\r\nПрежний отчет не изменен."));
    EXPECT_EQ(readAll(start / "REP" / "CADET 01.html"), kOldReport);
    EXPECT_EQ(testing_files::namesIn(start / "REP"), std::vector<std::string>{"CADET 01.html"});
}


// A log a run holds is refused when chosen; chosen again from the same entry (the list sees no change), it is
// read again: refused while still held, opened once the run has let it go.
class LogInUse : public ProgramFolders {};

// The entry chosen as the trainee chooses it: the list opened with a click, the entry clicked.
void chooseEntryByMouse(ComboList* list, int row)
{
    QApplication::processEvents();  // what the event loop does between two clicks of the trainee
    list->showPopup();
    QAbstractItemView* view = list->view();
    waitUntil([view] { return view->isVisible(); });
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    waitUntil([view] { return !view->isVisible(); });
}

TEST_F(LogInUse, CanBeChosenAgainFromTheSameEntry)
{
    const std::string log = (start / "MVR" / "CADET_01.mvr").string();
    ASSERT_TRUE(useTable(log, "RUN", true));  // as a running radar holds its log
    std::size_t shownAfterRelease = 0;
    Script script;
    script.then("WinAna", [&](Form* a) {
        auto* list = a->get<ComboList>("cboMan");
        ASSERT_EQ(list->count(), 1);
        chooseEntryByMouse(list, 0);
        chooseEntryByMouse(list, 0);
        closeTable("RUN");
        chooseEntryByMouse(list, 0);
        shownAfterRelease = analysisMode() ? analysisMode()->s.AMANEVR.size() : 0;
        a->release();
    });
    pressOnStartWindow(script, "TitbtnA");
    ASSERT_EQ(robot.seen.size(), 2) << robot.seen.join(" | ").toStdString();
    for (const QString& m : robot.seen) EXPECT_TRUE(m.startsWith(q("Журнал маневрирования еще записывается"))) << m.toStdString();
    EXPECT_EQ(shownAfterRelease, 12u);
}

} // namespace
} // namespace tsr

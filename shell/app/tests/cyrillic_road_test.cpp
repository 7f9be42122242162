// A Russian user's road through the program's own windows, with Cyrillic letters and blanks everywhere a name
// can carry them: the start folder, the temp folder, a package file chosen in the installer and the trainee's
// name; radar run -> log -> analysis -> report -> viewer. Links planted where the program writes are replaced,
// never written through; a log a running radar still writes is not deleted; long names still make logs and
// screenshots. Run on a real X server for the browser and the keys.
#include "shell/base/tests/exercise_test_script.h"

#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"
#include "platform/ui/browser.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/desktop_services.h"
#include "radar/ui/radar_window.h"
#include "shell/app/mode_registry.h"
#include "shell/base/settings.h"
#include "shell/app/startup.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;
using namespace testing_fixture;
using testing_files::readAll;
using testing_files::writeAll;

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string s;
    for (const std::string& n : names) s += "[" + n + "] ";
    return s;
}

// A picture of the window as the screen shows it, when asked for (TSR_SHOT_DIR). Pages are drawn by the web
// engine's own surface: the screen's pixels show them, a widget grab does not.
void screenShot(QWidget* w, const char* name)
{
    const char* dir = std::getenv("TSR_SHOT_DIR");
    if (!dir) return;
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 700) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QGuiApplication::primaryScreen()->grabWindow(w->winId()).save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Typed as a keyboard types it, one key event a letter (QTest::keyClicks knows only ASCII).
void typeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class CyrillicRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(start);
        fs::create_directories(temp);
        fs::create_directories(downloads);
        fs::copy_file(fs::path(TSR_DEMO_EXERCISE) / "CROSSING.pcg", downloads / "урок 1.pcg");
        writeAll(victim, "precious");
        setenv("TMPDIR", temp.c_str(), 1);
        unsetenv("TESSARON_PACKAGE_KEY");
        QDir::setCurrent(QString::fromStdString(start.string()));
        ASSERT_TRUE(startUp(std::nullopt, true));
        registerModes();
        setEndOfExercisePause(0);
        setOpenFileDialogHook([this](const FileDialogRequest& r) -> std::optional<QString> {
            chooserFolder = r.startFolder;
            return QString::fromStdString((downloads / "урок 1.pcg").string());
        });
    }
    void TearDown() override
    {
        setOpenFileDialogHook(nullptr);
        for (Form* f : Form::liveWindows())
            if (f->objectName() != "WinSpl") f->release();
        QApplication::processEvents();
        closeAll();
        fs::remove_all(root);
    }

    // The installer, opened from the exercise dialog: the folder button, then "Ok".
    void installInDialog()
    {
        script.then("frmExerc", [](Form* d) { click(d, "ButPkg"); });
        script.then("Winpcg", [](Form* w) {
            auto* box = w->get<TextBox>("txtFP");
            ASSERT_FALSE(box->actions().isEmpty());
            box->actions().front()->trigger();
            click(w, "ButOk");
        });
    }
    // The first exercise for the trainee, typed into the dialog, then "Start".
    void chooseExercise(const QString& trainee)
    {
        script.then("frmExerc", [trainee](Form* d) {
            ASSERT_GE(d->get<ListBox>("ListExerc")->count(), 1);
            d->get<ListBox>("ListExerc")->setValue(1);
            typeText(d->control("txtFIO"), trainee);
            click(d, "ButGo");
        });
    }
    // Pulse, a run long enough to keep its log, Alt+S pressed on the window, Stand-By, Power Off.
    void runRadar()
    {
        script.then("WinRadar", [this](Form* r) {
            click(r, "cmdStOn");
            for (int s = 0; s < 130; ++s) TIMERRADAR();
            r->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(r));
            QTest::keyClick(r, Qt::Key_S, Qt::AltModifier);
            screenshotMessage = r->get<Label>("lblMess")->text();
            click(r, "cmdStOff");
            click(r, "cmdPWOff");
        });
    }
    void pressOnStartWindow(const char* button)
    {
        script.start();
        QTest::mouseClick(Form::find("WinSpl")->control(button), Qt::LeftButton);
        EXPECT_EQ(script.done(), script.size());
    }

    // The temp folder as the test started: the tests point TMPDIR inside their own folder.
    static const fs::path& systemTemp()
    {
        static const fs::path t = fs::temp_directory_path();
        return t;
    }
    const fs::path root = systemTemp() / ("tsr-cyrillic-" + std::to_string(getpid()));
    const fs::path start = root / "Учебный класс 1";
    const fs::path temp = root / "временная папка";
    const fs::path downloads = root / "Мои загрузки";
    const fs::path victim = root / "чужой файл.txt";
    MessageRobot robot;
    Script script;
    QString chooserFolder;
    QString screenshotMessage;
};

TEST_F(CyrillicRoad, PackageRunLogAnalysisReportAndViewer)
{
    EXPECT_EQ(settings().PATHAPP, utf8ToCp1251(start.string()));
    EXPECT_EQ(namesIn(start), (std::vector<std::string>{"EXERCISE", "MVR", "REP", "SCR"}));
    const fs::path scratch = temp / "rdr";
    EXPECT_EQ(settings().PATHTMP, utf8ToCp1251(scratch.string() + "/"));
    // Links planted in the scratch folder where the package's members go.
    fs::create_symlink(victim, scratch / "CROSSING.erc");
    fs::create_symlink(victim, scratch / "CROSSING.cel");
    // And where the screenshot's picture is captured first.
    fs::create_symlink(victim, start / "SCR" / "rdr.bmp");

    installInDialog();
    chooseExercise(QStringLiteral("Петров П.П."));
    runRadar();
    pressOnStartWindow("TitbtnR");
    EXPECT_EQ(chooserFolder, QString::fromStdString(start.string() + "/"));
    // The empty catalogue's first entry has no package; then the chosen one is installed.
    EXPECT_EQ(robot.seen, (QStringList{QStringLiteral("Отсутствует файл комплекта"),
                                       QStringLiteral("Комплект упражнений установлен.\r\nПриятной работы!")}));
    EXPECT_EQ(namesIn(start / "EXERCISE"), (std::vector<std::string>{"CROSSING.pcg", "pcg.set"}));
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(scratch / "CROSSING.erc"));

    // The log and the screenshot under readable UTF-8 names.
    EXPECT_EQ(namesIn(start / "MVR"), std::vector<std::string>{"ПЕТРОВ_П_П__01.mvr"}) << joined(namesIn(start / "MVR"));
    const std::vector<std::string> shots = namesIn(start / "SCR");
    ASSERT_EQ(shots.size(), 1u) << joined(shots);
    EXPECT_TRUE(shots[0].starts_with("ПЕТРОВ П.П._00")) << shots[0];
    EXPECT_TRUE(shots[0].ends_with(".png"));
    EXPECT_EQ(screenshotMessage, QStringLiteral("Screen in file\r\n") + QString::fromStdString(shots[0]));

    // Links in the report's place and where the diagram's pictures go.
    const fs::path report = start / "REP" / "ПЕТРОВ П П  01.html";
    for (const fs::path& p : {report, start / "REP" / "rdr.bmp", start / "REP" / "rdr.png"}) fs::create_symlink(victim, p);

    QString listed, viewerLabel, body;
    script.then("WinAna", [&](Form* a) {
        auto* list = a->get<ComboList>("cboMan");
        ASSERT_EQ(list->count(), 1);
        listed = list->itemText(0);
        list->setValue(1);
        click(a, "cmdStart");
        click(a, "cmdSave");
    });
    script.then("WinSave", [](Form* w) {
        if (const char* dir = std::getenv("TSR_SHOT_DIR")) w->grab().save(QString::fromLocal8Bit(dir) + "/WinSave-cyrillic.png");
        click(w, "ButSave");
    });
    script.then("WinBrw", [&](Form* w) {
        viewerLabel = w->get<QLabel>("lbl1")->text();
        auto* b = w->get<Browser>("Browser");
        bool answered = false;
        b->bodyInnerHtml([&](const QString& html) {
            body = html;
            answered = true;
        });
        QElapsedTimer t;
        t.start();
        while (!answered && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        screenShot(w, "WinBrw-cyrillic");
        click(w, "ButCanc");
        if (Form* a = Form::find("WinAna")) a->release();
    });
    pressOnStartWindow("TitbtnA");
    EXPECT_TRUE(listed.startsWith(QStringLiteral(" ПЕТРОВ П П  01 "))) << listed.toStdString();
    ASSERT_TRUE(fs::is_regular_file(report)) << joined(namesIn(start / "REP"));
    EXPECT_FALSE(fs::is_symlink(report));
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_NE(readAll(report).find(utf8ToCp1251("Судоводитель <U>ПЕТРОВ П П  01</U>")), std::string::npos);
    EXPECT_EQ(viewerLabel, QStringLiteral("Файл отчета -  ") + QString::fromStdString(report.string()));
    EXPECT_TRUE(body.contains(QStringLiteral("ПЕТРОВ П П  01"))) << body.left(300).toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("data:image/png;base64,"))) << body.left(300).toStdString();
    EXPECT_EQ(namesIn(start / "REP"), std::vector<std::string>{"ПЕТРОВ П П  01.html"});

    // Shut-down leaves the scratch folder, and nothing in it.
    writeAll(scratch / ".hidden", "x");
    RELEASEAPP();
    EXPECT_TRUE(fs::is_directory(scratch));
    EXPECT_TRUE(namesIn(scratch).empty()) << joined(namesIn(scratch));
    EXPECT_EQ(readAll(victim), "precious");
}

TEST_F(CyrillicRoad, ALogARadarIsWritingIsNotDeleted)
{
    fs::copy_file(downloads / "урок 1.pcg", start / "EXERCISE" / "CROSSING.pcg");
    installInDialog();  // records the package in the catalogue; the same file is not copied over itself
    chooseExercise(QStringLiteral("Петров П.П."));
    QStringList afterRefusal;
    bool stillOnDisk = false;
    script.then("WinRadar", [&](Form* r) {
        click(r, "cmdStOn");
        for (int s = 0; s < 40; ++s) TIMERRADAR();
        QTest::mouseClick(Form::find("WinSpl")->control("TitbtnA"), Qt::LeftButton);
    });
    script.then("WinAna", [&](Form* a) {
        robot.answer("But1");  // the reading refusal's "Ok"
        robot.answer("But1");  // "Удалить"
        robot.answer("But1");  // the deletion refusal's "Ok"
        auto* list = a->get<ComboList>("cboMan");
        ASSERT_EQ(list->count(), 1);
        list->setValue(1);  // opening it is refused while the run writes it, with a message
        click(a, "cmdDel");
        QElapsedTimer t;
        t.start();
        while (robot.seen.size() < 5 && t.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int i = 0; i < list->count(); ++i) afterRefusal << list->itemText(i);
        stillOnDisk = fs::exists(start / "MVR" / "ПЕТРОВ_П_П__01.mvr");
        a->release();
        Form* r = Form::find("WinRadar");
        ASSERT_NE(r, nullptr);
        for (int s = 0; s < 100; ++s) TIMERRADAR();
        click(r, "cmdStOff");
        click(r, "cmdPWOff");
    });
    pressOnStartWindow("TitbtnR");
    ASSERT_GE(robot.seen.size(), 5) << robot.seen.join(" | ").toStdString() << " done " << script.done();
    EXPECT_TRUE(robot.seen[2].startsWith(QStringLiteral("Журнал маневрирования еще записывается"))) << robot.seen[2].toStdString();
    EXPECT_TRUE(robot.seen[3].startsWith(QStringLiteral("Удалить данные маневрирования"))) << robot.seen[3].toStdString();
    EXPECT_EQ(robot.seen[4], QStringLiteral("Данные маневрирования сейчас используются\r\nи не могут быть удалены:\r\n"
                                            "ПЕТРОВ П П  01"));
    EXPECT_EQ(afterRefusal.size(), 1);
    EXPECT_TRUE(stillOnDisk);
    // The whole run is in the log: every record of its 140 seconds, then the trailer.
    ASSERT_TRUE(useTable(utf8ToCp1251((start / "MVR" / "ПЕТРОВ_П_П__01.mvr").string()), "KEPT", false));
    EXPECT_GE(table("KEPT")->recCount(), 11u);
    closeTable("KEPT");
}

// The test bank in the Cyrillic start folder, its pages in the Cyrillic temp folder's scratch folder.
TEST_F(CyrillicRoad, TheKnowledgeTestFindsItsBankAndShowsItsPage)
{
    fs::copy_file(fs::path(TSR_DEMO_EXERCISE).parent_path().parent_path() / "Korvane.mtd", start / "Korvane.mtd");
    const fs::path scratch = temp / "rdr";
    bool loaded = false;
    QString body;
    std::vector<std::string> scratchWhileOpen;
    script.then("WinTest", [&](Form* w) {
        QElapsedTimer t;
        t.start();
        while (!table("TEST") && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        loaded = table("TEST") != nullptr;
        scratchWhileOpen = namesIn(scratch);
        bool answered = false;
        while (w->get<Browser>("Browser")->readyState() < Browser::Complete && t.elapsed() < 8000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        w->get<Browser>("Browser")->bodyInnerHtml([&](const QString& html) {
            body = html;
            answered = true;
        });
        while (!answered && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        screenShot(w, "WinTest-cyrillic");
        click(w, "Cans");
    });
    script.then("WinRez", [](Form* r) { click(r, "ButOk"); });
    pressOnStartWindow("TitbtnT");
    EXPECT_TRUE(robot.seen.isEmpty()) << robot.seen.join(" | ").toStdString();
    EXPECT_TRUE(loaded);
    EXPECT_NE(std::find(scratchWhileOpen.begin(), scratchWhileOpen.end(), "sh.html"), scratchWhileOpen.end())
        << joined(scratchWhileOpen);
    EXPECT_FALSE(body.trimmed().isEmpty());
    EXPECT_TRUE(namesIn(scratch).empty()) << joined(namesIn(scratch));
}

// The longest names the dialog takes, Latin and Cyrillic (two bytes a letter on disk).
struct LongName {
    const char* what;
    QChar letter;
    std::string onDiskLetter;
    friend std::ostream& operator<<(std::ostream& os, const LongName& n) { return os << n.what; }
};

class LongNames : public CyrillicRoad, public ::testing::WithParamInterface<LongName> {};

TEST_P(LongNames, StillMakeTheLogAndTheScreenshot)
{
    const LongName& n = GetParam();
    fs::copy_file(downloads / "урок 1.pcg", start / "EXERCISE" / "CROSSING.pcg");
    installInDialog();
    chooseExercise(QString(255, n.letter));
    runRadar();
    pressOnStartWindow("TitbtnR");

    // As many whole letters as leave room for the number and the extension within 255 bytes.
    std::string stem;
    while ((stem + n.onDiskLetter).size() + std::string("_01.mvr").size() <= 255) stem += n.onDiskLetter;
    EXPECT_EQ(namesIn(start / "MVR"), std::vector<std::string>{stem + "_01.mvr"});
    const std::vector<std::string> shots = namesIn(start / "SCR");
    ASSERT_EQ(shots.size(), 1u) << joined(shots);
    EXPECT_LE(shots[0].size(), 255u);
    EXPECT_GE(shots[0].size() + n.onDiskLetter.size(), 256u) << shots[0];
    EXPECT_TRUE(shots[0].ends_with(".png")) << shots[0];
    EXPECT_TRUE(shots[0].starts_with(n.onDiskLetter + n.onDiskLetter)) << shots[0];
    // Whole letters only: the name reads back as UTF-8 of Windows-1251 letters.
    EXPECT_EQ(cp1251ToUtf8(fromSystemName(shots[0])), shots[0]);
    EXPECT_TRUE(screenshotMessage.endsWith(QStringLiteral(".png"))) << screenshotMessage.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, LongNames,
                         ::testing::Values(LongName{"Latin", QChar(u'W'), "W"}, LongName{"Cyrillic", QChar(u'Ж'), "Ж"}),
                         [](const ::testing::TestParamInfo<LongName>& i) { return std::string(i.param.what); });

} // namespace
} // namespace tsr

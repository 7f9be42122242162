// How the program ends, seen from outside: the program (its MAIN, windows and signal handling) runs in a process
// of its own, driven by a script as the trainee would drive it, and this test ends it as the desktop or bad luck
// would. SIGTERM during a radar run with the test window open ends the run as Stand-By does and the program
// with status 0, leaving no scratch file and no lock; SIGKILL at any write of a report save leaves the earlier
// report whole and no temporary after the next start; under a file-size limit (the signal left at its default)
// Pulse and Alt+S fail as on a full disk, are told, and the log holds every whole record.
#include "shell/base/tests/exercise_test_script.h"
#include "shell/app/tests/program_folders.h"

#include "platform/file_system.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"
#include "platform/testing/wait_until.h"
#include "platform/ui/qt_text.h"
#include "radar/ui/radar_window.h"
#include "shell/app/mode_registry.h"
#include "shell/base/settings.h"
#include "shell/app/single_instance.h"
#include "shell/app/startup.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;
using namespace testing_fixture;
using testing_files::namesIn;
using testing_files::readAll;
using testing_files::writeAll;
using testing_wait::waitUntil;

constexpr const char* kOldReport = "<html>the earlier report of this trainee</html>";

// ---- The program's side -----------------------------------------------------------------------------------

// Told to the test on standard output, a line each.
void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().replace('\r', "").replace('\n', " / ").constData());
    std::fflush(stdout);
}

// The exercise dialog: its first exercise for trainee CADET.
void chooseExercise(Script& s)
{
    s.then("frmExerc", [](Form* d) {
        d->get<ListBox>("ListExerc")->setValue(1);
        d->get<TextBox>("txtFIO")->setText("CADET");
        click(d, "ButGo");
    });
}

void press(const char* button)
{
    if (Form* spl = Form::find("WinSpl")) QTest::mouseClick(spl->control(button), Qt::LeftButton);
}

// A radar run long enough to keep its log, with the knowledge test open beside it; then the program waits.
void radarRunBesideTheTest(Script& s)
{
    s.then("WinSpl", [](Form*) { QTimer::singleShot(0, [] { press("TitbtnT"); }); });
    s.then("WinTest", [](Form*) {
        waitUntil([] { return table("TEST") != nullptr; });
        QTimer::singleShot(0, [] { press("TitbtnR"); });
    });
    chooseExercise(s);
    s.then("WinRadar", [](Form* r) {
        click(r, "cmdStOn");
        for (int i = 0; i < 130; ++i) TIMERRADAR();
        say("running " + qs(radarState().FILEMANEVR));
    });
}

// Pulse and records until one cannot be written, Alt+S, Stand-By, Power Off, shut-down.
void radarRunAtASizeLimit(Script& s)
{
    s.then("WinSpl", [](Form*) { QTimer::singleShot(0, [] { press("TitbtnR"); }); });
    chooseExercise(s);
    s.then("WinRadar", [](Form* r) {
        click(r, "cmdStOn");
        for (int i = 0; i < 150; ++i) TIMERRADAR();
        QTest::qWait(100);  // the record's failure is told once the tick is over
        r->activateWindow();
        QTest::qWaitForWindowActive(r);
        QTest::keyClick(r, Qt::Key_S, Qt::AltModifier);
        say("label " + r->get<Label>("lblMess")->text());
        click(r, "cmdStOff");
        click(r, "cmdPWOff");
        QTimer::singleShot(0, [] { press("TitbtnC"); });
    });
}

// The report of the log CADET_01 saved; the program is stopped at write step `killAt` of the save (0: counts
// the steps and ends normally).
void reportSave(Script& s, int killAt)
{
    s.then("WinSpl", [](Form*) { QTimer::singleShot(0, [] { press("TitbtnA"); }); });
    s.then("WinAna", [](Form* a) {
        a->get<ComboList>("cboMan")->setValue(1);
        click(a, "cmdStart");
        click(a, "cmdSave");
    });
    s.then("WinSave", [killAt](Form* w) {
        static int steps = 0;
        setFileWriteHook([killAt](const std::string& path, FileWriteStep) {
            ++steps;
            say(QString("step %1 %2").arg(steps).arg(QString::fromStdString(path)));
            if (steps == killAt) ::raise(SIGKILL);
        });
        click(w, "ButSave");
        setFileWriteHook(nullptr);
        say(QString("steps %1").arg(steps));
    });
    s.then("WinBrw", [](Form* v) {
        click(v, "ButCanc");
        QTimer::singleShot(0, [] {
            if (Form* a = Form::find("WinAna")) a->release();
            press("TitbtnC");
        });
    });
}

void startAndShutDown(Script& s)
{
    s.then("WinSpl", [](Form*) { QTimer::singleShot(0, [] { press("TitbtnC"); }); });
}

// The program, in the process the tests below start (TSR_PROGRAM_ROLE says which road it takes); disabled as a
// test of its own.
TEST(TheProgram, DISABLED_RunsAsATestStartsIt)
{
    const QString role = qEnvironmentVariable("TSR_PROGRAM_ROLE");
    if (role.isEmpty()) GTEST_SKIP() << "the program's side of the tests below";
    QDir::setCurrent(qEnvironmentVariable("TSR_PROGRAM_START"));
    const bool token = takeSingleInstanceToken(QCoreApplication::applicationFilePath());
    registerModes();
    setEndOfExercisePause(0);
    MessageRobot robot;
    QTimer told;
    qsizetype said = 0;
    QObject::connect(&told, &QTimer::timeout, [&] {
        while (said < robot.seen.size()) say("told " + robot.seen[said++]);
    });
    told.start(2);
    Script script;
    if (role == "sigterm") radarRunBesideTheTest(script);
    else if (role == "size-limit") radarRunAtASizeLimit(script);
    else if (role.startsWith("report")) reportSave(script, role.mid(7).toInt());
    else startAndShutDown(script);
    script.start(60000);
    const int code = MAIN(std::nullopt, token);
    while (said < robot.seen.size()) say("told " + robot.seen[said++]);
    say(QString("ended %1").arg(code));
    std::fflush(stdout);
    std::_Exit(code);
}

// ---- The test's side --------------------------------------------------------------------------------------

class ProgramEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(root);
        makeStartFolder(start);
        for (const fs::path& f : {start / "REP", temp, locks}) fs::create_directories(f);
        fs::permissions(locks, fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        fs::remove_all(root);
    }

    // Starts the program on a road; limit: a file-size limit, with SIGXFSZ at its default as a shell leaves it.
    void launch(const QString& role, rlim_t limit = RLIM_INFINITY)
    {
        output.clear();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TSR_PROGRAM_ROLE", role);
        env.insert("TSR_PROGRAM_START", QString::fromStdString(start.string()));
        env.insert("TMPDIR", QString::fromStdString(temp.string()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(locks.string()));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.setChildProcessModifier([limit] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit l{};
            getrlimit(RLIMIT_FSIZE, &l);
            l.rlim_cur = limit;
            setrlimit(RLIMIT_FSIZE, &l);
        });
        program.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_filter=TheProgram.DISABLED_RunsAsATestStartsIt", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(program.waitForStarted());
    }
    QString read()
    {
        output += QString::fromUtf8(program.readAllStandardOutput());
        return output;
    }
    bool waitFor(const QString& line, int ms = 60000)
    {
        return waitUntil([&] {
            program.waitForReadyRead(10);
            return read().contains(line) || program.state() == QProcess::NotRunning;
        }, ms) && read().contains(line);
    }
    bool ended(int ms = 60000)
    {
        const bool done = waitUntil([&] {
            program.waitForFinished(10);
            return program.state() == QProcess::NotRunning;
        }, ms);
        read();
        return done;
    }
    bool noLockLeft() const { return namesIn(locks).empty(); }

    const fs::path root = testing_files::startTempFolder() / ("tsr-end-" + std::to_string(getpid()));
    const fs::path start = root / "start";
    const fs::path temp = root / "tmp";
    const fs::path locks = root / "run";
    QProcess program;
    QString output;
};

TEST_F(ProgramEnd, SigtermDuringARadarRunWithTheTestOpenEndsTheRunAsStandByAndTheProgramCleanly)
{
    launch("sigterm");
    ASSERT_TRUE(waitFor("running ")) << read().toStdString() << program.readAllStandardError().toStdString();
    EXPECT_FALSE(namesIn(temp / "rdr").empty()) << "the test's pages are in the scratch folder";
    EXPECT_FALSE(noLockLeft());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(ended()) << read().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << read().toStdString();
    EXPECT_TRUE(read().contains("ended 0")) << read().toStdString();
    // The log as Stand-By leaves it: every record of the run, the end byte, then "#" and the exercise title.
    const std::string log = readAll(start / "MVR" / "CADET_01.mvr");
    ASSERT_GT(log.size(), 1475u);
    const std::size_t hash = log.rfind('#');
    ASSERT_NE(hash, std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(log[hash - 1]), 0x1A);
    EXPECT_GT(log.size() - hash, 1u);
    ASSERT_TRUE(useTable((start / "MVR" / "CADET_01.mvr").string(), "KEPT", false));
    EXPECT_GE(table("KEPT")->recCount(), 11u);
    closeAll();
    EXPECT_TRUE(namesIn(temp / "rdr").empty());
    EXPECT_TRUE(noLockLeft()) << namesIn(locks).front();
}

TEST_F(ProgramEnd, SigkillAtAnyWriteOfAReportSaveLeavesTheEarlierReportWhole)
{
    ASSERT_TRUE(writeKeptLog(start));
    const fs::path report = start / "REP" / "CADET 01.html";
    writeAll(report, kOldReport);
    launch("report 0");
    ASSERT_TRUE(ended()) << read().toStdString();
    ASSERT_EQ(program.exitCode(), 0) << read().toStdString();
    const QRegularExpressionMatch m = QRegularExpression("steps (\\d+)").match(read());
    ASSERT_TRUE(m.hasMatch()) << read().toStdString();
    const int steps = m.captured(1).toInt();
    ASSERT_GE(steps, 8) << read().toStdString();
    const std::string saved = readAll(report);
    ASSERT_NE(saved, kOldReport);
    for (int killAt = 1; killAt <= steps; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        writeAll(report, kOldReport);
        launch(QString("report %1").arg(killAt));
        ASSERT_TRUE(ended()) << read().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << read().toStdString();
        const std::string now = readAll(report);
        EXPECT_TRUE(now == kOldReport || now == saved) << "a report neither old nor new: " << now.size() << " bytes";
        // The next start clears what the cut save left: no temporary, no picture of the report's way.
        launch("start");
        ASSERT_TRUE(ended()) << read().toStdString();
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(namesIn(start / "REP"), std::vector<std::string>{"CADET 01.html"});
        EXPECT_TRUE(noLockLeft());
    }
}

TEST_F(ProgramEnd, UnderAFileSizeLimitPulseAndAltSAreToldAndTheLogKeepsItsWholeRecords)
{
    // Room for the log's header and ten records: the eleventh, at second 120, does not fit.
    const rlim_t limit = 1474 + 10 * 201 + 1;
    launch("size-limit", limit);
    ASSERT_TRUE(ended()) << read().toStdString() << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << read().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << read().toStdString();
    const QString out = read();
    EXPECT_TRUE(out.contains(QString::fromUtf8("told Журнал маневрирования не записывается"))) << out.toStdString();
    EXPECT_TRUE(out.contains("label Screen not saved")) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("told Журнал маневрирования записан не полностью"))) << out.toStdString();
    ASSERT_TRUE(useTable((start / "MVR" / "CADET_01.mvr").string(), "LIMITED", false));
    Table* t = table("LIMITED");
    EXPECT_EQ(t->recCount(), 10u);
    for (std::uint32_t n = 1; n <= t->recCount(); ++n) {
        t->go(n);
        char want[9];
        std::snprintf(want, sizeof want, "00:%02u:%02u", (n - 1) * 12 / 60, (n - 1) * 12 % 60);
        EXPECT_EQ(std::get<std::string>(t->get(std::string_view("TIME_"))), want);
    }
    closeAll();
    EXPECT_TRUE(namesIn(start / "SCR").empty());
}

// "rdr" and "rdr-<uid>" taken by others: the program's own fresh scratch folder goes at shut-down.
TEST_F(ProgramEnd, AFreshScratchFolderIsRemovedAtShutDownAndTheLockAtEveryNormalEnd)
{
    fs::create_directories(temp / "rdr");
    fs::permissions(temp / "rdr", fs::perms::all, fs::perm_options::replace);
    fs::create_directory_symlink(root, temp / fallbackScratchName());
    for (int run = 0; run < 3; ++run) {
        launch("start");
        ASSERT_TRUE(ended()) << read().toStdString();
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(namesIn(temp), (std::vector<std::string>{"rdr", fallbackScratchName()}));
        EXPECT_TRUE(noLockLeft());
    }
}

} // namespace
} // namespace tsr

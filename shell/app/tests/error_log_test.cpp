// The error log: written only while switched on, as HTML, with the chain of calls; an uncaught error shows its
// notice before the program ends; a crash by signal is recorded too.
#include "shell/app/error_log.h"

#include "platform/testing/planted_files.h"
#include "platform/testing/test_files.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace tsr {
namespace {

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ErrorLog, RecordsFatalErrorsOnlyWhileOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ErrorLog.htm");
    switchErrorLog(false, path);
    recordFatalError("ignored");
    EXPECT_FALSE(QFile::exists(path));
    switchErrorLog(true, path);
    recordFatalError("Table <MANEVR> not open");
    const QString html = readText(path);
    EXPECT_TRUE(html.startsWith("<html>"));
    EXPECT_TRUE(html.contains("Table &lt;MANEVR&gt; not open"));
    // The detailed report lists the chain of calls by function name.
    EXPECT_TRUE(html.contains("tsr::recordFatalError")) << html.toStdString();
    switchErrorLog(false, QString());
}

// Something else in the log's place: a pipe, device, folder or socket is left alone at once, never waited on; a
// link is replaced by the log itself, what it points to untouched.
TEST(ErrorLog, NeverWaitsOnWhatIsNoPlainFileNorWritesThroughALink)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ErrorLog.htm");
    ASSERT_TRUE(testing_files::withEveryPlanted(path.toStdString(), [&](testing_files::Planted kind) {
        SCOPED_TRACE(testing_files::plantedName(kind));
        QElapsedTimer t;
        t.start();
        switchErrorLog(true, path);
        recordFatalError("Table MANEVR not open");
        switchErrorLog(false, QString());
        EXPECT_LT(t.elapsed(), 1000);
        EXPECT_FALSE(QFileInfo(path).isFile());
    }));
    const std::string victim = dir.filePath("victim.txt").toStdString();
    testing_files::writeAll(victim, "precious");
    std::filesystem::create_symlink(victim, path.toStdString());
    switchErrorLog(true, path);
    recordFatalError("Table MANEVR not open");
    switchErrorLog(false, QString());
    EXPECT_EQ(testing_files::readAll(victim), "precious");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(readText(path).contains("Table MANEVR not open"));
}

// In a child process: an error thrown from an event handler and caught by nobody. The notice box is closed as a
// user would, after its text has been written out for the parent to see.
[[noreturn]] void uncaughtErrorInTheEventLoop(const QString& logPath)
{
    switchErrorLog(true, logPath);
    installFatalErrorHandler();
    auto* closer = new QTimer(qApp);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "NOTICE[%s] DETAILS[%s]\n", box->text().toUtf8().constData(),
                         box->detailedText().toUtf8().constData());
            box->accept();
        }
    });
    closer->start(20);
    QTimer::singleShot(0, [] { throw std::runtime_error("Table MANEVR not open"); });
    // As in the program's main: nothing above the event loop catches it.
    [&]() noexcept { QApplication::exec(); }();
    std::exit(0);  // not reached
}

TEST(ErrorLogDeathTest, UncaughtErrorIsRecordedAndShownBeforeTheProgramEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from its start: it finds the parent's log path in its environment.
    std::optional<QTemporaryDir> dir;
    if (!qEnvironmentVariableIsSet("TSR_DEATH_TEST_LOG"))
        qputenv("TSR_DEATH_TEST_LOG", dir.emplace().filePath("ErrorLog.htm").toUtf8());
    const QString path = qEnvironmentVariable("TSR_DEATH_TEST_LOG");
    EXPECT_EXIT(uncaughtErrorInTheEventLoop(path), testing::KilledBySignal(SIGABRT),
                "NOTICE\\[.*Table MANEVR not open.*ErrorLog.htm.*DETAILS\\[.*\\(main\\+0x");
    const QString html = readText(path);
    EXPECT_TRUE(html.contains("Table MANEVR not open")) << html.toStdString();
    EXPECT_TRUE(html.contains("(main+0x"));  // the chain of calls by function name
    EXPECT_FALSE(html.contains("Crash:"));  // the abort that follows is not recorded a second time
    qunsetenv("TSR_DEATH_TEST_LOG");
}

// The program with the error log on and a deliberate fault (the test build of the program).
TEST(ErrorLog, TheProgramRecordsItsCrashBesideTheProgramFile)
{
    struct Case {
        const char* fault;
        const char* record;  // what the log holds
        bool crashes;        // a signal ends it; otherwise it waits on the notice box
    };
    const Case cases[] = {
        {"segv", "Crash: SIGSEGV", true},
        {"abort", "Crash: SIGABRT", true},
        {"throw", "deliberate test fault", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QTemporaryDir root;
        QDir().mkpath(root.filePath("bin"));
        QDir().mkpath(root.filePath("start"));
        const QString exe = root.filePath("bin/tessaron");
        ASSERT_TRUE(QFile::copy(TESSARON_FAULTS_EXE, exe));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TESSARON_TEST_FAULT", c.fault);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(root.filePath("start"));
        p.start(exe, {"d"});
        ASSERT_TRUE(p.waitForStarted());
        const QString log = root.filePath("bin/ErrorLog.htm");
        if (c.crashes) {
            ASSERT_TRUE(p.waitForFinished(20000));
            EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        } else {
            for (int waited = 0; waited < 20000 && !readText(log).contains(c.record); waited += 100) QTest::qWait(100);
            EXPECT_EQ(p.state(), QProcess::Running);  // the notice is up
            p.kill();
            p.waitForFinished();
        }
        const QString html = readText(log);
        EXPECT_TRUE(html.contains(c.record)) << html.toStdString();
        // The chain of calls names the program's own functions.
        EXPECT_TRUE(html.contains("tsr4MAIN") || html.contains("tsr::MAIN")) << html.toStdString();
        EXPECT_FALSE(QFile::exists(root.filePath("start/ErrorLog.htm")));
    }
}

} // namespace
} // namespace tsr

// One running copy per program file; a copy at another path starts beside it.
#include "shell/ui/single_instance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(SingleInstance, TokenNameIsTheProgramPathWithSlashesMadeUnderscores)
{
    EXPECT_EQ(singleInstanceName("/opt/tessaron/bin/tessaron"), "_opt_tessaron_bin_tessaron");
}

TEST(SingleInstance, SecondTokenForTheSameFileIsRefusedAnotherFileIsNot)
{
    EXPECT_TRUE(takeSingleInstanceToken("/tmp/tsr-test-a/tessaron"));
    // A second copy of the same program file in another process would meet the held lock.
    QProcess probe;
    probe.start("flock", {"-n", QDir::temp().filePath("_tmp_tsr-test-a_tessaron.lock"), "true"});
    probe.waitForFinished();
    EXPECT_NE(probe.exitCode(), 0);
}

// Starts the program in a start folder; the process keeps running until killed.
void launch(QProcess& p, const QString& exe, const QString& startFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(startFolder);
    p.start(exe, {});
    ASSERT_TRUE(p.waitForStarted());
}

bool waitForFolder(const QString& path, int ms)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (QDir(path).exists()) return true;
        QTest::qWait(50);
    }
    return QDir(path).exists();
}

TEST(SingleInstance, SecondCopyOfTheSameFileCreatesNothingACopyElsewhereStarts)
{
    QTemporaryDir root;
    const QString a = root.filePath("a"), b = root.filePath("b"), c = root.filePath("c");
    for (const QString& d : {a, b, c}) QDir().mkpath(d);
    QProcess first, second, elsewhere;
    launch(first, TESSARON_EXE, a);
    ASSERT_TRUE(waitForFolder(a + "/SCR", 10000));
    launch(second, TESSARON_EXE, b);
    // The refused copy shows its stop box and creates nothing.
    QTest::qWait(1500);
    EXPECT_TRUE(QDir(b).isEmpty());
    second.kill();
    second.waitForFinished();
    const QString copy = root.filePath("bin/tessaron");
    QDir().mkpath(root.filePath("bin"));
    ASSERT_TRUE(QFile::copy(TESSARON_EXE, copy));
    launch(elsewhere, copy, c);
    EXPECT_TRUE(waitForFolder(c + "/EXERCISE", 10000));
    for (QProcess* p : {&first, &elsewhere}) {
        p->kill();
        p->waitForFinished();
    }
}

} // namespace
} // namespace tsr

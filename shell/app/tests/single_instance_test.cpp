// One running copy per program file, whatever TMPDIR says; a copy at another path starts beside it.
#include "shell/app/single_instance.h"

#include "platform/testing/planted_files.h"
#include "platform/testing/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tsr {
namespace {

TEST(SingleInstance, TokenNameIsTheProgramPathWithSlashesMadeUnderscores)
{
    EXPECT_EQ(singleInstanceName("/opt/tessaron/bin/tessaron"), "_opt_tessaron_bin_tessaron");
}

QString makeFolder(const QString& path, mode_t mode)
{
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

TEST(SingleInstance, FolderIsThePrivateRuntimeFolderElseAPrivateOneKeyedOnTheUser)
{
    QTemporaryDir root;
    const QString own = QStringLiteral("/tessaron-%1").arg(::geteuid());
    struct Case {
        const char* what;
        QString runtime;                 // XDG_RUNTIME_DIR
        std::function<void(const QString& base)> prepare;
        bool wantRuntime, wantOwn;       // which folder is chosen (neither: empty)
    };
    const QString privateRuntime = makeFolder(root.filePath("run-private"), 0700);
    const QString openRuntime = makeFolder(root.filePath("run-open"), 0755);
    const std::vector<Case> cases = {
        {"private runtime folder", privateRuntime, nullptr, true, false},
        {"runtime folder others can enter", openRuntime, nullptr, false, true},
        {"runtime folder unset", QString(), nullptr, false, true},
        {"relative runtime folder", QStringLiteral("run-private"), nullptr, false, true},
        {"own folder left open by someone", QString(), [&](const QString& b) { makeFolder(b + own, 0777); }, false, false},
        {"own folder is a link to a private folder",
         QString(), [&](const QString& b) { QFile::link(privateRuntime, b + own); }, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString base = makeFolder(root.filePath(QStringLiteral("base%1").arg(n++)), 0755);
        if (c.prepare) c.prepare(base);
        const QString got = singleInstanceFolder(c.runtime, base);
        const QString want = c.wantRuntime ? privateRuntime : c.wantOwn ? base + own : QString();
        EXPECT_EQ(got, want);
        if (c.wantOwn) {
            EXPECT_EQ(QFileInfo(got).permissions() & 0x0077, 0);  // made closed to group and others
        }
    }
}

TEST(SingleInstance, SecondTokenForTheSameFileIsRefusedAnotherFileIsNot)
{
    QTemporaryDir root;
    const QString folder = makeFolder(root.filePath("locks"), 0700);
    EXPECT_TRUE(takeSingleInstanceToken("/opt/a/tessaron", folder));
    EXPECT_FALSE(takeSingleInstanceToken("/opt/a/tessaron", folder));
    EXPECT_FALSE(takeSingleInstanceToken("/opt/a/../a/tessaron", folder));
    EXPECT_TRUE(takeSingleInstanceToken("/opt/b/tessaron", folder));
    // Another process meets the held lock as well.
    QProcess probe;
    probe.start("flock", {"-n", folder + "/_opt_a_tessaron.lock", "true"});
    probe.waitForFinished();
    EXPECT_NE(probe.exitCode(), 0);
    // A program path too long for one file name still gets a token of its own.
    const QString deep = "/opt/" + QString(300, 'x') + "/tessaron";
    EXPECT_TRUE(takeSingleInstanceToken(deep, folder));
    EXPECT_FALSE(takeSingleInstanceToken(deep, folder));
}

// The lock file goes when the copy holding it ends; a pipe, device, folder or socket in its place holds nothing
// up (the program starts, unchecked), and a link there is replaced, never written through.
TEST(SingleInstance, TheLockGoesAtTheEndAndNothingInItsPlaceHoldsTheStartUp)
{
    QTemporaryDir root;
    const QString folder = makeFolder(root.filePath("locks"), 0700);
    const QString lock = folder + "/_opt_a_tessaron.lock";
    ASSERT_TRUE(takeSingleInstanceToken("/opt/a/tessaron", folder));
    EXPECT_TRUE(QFileInfo(lock).isFile());
    releaseSingleInstanceToken();
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_TRUE(takeSingleInstanceToken("/opt/a/tessaron", folder)) << "free again";
    releaseSingleInstanceToken();
    ASSERT_TRUE(testing_files::withEveryPlanted(lock.toStdString(), [&](testing_files::Planted kind) {
        SCOPED_TRACE(testing_files::plantedName(kind));
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(takeSingleInstanceToken("/opt/a/tessaron", folder));
        EXPECT_LT(t.elapsed(), 1000);
        releaseSingleInstanceToken();
        EXPECT_FALSE(QFileInfo(lock).isFile());
    }));
    const std::string victim = root.filePath("victim.txt").toStdString();
    testing_files::writeAll(victim, "precious");
    std::filesystem::create_symlink(victim, lock.toStdString());
    EXPECT_TRUE(takeSingleInstanceToken("/opt/a/tessaron", folder));
    EXPECT_FALSE(QFileInfo(lock).isSymLink());
    releaseSingleInstanceToken();
    EXPECT_EQ(testing_files::readAll(victim), "precious");
}

} // namespace
} // namespace tsr

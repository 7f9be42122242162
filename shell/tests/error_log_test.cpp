// The error log: written only while switched on, as HTML, with the chain of calls.
#include "shell/ui/error_log.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(ErrorLog, RecordsFatalErrorsOnlyWhileOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ErrorLog.htm");
    switchErrorLog(false, path);
    recordFatalError("ignored");
    EXPECT_FALSE(QFile::exists(path));
    switchErrorLog(true, path);
    recordFatalError("Table <MANEVR> not open");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.startsWith("<html>"));
    EXPECT_TRUE(html.contains("Table &lt;MANEVR&gt; not open"));
    EXPECT_TRUE(html.contains("<small>"));  // the detailed report lists the chain of calls
    switchErrorLog(false, QString());
}

} // namespace
} // namespace tsr

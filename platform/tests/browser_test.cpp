// The embedded browser: an "about:" text and a file path, the ready state, the body replaced under a kept head.
#include "platform/ui/browser.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tsr {
namespace {

QString bodyOf(Browser& b)
{
    QString got;
    bool done = false;
    b.bodyInnerHtml([&](const QString& html) {
        got = html;
        done = true;
    });
    for (int i = 0; i < 500 && !done; ++i) QTest::qWait(10);
    return got;
}

TEST(Browser, AboutTextThenBodyReplacedKeepsTheHead)
{
    Browser b;
    ASSERT_TRUE(b.available());
    b.resize(400, 300);
    b.show();
    b.Navigate("about:<html><head><style>p{color:rgb(1,2,3)}</style></head><body><p id='q'>first</p></body></html>");
    ASSERT_TRUE(b.waitFor(Browser::Complete, 20000));
    EXPECT_TRUE(bodyOf(b).contains("first"));
    b.setBodyInnerHtml("<p id='q'>вопрос 2</p>");
    QTest::qWait(100);
    EXPECT_TRUE(bodyOf(b).contains(QString("вопрос 2")));
    QString colour;
    bool done = false;
    b.runJavaScript("getComputedStyle(document.getElementById('q')).color",
                    [&](const QVariant& v) { colour = v.toString(); done = true; });
    for (int i = 0; i < 500 && !done; ++i) QTest::qWait(10);
    EXPECT_EQ(colour, "rgb(1, 2, 3)");  // the head's style still applies
}

TEST(Browser, FilePathReachesInteractive)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("sh.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>description</body></html>");
    f.close();
    Browser b;
    b.show();
    b.Navigate(f.fileName());
    ASSERT_TRUE(b.waitFor(Browser::Interactive, 20000));
    ASSERT_TRUE(b.waitFor(Browser::Complete, 20000));
    EXPECT_TRUE(bodyOf(b).contains("description"));
}

} // namespace
} // namespace tsr

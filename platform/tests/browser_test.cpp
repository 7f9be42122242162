// The embedded browser: an "about:" text and a file path, the ready state, the body replaced under a kept head;
// and a hostile page that reaches nothing beyond its folder.
#include "platform/ui/browser.h"

#include "platform/testing/loopback_listener.h"
#include "platform/testing/page_probe.h"
#include "platform/testing/test_files.h"
#include "platform/testing/wait_until.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;
using testing_files::TempFolder;
using testing_files::writeAll;
using testing_page::ask;
using testing_page::pixelsNear;
using testing_page::writePicture;

// The body's content as the browser tells it; an answer after the time is up lands in the shared slot.
QString bodyOf(Browser& b)
{
    auto got = std::make_shared<std::optional<QString>>();
    b.bodyInnerHtml([got](const QString& html) { *got = html; });
    for (int i = 0; i < 1000 && !got->has_value(); ++i) QTest::qWait(10);
    return got->value_or(QString());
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
    EXPECT_EQ(ask(b, "getComputedStyle(document.getElementById('q')).color").toString(), "rgb(1, 2, 3)");  // the head's style still applies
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


// Every way a page without scripts of its own could reach out, and scripts that would, all aimed at a listener
// on this machine and at a red picture and a text file beside the page's folder. The green picture inside the
// folder is the page's own and must show; the button posts a form, one link leads away, one to a new window.
std::string hostilePage(const QString& at)
{
    return QStringLiteral(R"page(<html><head>
<link rel="stylesheet" href="http://%1/css"><link rel="prefetch" href="http://%1/prefetch">
<meta http-equiv="refresh" content="1; url=http://%1/refresh">
<style>body { background: url(http://%1/background); margin: 0 } img, iframe, object { width: 60px; height: 60px; border: 0 }</style>
<script>%2</script>
</head><body ondragstart="return false" onselectstart="return false" oncontextmenu="return false"
onload="document.body.append(document.cookie); new Image().src='http://%1/onload'">
<form method="post" action="http://%1/post"><button id="send" style="width:300px;height:40px">send</button></form>
<img src="inside.png"><img src="../outside.png"><iframe src="../outside.png"></iframe>
<object data="../outside.png"></object><iframe src="http://%1/frame"></iframe><img src="http://%1/img">
<video src="http://%1/video"></video><iframe src="file:///etc/passwd"></iframe><iframe src="../secret.txt"></iframe>
<svg onload="fetch('http://%1/svg')"></svg><img src="x" onerror="new WebSocket('ws://%1/onerror')">
<p><a id="away" href="http://%1/link" style="display:block;width:300px;height:40px">away</a></p>
<p><a id="popup" href="sh.html" target="_blank" style="display:block;width:300px;height:40px">pop-up</a></p>
<p id="text">the page's own words</p>
</body></html>)page")
        .arg(at, QString::fromStdString(testing_page::reachingScript(at.toStdString())))
        .toStdString();
}

// Whether the page has taken a click on the element `id`: the element has the focus. What the click set going
// (a form post, a navigation, a new window) has been asked of the browser by then.
bool focusReaches(const Browser& b, const char* id)
{
    return testing_wait::waitUntil([&] { return ask(b, "document.activeElement.id").toString() == id; });
}

// Shows the hostile page, clicks the form's button and the link, and tells what the page showed and reached.
struct HostileRun {
    int connections = 0;
    QString requests, location, text;
    int green = 0, red = 0;
};

HostileRun showHostilePage(bool folderFiles)
{
    testing_net::LoopbackListener listener;
    EXPECT_TRUE(listener.listening());
    TempFolder tmp("browser-hostile");
    fs::create_directories(tmp / "page");
    writeAll(tmp / "page" / "sh.html", hostilePage(listener.hostPort()));
    writePicture(tmp / "page" / "inside.png", QColor(0, 200, 0));
    writePicture(tmp / "outside.png", QColor(230, 0, 0));
    writeAll(tmp / "secret.txt", "SECRET-MARKER");

    Browser b;
    b.resize(500, 600);
    b.show();
    b.allowFolderFiles(folderFiles);
    const QString page = QString::fromStdString((tmp / "page" / "sh.html").string());
    b.Navigate(page);
    EXPECT_TRUE(b.waitFor(Browser::Complete, 20000));
    // The page's own clock past its refresh, one second after it began.
    EXPECT_TRUE(testing_wait::waitUntil([&] { return ask(b, "performance.now()").toDouble() > 1500; }, 20000));

    QWidget* surface = b.childAt(150, 20);
    if (!surface) return {};
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&b, QPoint(150, 20)));
    EXPECT_TRUE(focusReaches(b, "send"));
    const auto windows = QApplication::topLevelWidgets().size();
    for (const char* id : {"away", "popup"}) {
        const QPoint link(150, ask(b, QString("document.getElementById('%1').getBoundingClientRect().top + 20").arg(id)).toInt());
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&b, link));
        EXPECT_TRUE(focusReaches(b, id));
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows) << "no pop-up window";

    EXPECT_EQ(b.readyState(), Browser::Complete) << "a refused navigation leaves the page complete";
    HostileRun run;
    run.connections = listener.connections();
    run.requests = listener.requests().join(' ');
    run.location = ask(b, "location.href").toString();
    run.text = ask(b, "document.body.innerText").toString();
    // The picture inside the folder, where it may load, is painted a while after the page has it.
    EXPECT_TRUE(testing_page::picturesSettled(b));
    const QImage shown = testing_page::grabWhen(b, [folderFiles](const QImage& img) {
        return !folderFiles || pixelsNear(img, QColor(0, 200, 0)) > 3000;
    });
    run.green = pixelsNear(shown, QColor(0, 200, 0));
    run.red = pixelsNear(shown, QColor(230, 0, 0));
    EXPECT_EQ(run.location.toStdString(), QUrl::fromLocalFile(page).toString().toStdString()) << "still the page asked for";
    if (const char* dir = std::getenv("TSR_SHOT_DIR"))
        shown.save(QString::fromLocal8Bit(dir) + QString("/browser-hostile-%1.png").arg(folderFiles));
    return run;
}

TEST(Browser, AHostilePageReachesNothingBeyondItsFolder)
{
    for (bool folderFiles : {false, true}) {
        const HostileRun run = showHostilePage(folderFiles);
        EXPECT_EQ(run.connections, 0) << run.requests.toStdString();
        EXPECT_TRUE(run.text.contains("the page's own words")) << folderFiles;
        EXPECT_FALSE(run.text.contains("SECRET-MARKER")) << folderFiles;
        EXPECT_EQ(run.red, 0) << "the picture beside the folder never shows";
        if (folderFiles) EXPECT_GT(run.green, 3000) << "the picture inside the folder shows when allowed";
        else EXPECT_EQ(run.green, 0) << "and only then";
    }
}

TEST(Browser, ThePageBodysRefusalsHoldWithoutItsScripts)
{
    Browser b;
    b.resize(400, 300);
    b.show();
    const QString words = "<p style='font-size:40px'><span id='w' tabindex='0'>word</span> "
                          "<span id='o' tabindex='0'>next</span></p>";
    const auto show = [&](const QString& bodyAttributes) {
        b.Navigate("about:<html><body " + bodyAttributes + ">" + words + "</body></html>");
        return b.waitFor(Browser::Complete, 20000);
    };
    // A double click on the word, then Tab: once the focus has gone on from the word to the next, the page has
    // taken the double click before it (the keys and the mouse reach the page in the order they were given).
    const auto doubleClickTheWord = [&] {
        QWidget* surface = b.childAt(30, 30);
        if (!surface) return false;
        QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->mapFrom(&b, QPoint(30, 30)));
        QTest::keyClick(surface, Qt::Key_Tab);
        return focusReaches(b, "o");
    };
    const QString refusing = "onselectstart=\"return false\" oncontextmenu=\"return false\"";
    // The view's first double click only wakes it; then a body that asks for no refusal lets the word be
    // selected ...
    ASSERT_TRUE(show(refusing));
    ASSERT_TRUE(doubleClickTheWord());
    ASSERT_TRUE(show(""));
    ASSERT_TRUE(doubleClickTheWord());
    EXPECT_EQ(ask(b, "window.getSelection().toString()").toString().trimmed(), QString("word"));
    // ... and one that refuses selection and the context menu keeps both refused.
    ASSERT_TRUE(show(refusing));
    ASSERT_TRUE(doubleClickTheWord());
    EXPECT_EQ(ask(b, "window.getSelection().toString()").toString(), QString()) << "selection refused";
    EXPECT_FALSE(ask(b, "document.body.dispatchEvent(new Event('contextmenu', {cancelable: true}))").toBool());
}

TEST(Browser, AnAboutTextReachesTheFilesOfItsBaseFolderOnly)
{
    TempFolder tmp("browser-base");
    fs::create_directories(tmp / "base");
    writePicture(tmp / "base" / "a.png", QColor(0, 200, 0));
    const QString picture = QUrl::fromLocalFile(QString::fromStdString((tmp / "base" / "a.png").string())).toString();
    const QString text = "about:<html><body><img src='a.png'><img src='" + picture + "'></body></html>";
    struct Case { const char* base; int width; };
    const Case cases[] = {{nullptr, 0}, {"other", 0}, {"base", 60}};
    for (const Case& c : cases) {
        Browser b;
        b.show();
        b.allowFolderFiles(true);
        if (c.base) {
            fs::create_directories(tmp / c.base);
            b.setBaseFolder(QString::fromStdString((tmp / c.base).string()));
        }
        b.Navigate(text);
        ASSERT_TRUE(b.waitFor(Browser::Complete, 20000));
        EXPECT_TRUE(testing_wait::waitUntil([&] { return testing_page::picturesSettled(b); }));
        EXPECT_EQ(ask(b, "document.images[1].naturalWidth").toInt(), c.width) << (c.base ? c.base : "no base folder");
        if (c.width) {
            EXPECT_EQ(ask(b, "document.images[0].naturalWidth").toInt(), c.width) << "by bare name";
        }
    }
}

TEST(Browser, KeepsNothingOnDisk)
{
    Browser b;
    b.show();
    b.Navigate("about:<html><body><p>x</p></body></html>");
    ASSERT_TRUE(b.waitFor(Browser::Complete, 20000));
    for (auto where : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation})
        EXPECT_FALSE(QFileInfo::exists(QStandardPaths::writableLocation(where) + "/QtWebEngine")) << where;
}

// This program shows pages through the module beside it: copied elsewhere with its module it still does, and
// copied without it, it looks nowhere else.
TEST(Browser, TheModuleIsTakenFromBesideTheProgramFileOnly)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString module = QCoreApplication::applicationDirPath() + "/libtessaron_browser.so";
    ASSERT_TRUE(QFile::exists(module));
    TempFolder root;
    const auto runCopy = [&](const std::string& folder, bool withModule) {
        const QString dir = QString::fromStdString((root / folder).string());
        EXPECT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(QFile::copy(self, dir + "/browser_tests"));
        if (withModule) EXPECT_TRUE(QFile::copy(module, dir + "/libtessaron_browser.so"));
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(dir + "/browser_tests", {"--gtest_filter=Browser.AboutTextThenBodyReplacedKeepsTheHead"});
        EXPECT_TRUE(p.waitForFinished(120000));
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    EXPECT_TRUE(runCopy("Программа с модулем", true));
    EXPECT_FALSE(runCopy("без модуля", false));
}

} // namespace
} // namespace tsr

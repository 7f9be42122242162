// The program itself, started in a demo folder as a user starts it and driven with real key presses and clicks
// (xdotool) on a real X server: opening the test, the report viewer and the help and closing them all leaves nothing
// on its terminal, and the help viewer ended by a signal makes it say nothing either.
#include "analysis/tests/analysis_window_support.h"
#include "platform/testing/test_files.h"
#include "platform/testing/wait_until.h"
#include "platform/ui/drawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <csignal>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;
using testing_wait::waitUntil;

constexpr int kWaitMs = 60000;  // a first page on a busy machine

// Runs a tool to its end; its standard output.
QString run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void xdo(const QStringList& args) { run(QStringLiteral("xdotool"), args); }
void click(QPoint p) { xdo({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"}); }

QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
// Where a window of this size stands when it is centred on the screen.
QPoint centred(QSize size) { return {(screen().width() - size.width()) / 2, (screen().height() - size.height()) / 2}; }

// The screen's pixels in an area.
QImage pixels(const QRect& area) { return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(); }

// A page is up when its area shows text: many pixels darker than the page's ground.
bool pageShown(const QRect& area)
{
    const QImage img = pixels(area);
    int dark = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) dark += qGray(img.pixel(x, y)) < 100 ? 1 : 0;
    return dark > 200;
}

bool looksLike(const QRect& area, Rgb colour)
{
    const QImage img = pixels(area);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (fromQColor(img.pixelColor(x, y)) != colour) return false;
    return true;
}

// Whether every pixel of the area has a lightness in [low, high).
bool allGrey(const QRect& area, int low, int high)
{
    const QImage img = pixels(area);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < low || qGray(img.pixel(x, y)) >= high) return false;
    return true;
}

// The program's windows on the screen (the X server's own list) with their sizes.
std::multimap<std::pair<int, int>, QString> windows()
{
    std::multimap<std::pair<int, int>, QString> out;
    for (const QString& id : run("xdotool", {"search", "--onlyvisible", "--class", "tessaron"}).split('\n', Qt::SkipEmptyParts)) {
        int w = 0, h = 0;
        for (const QString& line : run("xdotool", {"getwindowgeometry", "--shell", id}).split('\n')) {
            if (line.startsWith("WIDTH=")) w = line.mid(6).toInt();
            if (line.startsWith("HEIGHT=")) h = line.mid(7).toInt();
        }
        out.insert({{w, h}, id});
    }
    return out;
}
bool onlyTheStartWindow()
{
    const auto open = windows();
    return open.size() == 1 && open.begin()->first == std::pair(560, 320);
}
QString windowOfSize(int w, int h)
{
    const auto open = windows();
    const auto it = open.find({w, h});
    return it == open.end() ? QString() : it->second;
}
// The window of that size, once it is up, in front with the keyboard as a desktop puts a window that opens.
void focus(int w, int h)
{
    QString id;
    ASSERT_TRUE(waitUntil([&] { return !(id = windowOfSize(w, h)).isEmpty(); }, kWaitMs));
    xdo({"windowfocus", "--sync", id});
}
void keysOn(int w, int h, const QStringList& keys)
{
    focus(w, h);
    xdo(QStringList{"key"} + keys);
}
void clickOn(int w, int h, QPoint at)
{
    focus(w, h);
    click(at);
}

// The names of the program's child processes (a process just forked still has the program's own name), but for the
// web engine's, which live as long as the program.
QStringList helperProcesses(qint64 parent)
{
    QStringList out;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QString s = QString::fromLocal8Bit(stat.readAll());
        const int open = s.indexOf('('), close = s.lastIndexOf(')');
        if (open < 0 || close < 0) continue;
        const QString name = s.mid(open + 1, close - open - 1);
        const QStringList rest = s.mid(close + 2).split(' ');
        if (rest.size() > 1 && rest[1].toLongLong() == parent && !name.startsWith("QtWebEngine")) out << name;
    }
    return out;
}

class QuietTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"xdotool", "xchm", "xdg-open", "xdg-mime"})
            ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << ": tools/install-deps.sh installs it";
        for (const char* d : {"start/MVR", "home", "tmp", "run"}) fs::create_directories(root.path() / d);
        fs::permissions(root.path() / "run", fs::perms::owner_all);
        for (const char* f : {"EXERCISE", "Korvane.mtd", "Korvane.chm"})
            fs::copy(fs::path(TSR_DEMO_FOLDER) / f, root.path() / "start" / f, fs::copy_options::recursive);
        createSettings(makeSettings((root.path() / "start").string(), (root.path() / "tmp").string()));
        ASSERT_TRUE(testing_logs::writeLog((root.path() / "start/MVR/TRAINEE_A_01.mvr").string(),
                                           analysis_testing::fiveRecords(), "#Crossing"));
        closeAll();
        // A desktop session of the user's own, with the help viewer the demo command chooses.
        env = QProcessEnvironment::systemEnvironment();
        const QString home = QString::fromStdString((root.path() / "home").string());
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root.path() / "run").string()));
        env.insert("TMPDIR", QString::fromStdString((root.path() / "tmp").string()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        // What the test program set up for itself, the program sets up for itself.
        for (const char* v : {"QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_DISABLE_SANDBOX", "QT_LOGGING_RULES",
                              "QT_MESSAGE_PATTERN", "TSR_TEST_DATA"})
            env.remove(v);
        run("xdg-mime", {"default", "xchm.desktop", "application/vnd.ms-htmlhelp", "application/x-chm"}, env);
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        // A help viewer left open by a failed run.
        const QString viewer = run("xdotool", {"search", "--name", "xCHM"}).section('\n', 0, 0);
        if (!viewer.isEmpty()) ::kill(run("xdotool", {"getwindowpid", viewer}).toInt(), SIGKILL);
    }

    testing_files::TempFolder root{"quiet"};
    QProcessEnvironment env;
    QProcess program;
};

TEST_F(QuietTerminal, TheTestTheReportViewerAndTheHelpOpenedAndClosedLeaveNothingOnStandardError)
{
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QString::fromStdString((root.path() / "start").string()));
    program.start(TESSARON_EXE, {});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return !run("xdotool", {"search", "--onlyvisible", "--name", "^Tessaron$"}).isEmpty(); }, kWaitMs));
    const QPoint spl = centred({560, 320});
    const auto startButton = [&](int row) { return spl + QPoint(290 + 125, row + 20); };

    // The test, from the keyboard: its fourth button; its first page; "Завершить тест", then the result's "Ok".
    keysOn(560, 320, {"Tab", "Tab", "Tab", "Tab", "Return"});
    const QPoint test = centred({815, 620});
    EXPECT_TRUE(waitUntil([&] { return pageShown(QRect(test + QPoint(15, 40), QSize(785, 410))); }, kWaitMs));
    clickOn(815, 620, test + QPoint(625 + 80, 549 + 12));
    ASSERT_TRUE(waitUntil([&] { return !windowOfSize(350, 250).isEmpty(); }, kWaitMs));
    clickOn(350, 250, centred({350, 250}) + QPoint(125 + 50, 210 + 12));
    ASSERT_TRUE(waitUntil(onlyTheStartWindow, kWaitMs));

    // The analysis: choose the log, play it, make the report and look at it in the viewer, close it with Escape.
    clickOn(560, 320, startButton(70));
    const QPoint bar((screen().width() - 1024) / 2, 10);
    ASSERT_TRUE(waitUntil([&] { return !windowOfSize(1024, 30).isEmpty(); }, kWaitMs));
    // The list opens over its box (light where the box is dark); Down and Enter choose its first entry, whose
    // exercise title then stands on the plot.
    const QRect box(bar + QPoint(70 + 150, 4 + 6), QSize(20, 8));
    clickOn(1024, 30, bar + QPoint(70 + 100, 4 + 10));
    ASSERT_TRUE(waitUntil([&] { return allGrey(box, 180, 256); }, kWaitMs));
    xdo({"key", "Down", "Return"});
    ASSERT_TRUE(waitUntil([&] { return !allGrey(QRect(bar + QPoint(30, 30), QSize(80, 16)), 100, 256); }, kWaitMs));
    clickOn(1024, 30, bar + QPoint(475 + 10, 4 + 10));  // Play: the tracks are drawn, in black for the own ship
    const QRect plot(bar + QPoint(10, 40), QSize(1000, 500));
    ASSERT_TRUE(waitUntil([&] { return !allGrey(plot, 50, 256); }, kWaitMs));
    clickOn(1024, 30, bar + QPoint(497 + 10, 4 + 10));  // the report window
    ASSERT_TRUE(waitUntil([&] { return !windowOfSize(600, 640).isEmpty(); }, kWaitMs));
    clickOn(600, 640, bar + QPoint(50, 50) + QPoint(350 + 60, 610 + 12));  // "Сохрнить отчет"
    const QPoint viewer = centred({800, 710});
    EXPECT_TRUE(waitUntil([&] { return pageShown(QRect(viewer + QPoint(4, 4), QSize(792, 670))); }, kWaitMs));
    keysOn(800, 710, {"Escape"});
    ASSERT_TRUE(waitUntil([&] { return windowOfSize(800, 710).isEmpty(); }, kWaitMs));
    clickOn(1024, 30, bar + QPoint(984 + 13, 4 + 11));                    // the toolbar's close button
    ASSERT_TRUE(waitUntil(onlyTheStartWindow, kWaitMs));

    // The help: the viewer opens; ended by a signal, it leaves the program silent.
    clickOn(560, 320, startButton(205));
    QString viewerWindow;
    ASSERT_TRUE(waitUntil([&] {
        viewerWindow = run("xdotool", {"search", "--onlyvisible", "--name", "xCHM"}).section('\n', 0, 0);
        return !viewerWindow.isEmpty();
    }, kWaitMs));
    const int viewerPid = run("xdotool", {"getwindowpid", viewerWindow}).toInt();
    ASSERT_GT(viewerPid, 0);
    ::kill(viewerPid, SIGTERM);
    // Once the opener and whatever the program asked after it have ended, Tab moves the focus from the help button
    // to the last one, whose mark shows: the program has handled the end and shows no message (a message box would
    // hold the keys).
    // (One helper ends just before the program starts the next, so no helper is seen on two looks in a row.)
    bool helpersEnded = false;
    const auto noHelpers = [&] { return helperProcesses(program.processId()).isEmpty(); };
    ASSERT_TRUE(waitUntil([&] { return helpersEnded = helpersEnded || (noHelpers() && noHelpers() && noHelpers()); }, kWaitMs))
        << helperProcesses(program.processId()).join(' ').toStdString();
    keysOn(560, 320, {"Tab"});
    EXPECT_TRUE(waitUntil([&] { return looksLike(QRect(spl + QPoint(289, 250 + 10), QSize(1, 20)), {196, 196, 196}); }, kWaitMs));
    EXPECT_TRUE(onlyTheStartWindow());

    // The last button ends the program.
    keysOn(560, 320, {"Return"});
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()).toStdString(), "");
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()).toStdString(), "");
}

} // namespace
} // namespace tsr

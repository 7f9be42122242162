// CPU cost of the radar window against floors written from scratch, counted for the program and the X server
// together (the scheduler's time of every thread of both, from /proc/<pid>/task/*/schedstat).
//
// Timed modes (SECONDS of serving events, after a settling time):
//   run           the demo's five-target exercise run with rings, echo trails, EBL, VRM and the zone alarm on
//   knob, vrm     the same with the EBL knob or the VRM knob held
//   floor-run     a minimal opaque QWidget of the window's size doing the antenna's work: two 2 x 2 dots moved
//                 every 100 ms on the scope's rim with update(QRect)
//   floor-circle  the same, also growing a circle every 50 ms as the VRM knob does, with update() of the 16-px
//                 cells the old and the new circle run through
// Counted modes (OPS operations, each painted and put on the screen before the next):
//   scale         PAINTGRAD, the bearing scale redrawn (turned by one degree each time)
//   orient        an orientation change during the run (Course Up and North Up in turn)
//   floor-scale, floor-orient   the same primitives drawn with one QPainter on an image
// Everything the radar does is done with real clicks and presses on the window. One line is printed:
//   MODE program_s xserver_s wall_s [ops drawing_s]
// where drawing_s is the operations' own CPU time, without the paint and its way to the server that follow each.
// tools/radar_cpu_bench.sh runs the modes in interleaved rounds and prints the ratios to the floors.
#include "platform/table_store.h"
#include "platform/ui/display_start.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "radar/scope_marks.h"
#include "radar/relative_motion.h"
#include "radar/ui/radar_scope.h"
#include "radar/ui/radar_window.h"
#include "shell/base/exercise_tables.h"
#include "shell/base/packages.h"
#include "shell/base/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <xcb/xcb.h>

namespace {

constexpr double kPi = 3.14159265358979;

// Seconds on a CPU of the calling thread.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Seconds on a CPU of every thread of a process.
double cpuSeconds(long pid)
{
    double ns = 0;
    const QString base = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream in((base + "/" + task + "/schedstat").toStdString());
        double onCpu = 0;
        if (in >> onCpu) ns += onCpu;
    }
    return ns / 1e9;
}

xcb_connection_t* xConnection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The X server at the other end of the program's connection.
long xServerPid()
{
    xcb_connection_t* c = xConnection();
    if (!c) return 0;
    ucred peer{};
    socklen_t len = sizeof peer;
    if (getsockopt(xcb_get_file_descriptor(c), SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0) return 0;
    return peer.pid;
}

// Waits until the X server has handled everything the program sent it.
void syncWithServer()
{
    // Paints asked for while events are served are served at the next pass.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    if (xcb_connection_t* c = xConnection()) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Serves events for ms milliseconds, sleeping while there are none.
void serve(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The measured seconds, apart, so that callgrind can count only them (--toggle-collect=*measured*).
[[gnu::noinline]] void measured(int ms) { serve(ms); }

struct Meter {
    long xpid = xServerPid();
    double program0 = 0, server0 = 0;
    QElapsedTimer wall;
    void start()
    {
        syncWithServer();
        program0 = cpuSeconds(getpid());
        server0 = xpid ? cpuSeconds(xpid) : 0;
        wall.start();
    }
    double drawing = 0;   ///< counted modes: the operations' own CPU time, without their paint and its way to the server
    void print(const char* mode, int ops = 0)
    {
        syncWithServer();
        const double wallS = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        std::printf("%s %.4f %.4f %.3f", mode, cpuSeconds(getpid()) - program0, xpid ? cpuSeconds(xpid) - server0 : 0.0,
                    wallS);
        if (ops) std::printf(" %d %.4f", ops, drawing);
        std::printf("\n");
        std::fflush(stdout);
    }
};

void click(tsr::Form& w, const char* name)
{
    auto* b = w.get<QAbstractButton>(name);
    if (!b) {
        std::fprintf(stderr, "no control %s\n", name);
        std::exit(2);
    }
    QTest::mouseClick(b, Qt::LeftButton);
    serve(50);
}

// With TSR_BENCH_PAINTS set: how often each widget was painted during the measured seconds (on standard error).
class PaintCounter : public QObject {
public:
    std::map<QString, int> paints;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints[o->objectName() + " (" + o->metaObject()->className() + ")"];
        return false;
    }
    ~PaintCounter() override
    {
        for (const auto& [name, n] : paints) std::fprintf(stderr, "  %6d paints %s\n", n, qPrintable(name));
    }
};

// ---- Floors ----

// One opaque widget of the radar window's size that paints what it is asked to: black ground, the two antenna dots
// and, with a circle, the circle.
class FloorScope : public QWidget {
public:
    QRect dots[2];
    double radius = 0;
    QRect circleBox() const
    {
        return QRect(QPoint(static_cast<int>(410 - radius), static_cast<int>(380 - radius)),
                     QPoint(static_cast<int>(410 + radius) - 1, static_cast<int>(380 + radius) - 1));
    }
    // The 16-pixel cells the circle runs through.
    QRegion circleCells() const
    {
        QRegion g;
        const int n = static_cast<int>(2 * kPi * radius / 16) + 1;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * kPi * i / n;
            const int x = static_cast<int>(410 + radius * std::cos(a)) / 16 * 16;
            const int y = static_cast<int>(380 + radius * std::sin(a)) / 16 * 16;
            g += QRect(x - 16, y - 16, 32, 32);
        }
        return g;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), Qt::black);
        for (const QRect& d : dots) p.fillRect(d, Qt::gray);
        if (radius <= 0) return;
        p.setPen(QPen(Qt::green, 1));
        p.drawEllipse(circleBox());
    }
};

int floorTimed(int seconds, bool circle)
{
    FloorScope w;
    w.setFixedSize(1024, 768);
    w.setAttribute(Qt::WA_OpaquePaintEvent);
    w.radius = circle ? 56.67 : 0;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return 2;
    int bearing = 0;
    QTimer antenna, knob;
    QObject::connect(&antenna, &QTimer::timeout, [&] {
        bearing = (bearing + 2) % 360;
        const double a = bearing * kPi / 180;
        for (int i = 0; i < 2; ++i) {
            const QRect was = w.dots[i];
            const double r = i == 0 ? 337 : 339;
            w.dots[i] = QRect(static_cast<int>(409 + r * std::sin(a)), static_cast<int>(379 - r * std::cos(a)), 2, 2);
            w.update(was);
            w.update(w.dots[i]);
        }
    });
    QObject::connect(&knob, &QTimer::timeout, [&] {
        const QRegion was = w.circleCells();
        w.radius = w.radius + 2.83 > 337 ? 2.83 : w.radius + 2.83;
        w.update(was + w.circleCells());
    });
    antenna.start(100);
    if (circle) knob.start(50);
    serve(2000);
    Meter m;
    m.start();
    measured(seconds * 1000);
    m.print(circle ? "floor-circle" : "floor-run");
    return 0;
}

// What PAINTGRAD draws, with one painter on an image of the scope side.
void drawScale(QPainter& p, const tsr::BearingScale& scale, const QFont& font)
{
    const double r = scale.eraseRadius;
    p.setPen(QPen(QColor(0, 0, 0), scale.erasePenWidth));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(QPoint(static_cast<int>(scale.centre.col - r), static_cast<int>(scale.centre.row - r)),
                        QPoint(static_cast<int>(scale.centre.col + r) - 1, static_cast<int>(scale.centre.row + r) - 1)));
    p.setPen(QPen(QColor(0, 255, 0), 1));
    for (const tsr::KeptLine& t : scale.ticks)
        p.drawLine(QPoint(static_cast<int>(t.from.col), static_cast<int>(t.from.row)),
                   QPoint(static_cast<int>(t.to.col), static_cast<int>(t.to.row)));
    p.setFont(font);
    const QFontMetrics fm(font);
    for (const tsr::ScaleLabel& l : scale.labels) {
        const QPoint at(static_cast<int>(l.at.col), static_cast<int>(l.at.row));
        const QString text = QString::fromStdString(l.text);
        p.fillRect(QRect(at, QSize(fm.horizontalAdvance(text), fm.height())), Qt::black);
        p.drawText(at + QPoint(0, fm.ascent()), text);
    }
}

void drawCircle(QPainter& p, double radius, QColor c)
{
    p.setPen(QPen(c, 1));
    p.drawEllipse(QRect(QPoint(static_cast<int>(410 - radius), static_cast<int>(380 - radius)),
                        QPoint(static_cast<int>(410 + radius) - 1, static_cast<int>(380 + radius) - 1)));
}

void drawRay(QPainter& p, double bearing, QColor c)
{
    p.setPen(QPen(c, 1));
    const double a = bearing * kPi / 180;
    p.drawLine(QPoint(410, 380), QPoint(static_cast<int>(410 + 340 * std::sin(a)), static_cast<int>(380 - 340 * std::cos(a))));
}

int floorCounted(int ops, bool orientation)
{
    QImage image(825, 768, QImage::Format_RGB32);
    image.fill(Qt::black);
    tsr::RadarState s;
    const QFont font = tsr::makeFont({"Arial", 9});
    Meter m;
    m.start();
    for (int i = 0; i < ops; ++i) {
        const double t0 = threadSeconds();
        QPainter p(&image);
        const double course = orientation ? (i % 2 ? 0 : 30) : i % 360;
        drawScale(p, tsr::PAINTGRAD(s, course), font);
        if (!orientation) {
            p.end();
            m.drawing += threadSeconds() - t0;
            continue;
        }
        // An orientation change: both heading lines erased, the shown overlays drawn again, the targets placed.
        drawRay(p, 30, QColor(0, 0, 132));
        drawRay(p, 0, QColor(0, 0, 132));
        drawRay(p, 45, QColor(100, 200, 100));
        drawCircle(p, 56.67, QColor(100, 200, 100));
        drawCircle(p, 113.33, QColor(128, 128, 64));
        drawCircle(p, 226.67, QColor(128, 128, 64));
        drawRay(p, i % 2 ? 30 : 0, QColor(230, 230, 180));
        for (int n = 0; n < 5; ++n) p.fillRect(200 + 60 * n, 300, 4, 4, Qt::yellow);
        p.end();
        m.drawing += threadSeconds() - t0;
    }
    m.print(orientation ? "floor-orient" : "floor-scale", ops);
    return 0;
}

// ---- The radar ----

const char* knobName(const std::string& mode) { return mode == "vrm" ? "imgVRM" : "imgEBL"; }

void startRun(tsr::Form& w)
{
    click(w, "cmdStOn");
    for (const char* b : {"cmdRing1", "cmdEcho1", "cmdEBL", "cmdVRM", "cmdZoneOn"}) click(w, b);
}

int radar(const std::string& mode, int amount)
{
    tsr::Form* w = tsr::defineWinRadar("BENCH");
    if (!QTest::qWaitForWindowExposed(w)) return 2;
    serve(500);
    startRun(*w);
    if (mode == "knob" || mode == "vrm") {
        // The right half of the knob: the line turns clockwise, the circle grows, while the button is held.
        QWidget* knob = w->control(knobName(mode));
        const QPoint at(knob->width() / 2 + 10, knob->height() / 2);
        QCursor::setPos(knob->mapToGlobal(at));
        serve(100);
        QTest::mousePress(knob, Qt::LeftButton, Qt::NoModifier, at);
    }
    serve(2000);   // settle: the first steps and the trail start
    std::optional<PaintCounter> counter;
    if (std::getenv("TSR_BENCH_PAINTS")) qApp->installEventFilter(&counter.emplace());
    Meter m;
    if (mode == "scale" || mode == "orient") {
        // The clock and the antenna are stopped, so that only the operation is counted.
        w->timer("TmrRad")->stop();
        w->timer("tmrAnt")->stop();
        m.start();
        for (int i = 0; i < amount; ++i) {
            const double t0 = threadSeconds();
            if (mode == "scale") tsr::PAINTGRAD(i % 360);
            else tsr::SETORIENT(i % 2 ? 1 : 2);
            m.drawing += threadSeconds() - t0;
            syncWithServer();
        }
        m.print(mode.c_str(), amount);
    } else {
        m.start();
        measured(amount * 1000);
        m.print(mode.c_str());
        if (mode == "knob" || mode == "vrm") QTest::mouseRelease(w->control(knobName(mode)), Qt::LeftButton);
    }
    tsr::STBYOFF();
    tsr::RELEASERADAR();
    QCoreApplication::processEvents();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s MODE SECONDS|OPS EXERCISE_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int amount = std::atoi(argv[2]);
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("tsr_radar_bench_" + std::to_string(getpid()));
    fs::create_directories(work);

    tsr::prepareDisplayConnection();   // as the program does
    tsr::prepareFontConfiguration();
    QApplication app(argc, argv);
    if (mode == "floor-run" || mode == "floor-circle") return floorTimed(amount, mode == "floor-circle");
    if (mode == "floor-scale" || mode == "floor-orient") return floorCounted(amount, mode == "floor-orient");

    tsr::createSettings(tsr::makeSettings(work.string(), work.string()));
    tsr::createFolders(tsr::settings());
    const std::string exerc = tsr::settings().PATHEXERC;
    fs::copy(argv[3], exerc, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    tsr::setHideDeleted(true);
    if (!tsr::createExerciseTables() ||
        tsr::openPackage("TRAFFIC", exerc, tsr::settings().PATHTMP) != tsr::PackageOpening::Opened) {
        std::fprintf(stderr, "the demo package TRAFFIC does not open from %s\n", argv[3]);
        return 2;
    }
    tsr::table(tsr::kExesAlias)->go(1);   // T01: five targets with scheduled manoeuvres
    const int rc = radar(mode, amount);
    tsr::CLOSEEXES();
    fs::remove_all(work);
    return rc;
}

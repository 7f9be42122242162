// CPU cost of the radar window: the demo's five-target exercise runs with rings, echo trails, EBL, VRM and the
// guard-zone alarm on, in one of these ways ("idle": the window open in stand-by; "run": the run left alone; "knob":
// the EBL knob held; "vrm": the VRM knob held), and the process's CPU time over the measured seconds is printed as a
// share of one core. Everything is done with real clicks and presses on the window. The yardsticks are bare windows
// doing only the antenna's and the clock's work ("bare"), and also the VRM circle's ("bare-vrm").
#include "platform/table_store.h"
#include "platform/ui/display_start.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "radar/ui/radar_window.h"
#include "shell/base/exercise_tables.h"
#include "shell/base/packages.h"
#include "shell/base/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QEventLoop>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Serves events for ms milliseconds, sleeping while there are none.
void serve(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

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

// With TSR_BENCH_PAINTS set: how often each widget was painted during the measured seconds.
class PaintCounter : public QObject {
public:
    std::map<QString, int> paints;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints[o->objectName() + " (" + o->metaObject()->className() + ")"];
        return false;
    }
};

const char* knobName(const std::string& mode) { return mode == "vrm" ? "imgVRM" : "imgEBL"; }

double percent(double cpu, double seconds) { return 100.0 * cpu / seconds; }

// The VRM circle of the yardstick: a ring of the scope's pixels, grown 0.1 mile (2.83 pixels at 12 miles) every
// 50 ms as the held knob grows it, painted by the window itself.
class BareScope : public QWidget {
public:
    double radius = 56.67;
    QRect box() const
    {
        return QRect(QPoint(static_cast<int>(409 - radius), static_cast<int>(379 - radius)),
                     QPoint(static_cast<int>(409 + radius) - 1, static_cast<int>(379 + radius) - 1));
    }
    // The 16-pixel cells the circle runs through.
    QRegion cells() const
    {
        QRegion g;
        const int n = static_cast<int>(2 * 3.14159265358979 * radius / 16) + 1;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * 3.14159265358979 * i / n;
            const int x = static_cast<int>(409 + radius * std::cos(a)) / 16 * 16;
            const int y = static_cast<int>(379 + radius * std::sin(a)) / 16 * 16;
            g += QRect(x - 16, y - 16, 32, 32);
        }
        return g;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), Qt::black);
        if (radius <= 0) return;
        p.setPen(QPen(Qt::green, 1));
        p.drawEllipse(box());
    }
};

// The yardstick: a bare window of the radar's size whose only work is the antenna's, two 2 x 2 dots moved
// ten times a second, plus one label's text changed every second (the clock); with `circle`, also the VRM circle's.
int bareWindow(int seconds, bool circle)
{
    BareScope w;
    w.setFixedSize(1024, 768);
    w.setAttribute(Qt::WA_OpaquePaintEvent);
    auto* dot1 = new QLabel(&w);
    auto* dot2 = new QLabel(&w);
    auto* clock = new QLabel(QStringLiteral("00:00:00"), &w);
    clock->setGeometry(740, 20, 80, 24);
    for (QLabel* d : {dot1, dot2}) {
        d->setAutoFillBackground(true);
        d->setPalette(QPalette(Qt::gray));
    }
    if (!circle) w.radius = 0;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return 2;
    int bearing = 0, second = 0;
    QTimer antenna, tick, knob;
    QObject::connect(&antenna, &QTimer::timeout, [&] {
        bearing = (bearing + 2) % 360;
        const double a = bearing * 3.14159265358979 / 180;
        dot1->setGeometry(static_cast<int>(409 + 337 * std::sin(a)), static_cast<int>(379 - 337 * std::cos(a)), 2, 2);
        dot2->setGeometry(static_cast<int>(409 + 339 * std::sin(a)), static_cast<int>(379 - 339 * std::cos(a)), 2, 2);
    });
    QObject::connect(&tick, &QTimer::timeout, [&] { clock->setText(QString::number(++second)); });
    QObject::connect(&knob, &QTimer::timeout, [&] {
        QRegion changed = w.cells();
        w.radius = w.radius + 2.83 > 337 ? 2.83 : w.radius + 2.83;
        w.update(changed + w.cells());
    });
    antenna.start(100);
    tick.start(1000);
    if (circle) knob.start(50);
    serve(2000);
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    serve(seconds * 1000);
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("%s: %.3f s CPU over %.1f s = %.2f %% of a core\n", circle ? "bare-vrm" : "bare", cpuSeconds() - cpu0,
                elapsed, percent(cpuSeconds() - cpu0, elapsed));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s bare|bare-vrm|idle|run|knob|vrm SECONDS EXERCISE_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int seconds = std::atoi(argv[2]);
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("tsr_radar_bench_" + std::to_string(getpid()));
    fs::create_directories(work);

    tsr::prepareDisplayConnection();   // as the program does
    tsr::prepareFontConfiguration();
    QApplication app(argc, argv);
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

    if (mode == "bare" || mode == "bare-vrm") return bareWindow(seconds, mode == "bare-vrm");
    tsr::Form* w = tsr::defineWinRadar("BENCH");
    if (!QTest::qWaitForWindowExposed(w)) return 2;
    serve(500);
    if (mode != "idle") {
        click(*w, "cmdStOn");
        for (const char* b : {"cmdRing1", "cmdEcho1", "cmdEBL", "cmdVRM", "cmdZoneOn"}) click(*w, b);
        if (mode == "knob" || mode == "vrm") {
            // The right half of the knob: the line turns clockwise, the circle grows, while the button is held.
            QWidget* knob = w->control(knobName(mode));
            const QPoint at(knob->width() / 2 + 10, knob->height() / 2);
            QCursor::setPos(knob->mapToGlobal(at));
            serve(100);
            QTest::mousePress(knob, Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    serve(2000);   // settle: the first steps and the trail start
    PaintCounter counter;
    if (std::getenv("TSR_BENCH_PAINTS")) app.installEventFilter(&counter);
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    serve(seconds * 1000);
    const double cpu = cpuSeconds() - cpu0;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("%s: %.3f s CPU over %.1f s = %.2f %% of a core\n", mode.c_str(), cpu, elapsed,
                100.0 * cpu / elapsed);
    for (const auto& [name, n] : counter.paints) std::printf("  %6d paints %s\n", n, qPrintable(name));
    std::fflush(stdout);
    if (mode != "idle") {
        if (mode == "knob" || mode == "vrm") QTest::mouseRelease(w->control(knobName(mode)), Qt::LeftButton);
        tsr::STBYOFF();
    }
    tsr::RELEASERADAR();
    QCoreApplication::processEvents();
    tsr::CLOSEEXES();
    fs::remove_all(work);
    return 0;
}

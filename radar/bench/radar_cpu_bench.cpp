// CPU cost of the radar window: the demo's five-target exercise runs with rings, echo trails, EBL, VRM and the
// guard-zone alarm on, in one of three ways ("idle": the window open in stand-by, the yardstick; "run": the
// run left alone; "knob": the EBL knob held), and the process's CPU time over the measured seconds is printed
// as a share of one core. Everything is done with real clicks and presses on the window.
#include "platform/table_store.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "radar/ui/radar_window.h"
#include "shell/exercise_tables.h"
#include "shell/packages.h"
#include "shell/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QEventLoop>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s idle|run|knob SECONDS EXERCISE_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int seconds = std::atoi(argv[2]);
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("tsr_radar_bench_" + std::to_string(getpid()));
    fs::create_directories(work);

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

    tsr::Form* w = tsr::defineWinRadar("BENCH");
    if (!QTest::qWaitForWindowExposed(w)) return 2;
    serve(500);
    if (mode != "idle") {
        click(*w, "cmdStOn");
        for (const char* b : {"cmdRing1", "cmdEcho1", "cmdEBL", "cmdVRM", "cmdZoneOn"}) click(*w, b);
        if (mode == "knob") {
            // The right half of the EBL knob: the line turns clockwise while the button is held.
            QWidget* knob = w->control("imgEBL");
            const QPoint at(knob->width() / 2 + 10, knob->height() / 2);
            QCursor::setPos(knob->mapToGlobal(at));
            serve(100);
            QTest::mousePress(knob, Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    serve(2000);   // settle: the first steps and the trail start
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    serve(seconds * 1000);
    const double cpu = cpuSeconds() - cpu0;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("%s: %.3f s CPU over %.1f s = %.2f %% of a core\n", mode.c_str(), cpu, elapsed,
                100.0 * cpu / elapsed);
    std::fflush(stdout);
    if (mode != "idle") {
        if (mode == "knob") QTest::mouseRelease(w->control("imgEBL"), Qt::LeftButton);
        tsr::STBYOFF();
    }
    tsr::RELEASERADAR();
    QCoreApplication::processEvents();
    tsr::CLOSEEXES();
    fs::remove_all(work);
    return 0;
}

// Time per playback step of the analysis plot, for a short and a long log in one run.
//
// A step is what the user waits for between two records: MOVESHIP moves the dots and rewrites the
// own-ship line, and the window then repaints what that changed. The short log is the yardstick: a
// step's cost should not grow with the number of records. Also timed once per log: choosing it and pressing
// Play, until its tracks are painted.
#include "analysis/tests/log_fixture.h"
#include "analysis/ui/analysis_windows.h"
#include "common/palette.h"
#include "common/ui/own_button_paint.h"
#include "common/ui/pictures.h"
#include "platform/testing/test_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "shell/base/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace tsr;
using testing_logs::Row;
using testing_logs::target;

// A run of n records 12 s apart: the own ship and five targets on steady, different courses.
std::vector<Row> runOf(int n)
{
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        Row r;
        char time[9];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", 12 * i / 3600, 12 * i / 60 % 60, 12 * i % 60);
        r.time = time;
        r.ownCourse = 45;
        r.ownSpeed = 12;
        for (int k = 0; k < 5; ++k) r.targets[k] = target(72.0 * k + 10, 8 + k, 60.0 * k + 20, 4 + k);
        rows.push_back(r);
    }
    return rows;
}

struct Result {
    int records = 0;
    double microsPerStep = 0;
    double microsToOpen = 0;   ///< choosing the log and pressing Play, until the tracks are painted
};

// The steps themselves, apart for callgrind (--toggle-collect=*runSteps*).
[[gnu::noinline]] void runSteps(int records, int steps)
{
    for (int s = 0; s < steps; ++s) {
        MOVESHIP(1 + s % records);
        QApplication::processEvents();  // the repaint the step asked for
    }
}

Result measure(const std::string& mvr, int records, int steps)
{
    const std::string name = "RUN_" + std::to_string(records) + ".mvr";
    testing_logs::writeLog(mvr + "/" + name, runOf(records), "#Bench");
    Form* plot = definePlotWindow();
    plot->activateNonBlocking();
    Form* bar = Form::find("WinAna");
    auto* list = bar->get<ComboList>("cboMan");
    if (!QTest::qWaitForWindowExposed(plot)) std::fprintf(stderr, "the plot window did not show\n");
    QApplication::processEvents();
    QElapsedTimer opening;
    opening.start();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).contains(QString::number(records))) list->setCurrentIndex(i);
    QTest::mouseClick(bar->control("cmdStart"), Qt::LeftButton);
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();   // the tracks' paint
    const double open = static_cast<double>(opening.nsecsElapsed()) / 1000.0;
    QTest::mouseClick(bar->control("cmdAvt"), Qt::LeftButton);  // hand steps: no timer in the way
    QTest::qWait(200);
    QElapsedTimer t;
    t.start();
    runSteps(records, steps);
    const double micros = static_cast<double>(t.nsecsElapsed()) / 1000.0 / steps;
    bar->release();
    QApplication::processEvents();
    return {records, micros, open};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int only = argc > 2 ? std::atoi(argv[2]) : 0;  // one log of this many records (for callgrind)
    createPalette();
    createButtonStyles();
    installButtonPainter();
    registerProgramPictures();
    testing_files::TempFolder dir{"tsr_playback_bench"};
    createSettings(makeSettings(dir.path().string(), dir.path().string()));
    createFolders(settings());
    const std::string mvr = settings().PATHSTD;
    measure(mvr, 50, steps / 10);  // warm-up: fonts, pictures, first paints
    if (only > 0) {
        const Result r = measure(mvr, only, steps);
        std::printf("records  us/step\n%7d  %7.1f\n", r.records, r.microsPerStep);
        return 0;
    }
    const Result shortLog = measure(mvr, 50, steps);
    const Result longLog = measure(mvr, 300, steps);
    std::printf("records  us/step  us to open and play\n%7d  %7.1f  %9.0f\n%7d  %7.1f  %9.0f\nratio 300/50: %.2f\n",
                shortLog.records, shortLog.microsPerStep, shortLog.microsToOpen, longLog.records, longLog.microsPerStep,
                longLog.microsToOpen, longLog.microsPerStep / shortLog.microsPerStep);
    return 0;
}

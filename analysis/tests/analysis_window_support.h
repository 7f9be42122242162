// The analysis windows on a small log folder: a start folder with MVR and REP, logs written through the
// table store, and helpers to press the toolbar's buttons and read the plot's labels.
#pragma once

#include "analysis/tests/log_fixture.h"
#include "analysis/ui/analysis_windows.h"
#include "platform/ui/controls.h"
#include "platform/testing/wait_until.h"
#include "platform/ui/draw_surface.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "shell/base/settings.h"
#include "shell/base/tests/exercise_test_script.h"

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace tsr::analysis_testing {

namespace fs = std::filesystem;
using testing_logs::Row;
using testing_logs::target;

using testing_wait::waitUntil;

/// Five records 12 s apart: own ship 45°/12 kn, target 1 closing to 2.0 at 00:00:36 then opening,
/// target 3 steady at 6.0; targets 2, 4 and 5 absent.
inline std::vector<Row> fiveRecords()
{
    std::vector<Row> rows;
    const double d1[] = {5.0, 4.0, 3.0, 2.0, 2.5};
    for (int i = 0; i < 5; ++i) {
        Row r;
        char time[9];
        std::snprintf(time, sizeof time, "00:00:%02d", 12 * i);
        r.time = time;
        r.ownCourse = 45;
        r.ownSpeed = 12;
        r.targets[0] = target(270, 10, 90, d1[i]);
        r.targets[0].relCourse = 250;
        r.targets[0].relSpeed = 20.5;
        r.targets[2] = target(0, 0, 180, 6);
        rows.push_back(r);
    }
    return rows;
}

class AnalysisWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_fixture::prepareWindows();
        createSettings(makeSettings(dir_.path().string(), dir_.path().string()));
        createFolders(settings());
    }
    void TearDown() override
    {
        for (Form* f : Form::liveWindows()) f->release();
        QApplication::processEvents();
        closeAll();
    }
    fs::path mvr() const { return settings().PATHSTD; }
    fs::path rep() const { return settings().PATHREP; }
    void log(const std::string& name, const std::vector<Row>& rows = fiveRecords(), const std::string& trailer = "#Crossing")
    {
        ASSERT_TRUE(testing_logs::writeLog((mvr() / name).string(), rows, trailer));
    }
    /// Opens the mode without a loop of its own: the plot, which opens the toolbar.
    void open()
    {
        plot = definePlotWindow();
        plot->activateNonBlocking();
        bar = Form::find("WinAna");
        ASSERT_NE(bar, nullptr);
    }
    void press(const char* button)
    {
        QTest::mouseClick(bar->control(button), Qt::LeftButton);
        QApplication::processEvents();
    }
    ComboList* list() const { return bar->get<ComboList>("cboMan"); }
    void choose(int value) { list()->setCurrentIndex(value - 1); }
    QString text(const char* label) const { return plot->get<QLabel>(label)->text(); }
    /// A mark of the plot (a dot, a ship glyph); null when there is none.
    const Mark* mark(const QString& name) const { return plot->surface()->mark(name); }
    bool visible(const QString& name) const { return mark(name) && mark(name)->shown; }
    QPoint at(const QString& name) const { return mark(name) ? mark(name)->where.topLeft() : QPoint(-999, -999); }
    /// A left click on a mark of the plot, where it stands, through the window as the mouse gives it.
    void clickMark(const QString& name)
    {
        ASSERT_NE(mark(name), nullptr) << name.toStdString();
        QTest::mouseClick(plot->surface(), Qt::LeftButton, {}, mark(name)->where.center() - plot->surface()->pos());
    }
    AnalysisState& state() const { return analysisMode()->s; }
    std::size_t kept() const { return plot->surface()->kept().size(); }

    testing_files::TempFolder dir_{"tsr_analysis"};
    Form* plot = nullptr;
    Form* bar = nullptr;
    testing_fixture::MessageRobot robot;
};

} // namespace tsr::analysis_testing

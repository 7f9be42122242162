// The radar window on a small exercise, for the window tests: "E1" with two targets, the trainee CADET.
#pragma once

#include "platform/table_store.h"
#include "platform/testing/test_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/draw_surface.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "radar/ui/radar_scope.h"
#include "radar/ui/radar_window.h"
#include "radar/file_names.h"
#include "radar/ui/ship_panel.h"
#include "shell/base/exercise_tables.h"
#include "shell/base/settings.h"
#include "shell/base/tests/exercise_test_script.h"
#include <QAbstractButton>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tsr {
namespace {

namespace fs = std::filesystem;
using testing_files::TempFolder;

/// Answers every message box with its "Ok" and keeps the texts it showed.
using testing_fixture::MessageRobot;

// Exercise "E1": own course 30, speed 12; target 1 at 45° / 6 mi (course 270, 10 kn from the start),
// target 2 at 300° / 8 mi without a starting row (it stands still).
class RadarWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        createSettings(makeSettings(folder.path().string(), folder.path().string()));
        createFolders(settings());
        setEndOfExercisePause(0);
        ASSERT_TRUE(createExerciseTables());
        Table* ex = table(kExesAlias);
        ex->appendBlank();
        ex->set("ID_EXES", std::string("E1"));
        ex->set("EXES_", std::string("  Crossing  "));
        ex->set("CURS_SH", 30.0);
        ex->set("V_SH", 12.0);
        ex->set("PEL_1", 45.0);
        ex->set("DIST_1", 6.0);
        ex->set("PEL_2", 300.0);
        ex->set("DIST_2", 8.0);
        Table* cel = table(kExescelAlias);
        cel->appendBlank();
        cel->set("ID_EXES", std::string("E1"));
        cel->set("TIME_", std::string("00:00:00"));
        cel->set("N_C", 1.0);
        cel->set("CURS_", 270.0);
        cel->set("V_", 10.0);
        w = defineWinRadar(trainee);
        ASSERT_NE(w, nullptr);
    }

    void TearDown() override
    {
        if (radarState().LSTART) STBYOFF();
        RELEASERADAR();
        processEvents();
        CLOSEEXES();
    }

    void press(const char* name, Form* on = nullptr)
    {
        auto* b = (on ? on : w)->get<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }

    QString text(const char* name) const { return w->get<Label>(name)->text(); }
    /// A mark of the scope (antenna dot, trail dot, target marker).
    const Mark& mark(const char* name) const
    {
        const Mark* m = w->surface()->mark(name);
        EXPECT_NE(m, nullptr) << name;
        static const Mark none;
        return m ? *m : none;
    }
    QPoint at(const char* name) const { return mark(name).where.topLeft(); }
    /// A left click on a mark, where it stands, as the mouse gives it.
    void clickMark(const char* name)
    {
        DrawSurface* s = w->surface();
        QTest::mouseClick(s, Qt::LeftButton, {}, mark(name).where.center() - s->pos());
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) TIMERRADAR();
    }

    std::vector<fs::path> logs() const
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(settings().PATHSTD)) out.push_back(e.path());
        return out;
    }

    TempFolder folder{"tsr_radar_ui"};
    std::string trainee = "CADET";
    Form* w = nullptr;
};

} // namespace
} // namespace tsr

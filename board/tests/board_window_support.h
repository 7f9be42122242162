// Driving WinBoard in tests: typing into its boxes, pressing its buttons, answering its message boxes.
#pragma once

#include "board/ui/board_window.h"
#include "common/palette.h"
#include "common/ui/own_button_paint.h"
#include "platform/testing/wait_until.h"
#include "platform/ui/controls.h"
#include "platform/ui/draw_surface.h"
#include "platform/ui/form.h"
#include "shell/base/settings.h"
#include "shell/base/tests/exercise_test_script.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace tsr::board_testing {

/// Answers every message box with its "Ok" and keeps the texts it showed.
using testing_fixture::MessageRobot;

class BoardWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        createPalette();
        createButtonStyles();
        installButtonPainter();
        w = defineWinBoard();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        if (Form* open = Form::find("WinBoard")) open->release();
        QApplication::processEvents();
    }
    /// Types a number as a trainee would: the old text selected and replaced.
    void type(const char* box, const QString& value)
    {
        auto* e = w->get<QLineEdit>(box);
        e->setFocus();
        e->selectAll();
        e->del();
        QTest::keyClicks(e, value);
    }
    void time(const char* box, const QString& value) { w->get<QLineEdit>(box)->setText(value); }
    void press(const char* button)
    {
        QTest::mouseClick(w->control(button), Qt::LeftButton);
        QApplication::processEvents();
    }
    QString label(const char* name) { return w->get<QLabel>(name)->text(); }
    bool rmEnabled() { return w->control("cmdRM")->isEnabled(); }
    std::size_t drawings() { return w->surface()->kept().size(); }
    /// Where a marker of the sheet stands (window pixels).
    QRect marker(const char* name)
    {
        const Mark* m = w->surface()->mark(name);
        EXPECT_NE(m, nullptr) << name;
        return m ? m->where : QRect();
    }
    void workedExample()
    {
        type("txtCurs", "0");
        type("txtV", "12.0");
        time("txtT1", "00:00");
        type("txtPel1", "45.0");
        type("txtDist1", "8.0");
        time("txtT2", "00:06");
        type("txtPel2", "43.0");
        type("txtDist2", "7.0");
    }
    Form* w = nullptr;
    MessageRobot robot;
};

} // namespace tsr::board_testing

// The report: the diagram window, saving it as an HTML page with the embedded picture in REP, the viewer. Run
// on a real X server for the browser.
#include "analysis/tests/analysis_window_support.h"

#include "analysis/report_diagram.h"

#include "platform/ui/browser.h"

#include <QAbstractButton>

namespace tsr {
namespace {

using analysis_testing::AnalysisWindows;
using testing_fixture::click;
using testing_fixture::Script;
namespace fs = std::filesystem;

class AnalysisReport : public AnalysisWindows {
protected:
    void playFirstLog()
    {
        log("TRAINEE_A_01.mvr");
        open();
        choose(1);
        press("cmdStart");
    }
    std::string report() const { return testing_files::readAll(rep() / "TRAINEE A 01.html"); }
};

TEST_F(AnalysisReport, ReportButtonActsOnlyAfterPlay)
{
    log("TRAINEE_A_01.mvr");
    open();
    choose(1);
    press("cmdSave");
    EXPECT_EQ(Form::find("WinSave"), nullptr);
}

TEST_F(AnalysisReport, SavingWritesThePageWithTheDiagramAndShowsIt)
{
    playFirstLog();
    QString viewerLabel;
    bool browserReady = false;
    std::size_t diagramDrawings = 0;
    Script script;
    script.then("WinSave", [&](Form* w) {
        EXPECT_EQ(w->size(), QSize(600, 640));
        EXPECT_EQ(w->pos(), QPoint(bar->x() + 50, 50));
        diagramDrawings = w->surface()->kept().size();
        click(w, "ButSave");
    });
    script.then("WinBrw", [&](Form* w) {
        viewerLabel = w->get<QLabel>("lbl1")->text();
        browserReady = w->get<Browser>("Browser")->readyState() >= Browser::Interactive;
        EXPECT_EQ(Form::find("WinSave"), nullptr);
        click(w, "ButCanc");
    });
    script.start();
    press("cmdSave");
    EXPECT_EQ(script.done(), script.size());
    EXPECT_GT(diagramDrawings, 20u);  // grid, panel line, course line, legs and symbols
    const std::string page = report();
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(viewerLabel, QStringLiteral("Файл отчета -  ") + QString::fromStdString((rep() / "TRAINEE A 01.html").string()));
    EXPECT_TRUE(browserReady);
    EXPECT_NE(page.find("<img src=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
    EXPECT_NE(page.find(cp(QStringLiteral("Судоводитель <U>TRAINEE A 01</U>"))), std::string::npos);
    EXPECT_NE(page.find("Crossing"), std::string::npos);
    // Target 1 was nearest, 2.0 miles, at 00:00:36; absent target 2 keeps record 1's time and 0.0.
    EXPECT_NE(page.find(cp(QStringLiteral("Цель № 1</td><td align=\"center\">00:00:36</td><td align=\"center\">2.0<"))),
              std::string::npos);
    EXPECT_NE(page.find(cp(QStringLiteral("Цель № 2</td><td align=\"center\">00:00:00</td><td align=\"center\">0.0<"))),
              std::string::npos);
    EXPECT_FALSE(fs::exists(rep() / "rdr.bmp"));
    EXPECT_FALSE(fs::exists(rep() / "rdr.png"));
    EXPECT_EQ(Form::find("WinBrw"), nullptr);
    EXPECT_NE(Form::find("frmPlan"), nullptr);
}

// A log whose stem shows no name in the list still gets its report, named after the stem, and the viewer.
TEST_F(AnalysisReport, ALogWithoutAListNameGetsAReportNamedAfterItsFile)
{
    log("_.mvr");
    open();
    choose(1);
    press("cmdStart");
    QString viewerLabel;
    Script script;
    script.then("WinSave", [](Form* w) { click(w, "ButSave"); });
    script.then("WinBrw", [&](Form* w) {
        viewerLabel = w->get<QLabel>("lbl1")->text();
        click(w, "ButCanc");
    });
    script.start();
    press("cmdSave");
    EXPECT_EQ(script.done(), script.size());
    const std::string page = testing_files::readAll(rep() / "_.html");
    EXPECT_EQ(page.rfind("<html>", 0), 0u);
    EXPECT_NE(page.find(cp(QStringLiteral("Судоводитель <U></U>"))), std::string::npos);
    EXPECT_EQ(viewerLabel, QStringLiteral("Файл отчета -  ") + QString::fromStdString((rep() / "_.html").string()));
}

TEST_F(AnalysisReport, CancelWritesNothingAndASecondSaveReplacesTheFirst)
{
    playFirstLog();
    Script cancel;
    cancel.then("WinSave", [](Form* w) { click(w, "ButCanc"); });
    cancel.start();
    press("cmdSave");
    EXPECT_FALSE(fs::exists(rep() / "TRAINEE A 01.html"));

    testing_files::writeAll(rep() / "TRAINEE A 01.html", "old report");
    Script save;
    save.then("WinSave", [](Form* w) { click(w, "ButSave"); });
    save.then("WinBrw", [](Form* w) { click(w, "ButCanc"); });
    save.start();
    press("cmdSave");
    EXPECT_EQ(report().rfind("<html>", 0), 0u);
}

// A key pressed while the window is in front.
void pressInFront(Form* w, Qt::Key key)
{
    w->raise();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
    QTest::keyClick(w->windowHandle(), key);
}

TEST_F(AnalysisReport, EscapeClosesTheReportWindowAsItsCancelAndTheViewerAsItsCloseButton)
{
    playFirstLog();
    Script cancel;
    cancel.then("WinSave", [](Form* w) { pressInFront(w, Qt::Key_Escape); });
    cancel.start();
    press("cmdSave");
    EXPECT_EQ(cancel.done(), cancel.size());
    EXPECT_EQ(Form::find("WinSave"), nullptr);
    EXPECT_FALSE(fs::exists(rep() / "TRAINEE A 01.html"));

    bool pageHadTheFocus = false;
    Script save;
    save.then("WinSave", [](Form* w) { click(w, "ButSave"); });
    save.then("WinBrw", [&](Form* w) {
        // Escape reaches the window also while the page has the keyboard.
        auto* page = w->get<Browser>("Browser");
        w->raise();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        page->setFocus();
        QWidget* focus = QApplication::focusWidget();
        pageHadTheFocus = focus && (focus == page || page->isAncestorOf(focus));
        pressInFront(w, Qt::Key_Escape);
    });
    save.start();
    press("cmdSave");
    EXPECT_EQ(save.done(), save.size());
    EXPECT_TRUE(pageHadTheFocus);
    EXPECT_EQ(Form::find("WinBrw"), nullptr);
    EXPECT_TRUE(fs::exists(rep() / "TRAINEE A 01.html"));
    EXPECT_NE(Form::find("frmPlan"), nullptr);  // the mode goes on
}

// The Play picture stands out from the toolbar's dark face, as the step arrows do, with and without the mouse on it.
TEST_F(AnalysisReport, ThePlayPictureReadsClearlyOnTheToolbarFaceWithAndWithoutTheMouse)
{
    open();
    auto* play = bar->get<OwnerButton>("cmdStart");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
    for (bool hover : {false, true}) {
        SCOPED_TRACE(hover ? "under the mouse" : "without the mouse");
        if (hover) QTest::mouseMove(play, QPoint(10, 10));
        ASSERT_TRUE(analysis_testing::waitUntil([&] { return play->hover() == hover; }));
        const QImage face = play->grab().toImage();
        const int ground = face.pixelColor(1, 1).lightness();
        int clear = 0;
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 18; ++x) clear += face.pixelColor(x, y).lightness() > ground + 100 ? 1 : 0;
        EXPECT_LT(ground, 100);   // the dark face of the toolbar's style
        EXPECT_GE(clear, 30);     // rim, spokes and hub, much lighter than the face
        if (const char* dir = std::getenv("TSR_SHOT_DIR"))
            bar->grab(QRect(460, 0, 200, 30)).save(QString::fromLocal8Bit(dir) + (hover ? "/cmdStart-hover.png" : "/cmdStart.png"));
    }
}

// The windows as drawn: grid, tracks and dots on the plot, the toolbar's pictures, a detail window's title.
TEST_F(AnalysisReport, PlotToolbarAndDetailWindowAsDrawn)
{
    // Records six minutes apart, so that the legs are long enough to see.
    std::vector<analysis_testing::Row> rows = analysis_testing::fiveRecords();
    for (int i = 0; i < 5; ++i) rows[static_cast<std::size_t>(i)].time = "00:" + std::string(i < 2 ? "0" : "") + std::to_string(6 * i) + ":00";
    log("TRAINEE_A_01.mvr", rows);
    open();
    choose(1);
    press("cmdStart");
    press("cmdAvt");
    press("cmdHome");
    clickMark("LblCel1");
    Form* detail = Form::find("frmCel1");
    ASSERT_NE(detail, nullptr);
    QApplication::processEvents();
    const QImage p = plot->grab().toImage();
    const QImage b = bar->grab().toImage();
    const QImage d = detail->grab().toImage();
    if (const char* dir = std::getenv("TSR_SHOT_DIR")) {
        p.save(QString::fromLocal8Bit(dir) + "/frmPlan.png");
        b.save(QString::fromLocal8Bit(dir) + "/WinAna.png");
        d.save(QString::fromLocal8Bit(dir) + "/frmCel1.png");
    }
    const int gridRow = plot->height() / 15;
    EXPECT_EQ(p.pixelColor(300, gridRow), QColor(196, 196, 196));
    EXPECT_EQ(p.pixelColor(2, 300), QColor(128, 128, 128));  // the frame's left edge
    // The own ship's first leg runs from the origin toward 45 degrees: 50 px along it the line is black.
    const auto darkNear = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (p.pixelColor(x + dx, y + dy).lightness() < 60) return true;
        return false;
    };
    EXPECT_TRUE(darkNear(435, 365));
    EXPECT_FALSE(darkNear(365, 435));
    EXPECT_EQ(p.pixelColor(at("LblCel1") + QPoint(2, 2)), QColor(200, 0, 0));
    // The dots lie above the grid lines: every pixel of the own dot is black, here on a grid row.
    const QRect own = mark("lblCel0")->where;
    EXPECT_TRUE(own.contains(own.left(), plot->height() * 6 / 15));
    for (int y = own.top(); y <= own.bottom(); ++y)
        for (int x = own.left(); x <= own.right(); ++x) EXPECT_EQ(p.pixelColor(x, y), QColor(0, 0, 0)) << x << "," << y;
    // The close button's cross is red on its opaque grey ground.
    const QPoint close = bar->control("cmdClose")->geometry().center();
    EXPECT_GT(b.pixelColor(close).red(), 150);
    EXPECT_EQ(d.pixelColor(5, 5), QColor(200, 0, 0));  // title in the target's colour
    EXPECT_EQ(d.pixelColor(5, 150), QColor(200, 180, 180));  // window in its pale shade
}

// A six-minute mark is a box with the corners (r - 2, c - 2) and (r + 1, c + 2) around the track's point.
TEST_F(AnalysisReport, SixMinuteMarkBoxesCoverTheirCornersExactly)
{
    // The own ship runs east for two records six minutes apart; the target stays far off.
    std::vector<analysis_testing::Row> rows = analysis_testing::fiveRecords();
    rows.resize(2);
    rows[1].time = "00:06:00";
    for (auto& r : rows) {
        r.ownCourse = 90;
        r.targets[0] = analysis_testing::target(0, 0, 0, 0);
    }
    log("TRAINEE_A_01.mvr", rows);
    open();
    choose(1);
    press("cmdStart");
    const ReportDiagram d = PAINTREP(state().AMANEVR, state().ALCEL);
    ASSERT_FALSE(d.rects.empty());
    const int top = static_cast<int>(d.rects[0].from.row), left = static_cast<int>(d.rects[0].from.col);
    const int bottom = static_cast<int>(d.rects[0].to.row), right = static_cast<int>(d.rects[0].to.col);
    EXPECT_EQ(bottom - top, 3);
    EXPECT_EQ(right - left, 4);
    QImage shot;
    Script script;
    script.then("WinSave", [&](Form* w) {
        QApplication::processEvents();
        shot = w->grab().toImage();
        if (const char* dir = std::getenv("TSR_SHOT_DIR")) shot.save(QString::fromLocal8Bit(dir) + "/WinSave.png");
        click(w, "ButCanc");
    });
    script.start();
    press("cmdSave");
    ASSERT_EQ(script.done(), script.size());
    const auto black = [&](int row, int col) { return shot.pixelColor(col, row).lightness() < 60; };
    for (auto [row, col] : {std::pair{top, left}, {top, right}, {bottom, left}, {bottom, right}})
        EXPECT_TRUE(black(row, col)) << row << "," << col;
    // Nothing one pixel below the box's left part or right of its top edge.
    EXPECT_FALSE(black(bottom + 1, left));
    EXPECT_FALSE(black(bottom + 1, left + 1));
    EXPECT_FALSE(black(top, right + 1));
    EXPECT_FALSE(black(top - 1, right));
}

} // namespace
} // namespace tsr

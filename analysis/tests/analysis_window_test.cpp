// The analysis windows driven through their named controls: the log list, playback, zoom and pan, the
// detail windows, deletion and closing the mode.
#include "analysis/tests/analysis_window_support.h"

#include "platform/ui/owner_button.h"
#include "platform/ui/desktop_services.h"

#include <QAbstractButton>

namespace tsr {
namespace {

using analysis_testing::AnalysisWindows;
using analysis_testing::waitUntil;
namespace fs = std::filesystem;

// A list entry: a blank, the name part filled to 34 characters, "| " and the file's date.
QString entryFor(const std::string& stem)
{
    QString part = QString::fromStdString(stem).leftJustified(34, ' ', true);
    return " " + part + "| " + QDate::currentDate().toString("dd.MM.yyyy");
}

TEST_F(AnalysisWindows, OpensAboveThePlotWithTheLogListAndNothingChosen)
{
    log("TRAINEE_A_01.mvr");
    log("TRAINEE_A_02.mvr");
    open();
    const QSize screen = screenSize();
    EXPECT_EQ(plot->geometry(), QRect((screen.width() - 1024) / 2, 40, 1024, screen.height() - taskbarHeight() - 60));
    EXPECT_EQ(bar->geometry(), QRect(plot->x(), 10, 1024, 30));
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->itemText(0), entryFor("TRAINEE A 01"));
    EXPECT_EQ(list()->itemText(1).size(), 47);
    EXPECT_EQ(list()->value(), 0);
    EXPECT_EQ(text("lblExer"), "");
    for (const char* b : {"cmdHome", "cmdPrev", "cmdNext", "cmdEnd"}) EXPECT_FALSE(bar->control(b)->isEnabled()) << b;
    for (const char* b : {"cmdStart", "cmdDel", "cmdClose", "cmdLupaP"}) EXPECT_EQ(bar->get<OwnerButton>(b)->cargo(), "6");
    EXPECT_EQ(bar->control("cboMan")->toolTip(), "Выбор результата маневрирования");
    for (const char* c : {"lblCel0", "lblOwnSh", "LblCel1", "CSLblCel1"}) EXPECT_FALSE(visible(c)) << c;
    EXPECT_FALSE(plot->timer("TmrPlan")->isActive());
    // Nothing is chosen: the commands do nothing.
    press("cmdStart");
    press("cmdDel");
    EXPECT_EQ(kept(), 0u);
    EXPECT_TRUE(robot.seen.isEmpty());
}

TEST_F(AnalysisWindows, ChoosingALogShowsItsTitleAndFirstRecord)
{
    log("TRAINEE_A_01.mvr");
    open();
    choose(1);
    EXPECT_EQ(list()->value(), 1);
    EXPECT_EQ(text("lblExer"), "Crossing");
    EXPECT_EQ(text("lblOwn"), "00:00:00    Кн = 45.0°    Vн = 12.0");
    EXPECT_FALSE(state().LSTARTANAL);
    EXPECT_FALSE(state().LSHOWLINE);
    EXPECT_EQ(state().recordCount(), 5);
}

// The exercise title is shown as its text, whatever markup characters it holds.
TEST_F(AnalysisWindows, TheTitleIsShownAsPlainText)
{
    const std::string title = "<img src=x><script>x</script>Tom & Jerry";
    log("TRAINEE_A_01.mvr", analysis_testing::fiveRecords(), "#" + title);
    open();
    choose(1);
    auto* exer = plot->get<QLabel>("lblExer");
    EXPECT_EQ(exer->text(), QString::fromStdString(title));
    EXPECT_EQ(exer->textFormat(), Qt::PlainText);
    EXPECT_GE(exer->width(), exer->fontMetrics().horizontalAdvance(QString::fromStdString(title)));
}

TEST_F(AnalysisWindows, PlayDrawsThePresentTargetsAndStepsEverySixHundredMilliseconds)
{
    log("TRAINEE_A_01.mvr");
    open();
    choose(1);
    press("cmdStart");
    EXPECT_TRUE(state().LSTARTANAL);
    EXPECT_TRUE(state().LSHOWLINE);
    // The grey course line, then per record 2..5 the own leg and the legs of targets 1 and 3.
    EXPECT_EQ(kept(), 1u + 4u * 3u);
    for (const char* c : {"lblCel0", "lblOwnSh", "LblCel1", "CSLblCel1", "LblCel3", "CSLblCel3"}) EXPECT_TRUE(visible(c)) << c;
    for (const char* c : {"LblCel2", "CSLblCel2", "LblCel4", "LblCel5"}) EXPECT_FALSE(visible(c)) << c;
    EXPECT_EQ(at("lblCel0"), QPoint(400, 400));
    EXPECT_EQ(at("lblOwnSh"), QPoint(393, 393));
    // Target 1 starts 5 miles east at 20 px per mile: its glyph 7 px up-left, its dot 1 px up-left.
    EXPECT_EQ(at("CSLblCel1"), QPoint(493, 393));
    EXPECT_EQ(at("LblCel1"), QPoint(499, 399));
    EXPECT_EQ(text("lblOwn"), "00:00:00     Кн = 45.0°    Vн = 12.0");
    EXPECT_TRUE(plot->timer("TmrPlan")->isActive());
    ASSERT_TRUE(waitUntil([&] { return text("lblOwn").startsWith("00:00:12"); }, 2000));
    ASSERT_TRUE(waitUntil([&] { return state().IMANEVR == 5 && !plot->timer("TmrPlan")->isActive(); }, 5000));
    EXPECT_TRUE(text("lblOwn").startsWith("00:00:48"));
    // Playing again draws the same picture once more.
    press("cmdStart");
    EXPECT_EQ(kept(), 2u * (1u + 4u * 3u));
    EXPECT_EQ(state().IMANEVR, 1);
}

TEST_F(AnalysisWindows, HandStepsStayWithinRecordsTwoToNMinusOne)
{
    log("TRAINEE_A_01.mvr");
    open();
    choose(1);
    press("cmdStart");
    press("cmdAvt");
    EXPECT_FALSE(plot->timer("TmrPlan")->isActive());
    EXPECT_EQ(bar->get<QAbstractButton>("cmdAvt")->text(), "Ручное");
    for (const char* b : {"cmdHome", "cmdPrev", "cmdNext", "cmdEnd"}) EXPECT_TRUE(bar->control(b)->isEnabled()) << b;
    struct Step { const char* button; const char* time; };
    const Step steps[] = {{"cmdPrev", "00:00:12"}, {"cmdEnd", "00:00:36"}, {"cmdNext", "00:00:36"},
                          {"cmdHome", "00:00:12"}, {"cmdNext", "00:00:24"}, {"cmdPrev", "00:00:12"}};
    for (const Step& s : steps) {
        press(s.button);
        EXPECT_TRUE(text("lblOwn").startsWith(s.time)) << s.button << " " << text("lblOwn").toStdString();
    }
    press("cmdAvt");
    EXPECT_EQ(bar->get<QAbstractButton>("cmdAvt")->text(), "Автомат.");
    EXPECT_FALSE(bar->control("cmdHome")->isEnabled());
    EXPECT_TRUE(plot->timer("TmrPlan")->isActive());
}

TEST_F(AnalysisWindows, ZoomAndPanRedrawAndCarryOverToTheNextLog)
{
    log("TRAINEE_A_01.mvr");
    log("TRAINEE_A_02.mvr");
    open();
    choose(1);
    press("cmdLupaP");  // tracks not drawn yet: nothing
    EXPECT_EQ(state().NMAS, 1);
    press("cmdStart");
    press("cmdAvt");
    const std::size_t drawn = kept();
    press("cmdLupaP");
    EXPECT_EQ(state().NMAS, 2);
    EXPECT_NEAR(state().M, 400.0 / 15, 1e-9);
    EXPECT_EQ(kept(), drawn);  // erased and drawn anew, not added
    EXPECT_EQ(at("CSLblCel1"), QPoint(400 + static_cast<int>(5 * 400.0 / 15) - 7, 393));
    press("cmdUp");
    EXPECT_EQ(state().ARCCENT.row, 350);
    EXPECT_EQ(at("lblOwnSh"), QPoint(393, 343));
    press("cmdLupaM");
    press("cmdLupaM");  // already at the widest scale
    EXPECT_EQ(state().NMAS, 1);
    press("cmdLupaP");
    choose(2);
    EXPECT_EQ(kept(), 0u);
    press("cmdStart");
    EXPECT_EQ(state().NMAS, 2);
    EXPECT_EQ(state().ARCCENT.row, 350);
}

TEST_F(AnalysisWindows, DetailWindowFollowsPlaybackAndClosesOnAClick)
{
    log("TRAINEE_A_01.mvr");
    open();
    choose(1);
    press("cmdStart");
    press("cmdAvt");
    clickMark("LblCel1");
    Form* d = Form::find("frmCel1");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->geometry(), QRect(bar->x() + 20, 20, 270, 300));
    EXPECT_EQ(d->get<QLabel>("lblTitl")->text(), "Цель №1");
    EXPECT_EQ(d->get<QLabel>("lblD")->text(), "Dц  5.0");
    EXPECT_EQ(d->get<QLabel>("lblK")->text(), "Кц 270.0°");
    EXPECT_EQ(d->get<QLabel>("lblOV")->text(), "Vо 20.5");
    EXPECT_EQ(d->surface()->kept().size() > 0, true);
    clickMark("CSLblCel1");  // the glyph names the same window
    EXPECT_EQ(Form::find("frmCel1"), d);
    press("cmdEnd");
    EXPECT_EQ(d->get<QLabel>("lblD")->text(), "Dц  2.0");
    QTest::mouseClick(d->control("lblTitl"), Qt::LeftButton);  // the title drags, it does not close
    EXPECT_EQ(Form::find("frmCel1"), d);
    QTest::mouseClick(d->control("lblK"), Qt::LeftButton);
    EXPECT_EQ(Form::find("frmCel1"), nullptr);
    // Play closes the detail windows.
    clickMark("LblCel3");
    ASSERT_NE(Form::find("frmCel3"), nullptr);
    press("cmdStart");
    EXPECT_EQ(Form::find("frmCel3"), nullptr);
}

TEST_F(AnalysisWindows, DeletionAfterUdalitOpensTheFirstLogOfTheNewList)
{
    log("TRAINEE_A_01.mvr", analysis_testing::fiveRecords(), "#First");
    log("TRAINEE_A_02.mvr", analysis_testing::fiveRecords(), "#Second");
    log("TRAINEE_A_03.mvr", analysis_testing::fiveRecords(), "#Third");
    open();
    choose(2);
    robot.answer("But2");  // Отмена
    press("cmdDel");
    ASSERT_EQ(robot.seen.size(), 1);
    EXPECT_EQ(robot.seen[0], "Удалить данные маневрирования\r\nTRAINEE A 02");
    EXPECT_TRUE(fs::exists(mvr() / "TRAINEE_A_02.mvr"));
    EXPECT_EQ(list()->value(), 2);
    robot.answer("But1");  // Удалить
    press("cmdDel");
    EXPECT_FALSE(fs::exists(mvr() / "TRAINEE_A_02.mvr"));
    ASSERT_EQ(list()->count(), 2);
    EXPECT_TRUE(list()->itemText(1).startsWith(" TRAINEE A 03"));
    EXPECT_EQ(list()->value(), 1);
    EXPECT_EQ(text("lblExer"), "First");
}

// A log a running exercise still writes cannot be deleted; after the refusal the list and the plot stay on the log
// that was shown, wherever it stands in the list, and no second message follows.
TEST_F(AnalysisWindows, ARefusedDeletionStaysOnTheLogThatWasShown)
{
    for (int running : {1, 2}) {
        SCOPED_TRACE(running);
        fs::remove_all(mvr());
        fs::create_directories(mvr());
        log("TRAINEE_A_01.mvr", analysis_testing::fiveRecords(), "#First");
        log("TRAINEE_A_02.mvr", analysis_testing::fiveRecords(), "#Second");
        const std::string held = (mvr() / QStringLiteral("TRAINEE_A_0%1.mvr").arg(running).toStdString()).string();
        ASSERT_TRUE(useTable(held, "RADARLOG", true));  // as the radar holds the log of its run
        open();
        choose(running);  // refused while the run writes it: "еще записывается"
        ASSERT_EQ(robot.seen.size(), 1);
        const QString title = text("lblExer"), own = text("lblOwn");
        const std::size_t drawn = kept();
        robot.seen.clear();
        press("cmdDel");  // "Удалить", then the refusal's "Ok"
        ASSERT_EQ(robot.seen.size(), 2);
        EXPECT_TRUE(robot.seen[0].startsWith("Удалить данные маневрирования"));
        EXPECT_TRUE(robot.seen[1].startsWith("Данные маневрирования сейчас используются")) << robot.seen[1].toStdString();
        EXPECT_TRUE(fs::exists(held));
        EXPECT_EQ(list()->count(), 2);
        EXPECT_EQ(list()->value(), running);
        EXPECT_EQ(text("lblExer"), title);
        EXPECT_EQ(text("lblOwn"), own);
        EXPECT_EQ(kept(), drawn);
        closeTable("RADARLOG");
        bar->release();
        QApplication::processEvents();
        robot.seen.clear();
    }
}

TEST_F(AnalysisWindows, DeletingTheOnlyLogLeavesAnEmptyList)
{
    log("TRAINEE_A_01.mvr");
    open();
    choose(1);
    press("cmdStart");
    const std::size_t drawn = kept();
    robot.answer("But1");
    press("cmdDel");
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(list()->value(), 0);
    EXPECT_EQ(kept(), drawn);  // the plot keeps what it showed
}

// A log that cannot be read says in a message box what is wrong with it, and cannot be played.
TEST_F(AnalysisWindows, ADamagedLogIsRefusedWithAMessageAndCannotBePlayed)
{
    testing_files::writeAll(mvr() / "BROKEN_01.mvr", "not a table");
    log("DAMAGED_01.mvr");
    // DIST_1 of record 3 holds no number: it must not read as a closest approach of 0.0 miles.
    const std::string good = testing_files::readAll(mvr() / "DAMAGED_01.mvr");
    testing_files::writeAll(mvr() / "DAMAGED_01.mvr", good.substr(0, 1474 + 201 * 2 + 32) + "??? " +
                                                        good.substr(1474 + 201 * 2 + 36));
    open();
    const QString expected[] = {
        "Файл не читается как журнал маневрирования:\r\nон поврежден или не является таблицей",
        "Журнал маневрирования поврежден:\r\nзапись 3, поле DIST_1: \"???\" - не число",
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        choose(i + 1);
        ASSERT_TRUE(waitUntil([&] { return robot.seen.size() == i + 1; }));
        EXPECT_EQ(robot.seen.back(), expected[i]);
        EXPECT_EQ(text("lblOwn"), "");
        EXPECT_EQ(text("lblExer"), i == 0 ? "" : "Crossing");  // the title still says which exercise it was
        EXPECT_EQ(state().recordCount(), 0);
        press("cmdStart");
        press("cmdSave");
        EXPECT_FALSE(state().LSTARTANAL);
        EXPECT_EQ(kept(), 0u);
        EXPECT_EQ(Form::find("WinSave"), nullptr);
    }
}

TEST_F(AnalysisWindows, AltF4OnThePlotDoesNothingAndCloseEndsTheModeLeavingOtherTables)
{
    log("TRAINEE_A_01.mvr");
    const std::string other = (dir_.path() / "other.dbf").string();
    ASSERT_TRUE(createTable(other, manoeuvreLogFields()));
    ASSERT_TRUE(useTable(other, "OTHER", false));
    open();
    choose(1);
    press("cmdStart");
    clickMark("LblCel1");
    plot->requestClose();
    EXPECT_EQ(Form::find("frmPlan"), plot);
    press("cmdClose");
    EXPECT_EQ(Form::find("frmPlan"), nullptr);
    EXPECT_EQ(Form::find("WinAna"), nullptr);
    EXPECT_EQ(Form::find("frmCel1"), nullptr);
    EXPECT_EQ(analysisMode(), nullptr);
    EXPECT_NE(table("OTHER"), nullptr);  // a running radar's tables stay open
}

} // namespace
} // namespace tsr

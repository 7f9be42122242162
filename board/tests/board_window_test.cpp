// The board window driven through its named controls: the worked examples, refusals, clearing, the button rule.
#include "board/tests/board_window_support.h"

#include <map>

namespace tsr {
namespace {

using board_testing::BoardWindow;
using testing_wait::waitUntil;

const char* const kResultLabels[] = {"lblDk", "lblTk", "lblKc", "lblVc", "lblKo", "lblVo", "lblDk2", "lblTk2", "lblKo2", "lblVo2"};
const char* const kCaptions[] = {"Dкр=", "Tкр=", "Кц=", "Vц=", "Кo=", "Vo=", "Dкр=", "Tкр=", "Кo=", "Vo="};


TEST_F(BoardWindow, OpensWithItsInitialValues)
{
    EXPECT_EQ(w->size(), QSize(960, 740));
    EXPECT_FALSE(rmEnabled());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(label(kResultLabels[i]), QString(kCaptions[i])) << kResultLabels[i];
    for (const char* m : {"lblT1", "lblT2", "lblTM"}) EXPECT_EQ(marker(m).x(), -10) << m;
    EXPECT_EQ(w->get<QLineEdit>("txtV")->text(), "12.0");
    EXPECT_EQ(w->get<QLineEdit>("txtT1")->text(), "00:00");
    EXPECT_EQ(w->get<QLineEdit>("txtT2")->text(), "00:06");
    for (const char* box : {"txtCurs", "txtPel1", "txtDist1", "txtPel2", "txtDist2", "txtCurs2", "txtV2", "txtDM"})
        EXPECT_EQ(w->get<NumberBox>(box)->value(), 0.0) << box;
    EXPECT_EQ(w->get<QLineEdit>("txtTM")->text(), "0");
    EXPECT_EQ(w->get<RadioGroup>("rgpDT")->value(), 1);
    EXPECT_EQ(w->get<OwnerButton>("cmdRC")->cargo(), "1");
    EXPECT_TRUE(w->surface()->mark("lblT1")->blinking);
}

TEST_F(BoardWindow, WorkedExampleThenAvoidingManoeuvreByDistance)
{
    workedExample();
    press("cmdRC");
    EXPECT_EQ(label("lblDk"), "Dкр=1.9");
    EXPECT_EQ(label("lblTk"), "Tкр=00:44:36");
    EXPECT_EQ(label("lblKc"), "Кц=307.1°");
    EXPECT_EQ(label("lblVc"), "Vц=11.0");
    EXPECT_EQ(label("lblKo"), "Кo=238.7°");
    EXPECT_EQ(label("lblVo"), "Vo=10.3");
    EXPECT_TRUE(rmEnabled());
    EXPECT_EQ(marker("lblT1").topLeft(), QPoint(567, 172));  // top-left corner on fix point 1
    EXPECT_EQ(marker("lblT2").topLeft(), QPoint(537, 190));
    EXPECT_GT(drawings(), 0u);
    EXPECT_TRUE(robot.seen.isEmpty());

    type("txtCurs2", "60.0");
    type("txtV2", "12.0");
    type("txtDM", "5.0");
    press("cmdRM");
    EXPECT_EQ(label("lblDk2"), "Dкр=4.1");
    EXPECT_EQ(label("lblTk2"), "Tкр=00:07:48");
    EXPECT_EQ(label("lblKo2"), "Кo=271.90°");
    EXPECT_EQ(label("lblVo2"), "Vo=19.18");
    EXPECT_EQ(label("lblDk"), "Dкр=1.9");  // the first panel stays
    EXPECT_FALSE(rmEnabled());
    EXPECT_NE(marker("lblTM").x(), -10);
}

TEST_F(BoardWindow, DistanceBelowTheClosestIsRaisedInItsBox)
{
    workedExample();
    press("cmdRC");
    type("txtCurs2", "60.0");
    type("txtV2", "12.0");
    type("txtDM", "0.5");
    press("cmdRM");
    EXPECT_EQ(w->get<QLineEdit>("txtDM")->text(), "1.9");
    EXPECT_EQ(label("lblTk2"), "Tкр=00:00:12");
}

TEST_F(BoardWindow, RefusalsLeaveTheBoardAsItWas)
{
    workedExample();
    press("cmdRC");
    const std::size_t drawn = drawings();
    struct Case { const char* box; const char* value; const char* message; };
    const Case cases[] = {
        {"txtV", "0", "Скорость собственнного судна равна нулю."},
        {"txtDist1", "0.9", "Дистанция равна нулю."},
        {"txtDist2", "0.5", "Дистанция равна нулю."},
    };
    for (const Case& c : cases) {
        workedExample();
        type(c.box, c.value);
        robot.seen.clear();
        press("cmdRC");
        ASSERT_TRUE(waitUntil([&] { return !robot.seen.isEmpty(); })) << c.box;
        EXPECT_EQ(robot.seen, QStringList{QString(c.message)}) << c.box;
        EXPECT_EQ(drawings(), drawn) << c.box;
        EXPECT_TRUE(rmEnabled()) << c.box;
        EXPECT_EQ(label("lblDk"), "Dкр=1.9") << c.box;
    }
}

TEST_F(BoardWindow, ResultOffTheBoardClearsItFirst)
{
    workedExample();
    press("cmdRC");
    type("txtPel1", "90.0");
    type("txtDist1", "11.0");
    type("txtPel2", "90.0");
    type("txtDist2", "10.0");
    press("cmdRC");
    ASSERT_TRUE(waitUntil([&] { return !robot.seen.isEmpty(); }));
    EXPECT_EQ(robot.seen, QStringList{QString("Превышен диапазон расчетных данных.")});
    EXPECT_EQ(drawings(), 0u);
    EXPECT_FALSE(rmEnabled());
    EXPECT_EQ(label("lblDk"), "Dкр=");
    for (const char* m : {"lblT1", "lblT2", "lblTM"}) EXPECT_EQ(marker(m).x(), -10) << m;
}

TEST_F(BoardWindow, NoManoeuvrePointEndsWithAMessageAndKeepsTheBoard)
{
    workedExample();
    press("cmdRC");
    const std::size_t drawn = drawings();
    w->get<RadioGroup>("rgpDT")->setValue(2);
    type("txtTM", "61");
    press("cmdRM");
    ASSERT_TRUE(waitUntil([&] { return !robot.seen.isEmpty(); }));
    EXPECT_EQ(robot.seen, QStringList{QString("Точка начала маневра вне расчетного диапазона.")});
    EXPECT_EQ(drawings(), drawn);
    EXPECT_EQ(label("lblDk2"), "Dкр=");
    EXPECT_TRUE(rmEnabled());
}

TEST_F(BoardWindow, ClearingKeepsTypedValuesAndDisablesTheManoeuvre)
{
    workedExample();
    w->get<RadioGroup>("rgpDT")->setValue(2);
    press("cmdRC");
    press("cmdCM");
    EXPECT_EQ(drawings(), 0u);
    EXPECT_FALSE(rmEnabled());
    EXPECT_EQ(label("lblKc"), "Кц=");
    EXPECT_EQ(marker("lblT1").x(), -10);
    EXPECT_EQ(marker("lblT1").y(), 172);  // rows stay
    EXPECT_EQ(w->get<NumberBox>("txtPel1")->value(), 45.0);
    EXPECT_EQ(w->get<RadioGroup>("rgpDT")->value(), 2);
    press("cmdCM");  // on a clear board: nothing changes
    EXPECT_EQ(drawings(), 0u);
}

TEST_F(BoardWindow, TwoCalculationsInARowKeepBothDrawings)
{
    workedExample();
    press("cmdRC");
    const std::size_t first = drawings();
    type("txtDist1", "6.0");
    press("cmdRC");
    EXPECT_GT(drawings(), first);  // the first calculation's lines stay under the second's
    EXPECT_NE(label("lblDk"), "Dкр=1.9");
}

TEST_F(BoardWindow, ClosingAndReopeningStartsFromTheInitialValues)
{
    workedExample();
    press("cmdRC");
    press("cmdClose");
    QApplication::processEvents();
    EXPECT_EQ(Form::find("WinBoard"), nullptr);
    w = defineWinBoard();
    EXPECT_EQ(w->get<NumberBox>("txtPel1")->value(), 0.0);
    EXPECT_EQ(label("lblDk"), "Dкр=");
    EXPECT_FALSE(rmEnabled());
    EXPECT_EQ(drawings(), 0u);
}

TEST_F(BoardWindow, ASecondOpeningBringsTheOpenBoardToTheFront)
{
    PLANSHET();  // returns at once: the board is already open
    EXPECT_EQ(Form::find("WinBoard"), w);
    int boards = 0;
    for (Form* f : Form::liveWindows()) boards += f->objectName() == "WinBoard" ? 1 : 0;
    EXPECT_EQ(boards, 1);
}

} // namespace
} // namespace tsr

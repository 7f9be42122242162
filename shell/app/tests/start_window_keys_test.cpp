// The start window from the keyboard, on a real X server: Tab through the six buttons, Enter or Space presses one.
#include "platform/testing/wait_until.h"
#include "platform/ui/drawing.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/desktop_services.h"
#include "shell/app/tests/start_window_fixture.h"

#include <QTest>
#include <fstream>

#include <gtest/gtest.h>

namespace tsr {
namespace {

constexpr Rgb kMiddle{196, 196, 196}, kBlack{0, 0, 0};

TEST_F(StartWindow, TabTakesTheFocusThroughTheSixButtonsInTheirOrderEnterAndSpacePressThem)
{
    std::ofstream(root / "start" / "Korvane.chm") << "ITSF";
    std::vector<std::string> pressed;
    modeEntries().LOADDATA = [&] { pressed.push_back("radar"); };
    modeEntries().ANALIZMAN = [&] { pressed.push_back("analysis"); };
    modeEntries().PLANSHET = [&] { pressed.push_back("board"); };
    modeEntries().TESTER = [&] { pressed.push_back("test"); };
    setOpenWithAssociatedProgramHook([&](const QString&) {
        pressed.push_back("help");
        return true;
    });
    spl->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(spl));
    // It opens with the focus on none of its buttons.
    EXPECT_EQ(dynamic_cast<OwnerButton*>(QApplication::focusWidget()), nullptr);

    struct Step { const char* button; int row; Qt::Key press; const char* mode; };
    const Step steps[] = {
        {"TitbtnR", 25, Qt::Key_Return, "radar"}, {"TitbtnA", 70, Qt::Key_Space, "analysis"},
        {"TitbtnP", 115, Qt::Key_Enter, "board"}, {"TitbtnT", 160, Qt::Key_Space, "test"},
        {"TitbtnS", 205, Qt::Key_Return, "help"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        QTest::keyClick(spl->windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), spl->control(s.button));
        // The focus shows as the style's light outline around the button, on the dark window.
        QApplication::processEvents();
        const QImage shot = spl->grab().toImage();
        EXPECT_EQ(fromQColor(shot.pixelColor(289, s.row + 20)), kMiddle);
        EXPECT_EQ(fromQColor(shot.pixelColor(289, s.row + 65)), kBlack);  // the next button's stays as it was
        QTest::keyClick(spl->windowHandle(), s.press);
        ASSERT_FALSE(pressed.empty());
        EXPECT_EQ(pressed.back(), s.mode);
    }
    EXPECT_EQ(pressed.size(), std::size(steps));
    QTest::keyClick(spl->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), spl->control("TitbtnC"));
    QTest::keyClick(spl->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), spl->control("TitbtnR"));  // round again
    QTest::keyClick(spl->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), spl->control("TitbtnC"));
    if (const char* dir = std::getenv("TSR_SHOT_DIR")) spl->grab().save(QString::fromLocal8Bit(dir) + "/WinSpl-focus.png");
    // The last button ends the program, from the keyboard as with the mouse.
    QTest::keyClick(spl->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(Form::find("WinSpl"), nullptr);
    setOpenWithAssociatedProgramHook({});
    modeEntries() = {};
}

} // namespace
} // namespace tsr

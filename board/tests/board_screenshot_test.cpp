// The board after the worked example on a real X server: the sheet, the fixes, the vectors and the relative motion.
#include "board/tests/board_window_support.h"

#include <cstdlib>

namespace tsr {
namespace {

using board_testing::BoardWindow;

TEST_F(BoardWindow, SheetAfterTheWorkedExample)
{
    workedExample();
    press("cmdRC");
    type("txtCurs2", "60.0");
    type("txtV2", "12.0");
    type("txtDM", "5.0");
    press("cmdRM");
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QImage shot = w->grab().toImage();
    // Spot checks of what a navigator would see: sheet ground, own vector (blue), relative motion (red, magenta).
    EXPECT_EQ(shot.pixelColor(30, 30), QColor(255, 255, 255));
    auto hasColour = [&](QColor c) {
        for (int y = 20; y < 720; ++y)
            for (int x = 20; x < 720; ++x)
                if (shot.pixelColor(x, y) == c) return true;
        return false;
    };
    EXPECT_TRUE(hasColour(QColor(0, 0, 255)));
    EXPECT_TRUE(hasColour(QColor(255, 0, 0)));
    EXPECT_TRUE(hasColour(QColor(255, 0, 255)));
    EXPECT_TRUE(hasColour(QColor(0, 130, 31)));
    if (const char* dir = std::getenv("TSR_SHOT_DIR")) shot.save(QString::fromLocal8Bit(dir) + "/WinBoard.png");
}

} // namespace
} // namespace tsr

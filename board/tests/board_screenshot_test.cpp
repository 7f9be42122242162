// The board after the worked example on a real X server: the sheet, the fixes, the vectors and the relative motion.
#include "board/tests/board_window_support.h"
#include "board/ui/sheet_picture.h"

#include <cmath>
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

// All 36 bearing numbers stand inside the sheet picture and inside its 10-mile ring, each with its ink drawn.
TEST(SheetPicture, EveryBearingNumberIsInsideThePicture)
{
    const QImage sheet = drawSheetPicture();
    const QPointF centre(sheet.width() / 2.0, sheet.height() / 2.0);
    for (int b = 0; b < 360; b += 10) {
        const QRectF box = degreeLabelBox(b);
        EXPECT_TRUE(QRectF(sheet.rect()).contains(box)) << b;
        for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            EXPECT_LT(std::hypot(corner.x() - centre.x(), corner.y() - centre.y()), sheet.width() / 2.0) << b;
        int ink = 0;
        const QRect r = box.toAlignedRect() & sheet.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) ink += QColor(sheet.pixel(x, y)).green() > QColor(sheet.pixel(x, y)).red() + 40;
        EXPECT_GT(ink, 8) << b;
    }
}

} // namespace
} // namespace tsr

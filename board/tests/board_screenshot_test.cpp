// The board after the worked example on a real X server: the sheet, the fixes, the vectors and the relative motion.
#include "board/tests/board_window_support.h"
#include "board/ui/sheet_picture.h"

#include <QPainter>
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

// The sheet is a picture of two colours, and the board shows it stretched to 700 x 700 pixel by pixel, so that it
// stays in those two colours on the screen.
TEST_F(BoardWindow, TheSheetShowsInItsTwoColoursStretchedPixelByPixel)
{
    const QImage sheet = drawSheetPicture();
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QColor c = sheet.pixelColor(x, y);
            ASSERT_TRUE(c == QColor(255, 255, 255) || c == QColor(0, 130, 31)) << x << "," << y;
        }
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QImage shown = w->grab(QRect(20, 20, 700, 700)).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage stretched = sheet.scaled(700, 700, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differing = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 700; ++x) differing += (shown.pixel(x, y) & 0xFFFFFF) != (stretched.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

// No bearing line, ring or tick touches a bearing number: around the ink of each number the sheet holds exactly
// what the number alone draws on white.
TEST(SheetPicture, EveryBearingNumberStandsClearOfItsLine)
{
    const QImage sheet = drawSheetPicture();
    for (int b = 0; b < 360; b += 10) {
        QImage alone(sheet.size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            drawDegreeNumber(p, b);
        }
        QRect ink;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if ((alone.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty()) << b;
        const QRect around = ink.adjusted(-1, -1, 1, 1);
        int stray = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) stray += sheet.pixel(x, y) != alone.pixel(x, y);
        EXPECT_EQ(stray, 0) << "something crosses the number " << b;
    }
}

} // namespace
} // namespace tsr

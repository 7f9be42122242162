// Outlines and pictures as the painter draws them: whole rounded corners, key colours made transparent,
// smooth drawings put on the key without fringes.
#include "platform/ui/drawing.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include <gtest/gtest.h>

namespace tsr {
namespace {

bool lit(const QImage& img, int x, int y)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && img.pixel(x, y) == qRgb(0, 0, 0);
}

// The rounded outline is one closed line: every pixel of it touches exactly two others, corners included.
TEST(Outline, RoundedCornersAreWhole)
{
    for (const QSize size : {QSize(50, 30), QSize(20, 20), QSize(120, 25), QSize(8, 8)}) {
        SCOPED_TRACE(size.width());
        QImage img(size.width() + 4, size.height() + 4, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            outlineRect(p, 2, 2, 2 + size.width(), 2 + size.height(), {0, 0, 0}, true);
        }
        int pixels = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (!lit(img, x, y)) continue;
                ++pixels;
                int neighbours = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && lit(img, x + dx, y + dy);
                EXPECT_EQ(neighbours, 2) << x << "," << y;
            }
        EXPECT_FALSE(lit(img, 2, 2));  // the corners are rounded off
        EXPECT_TRUE(lit(img, 2 + size.width() / 2, 2));
        EXPECT_TRUE(lit(img, 2, 2 + size.height() / 2));
        EXPECT_GT(pixels, 2 * (size.width() + size.height()) - 20);
    }
}

TEST(Outline, PlainRectangleKeepsItsCorners)
{
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        outlineRect(p, 0, 0, 30, 20, {0, 0, 0}, false);
    }
    for (const QPoint c : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 19), QPoint(29, 19)}) EXPECT_TRUE(lit(img, c.x(), c.y()));
}

TEST(Pictures, SmoothDrawingsGoOnTheKeyWithoutFringes)
{
    QImage drawn(16, 16, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 160, 60), 1.6));
        p.drawEllipse(QPointF(8, 8), 5, 5);
    }
    const QImage picture = onKey(drawn, kPictureKey);
    int ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c == QColor(255, 0, 255)) continue;
            ++ink;
            // The ink's own colour (give or take its rounding), never a blend with the key.
            EXPECT_LE(std::abs(c.red() - 40) + std::abs(c.green() - 160) + std::abs(c.blue() - 60), 4) << x << "," << y;
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 255));
    // Shown as an icon or in a picture control, the key is transparent and the ink opaque.
    const QImage shown = keyTransparent(picture);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(8, 3)), 255);
}

} // namespace
} // namespace tsr

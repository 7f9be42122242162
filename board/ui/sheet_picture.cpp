// The plotting sheet: drawn once in two colours, shown stretched pixel by pixel to 700 x 700, so that one mile is
// 35 px on the screen.
#include "board/ui/sheet_picture.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace tsr {
namespace {

constexpr int kSize = 600;
constexpr double kCentre = 300.0;
constexpr double kMile = 30.0;  // pixels per mile in the picture
// The bearing numbers stand on this ring, just inside the 10-mile ring and clear of its degree ticks.
constexpr double kNumberRing = 9.4;
const QColor kGreen(0, 130, 31);

QPointF polar(double bearing, double miles)
{
    const double b = qDegreesToRadians(bearing);
    return {kCentre + miles * kMile * std::sin(b), kCentre - miles * kMile * std::cos(b)};
}

// Without smoothing of edges or letters: the sheet has only its two colours.
QFont numberFont(int pixels)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void rings(QPainter& p)
{
    for (int k = 1; k <= 10; ++k) {
        const bool solid = k == 5 || k == 10;
        p.setPen(QPen(kGreen, solid ? 2 : 1, solid ? Qt::SolidLine : Qt::DotLine));
        p.drawEllipse(QPointF(kCentre, kCentre), k * kMile, k * kMile);
    }
}

// Where a bearing line stops, in miles: a little short of its number, which stands on the line's way to the
// 10-mile ring.
double bearingLineEnd(int bearing)
{
    const QRectF box = degreeLabelBox(bearing);
    const double b = qDegreesToRadians(static_cast<double>(bearing));
    const double sx = std::abs(std::sin(b)), cy = std::abs(std::cos(b));
    // From the box's centre back along the line to where it leaves the box.
    const double inside = std::min(sx > 1e-9 ? box.width() / 2 / sx : 1e9, cy > 1e-9 ? box.height() / 2 / cy : 1e9);
    constexpr double kGap = 3;   // pixels between the line's end and the number's box
    return (kNumberRing * kMile - inside - kGap) / kMile;
}

void bearingLines(QPainter& p)
{
    for (int b = 0; b < 360; b += 10) {
        const bool axis = b % 90 == 0;
        p.setPen(QPen(kGreen, 1, axis ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(polar(b, 1), polar(b, bearingLineEnd(b)));
    }
    p.setPen(QPen(kGreen, 1));
    p.drawLine(QPointF(kCentre - 4, kCentre), QPointF(kCentre + 4, kCentre));
    p.drawLine(QPointF(kCentre, kCentre - 4), QPointF(kCentre, kCentre + 4));
}

void degreeScale(QPainter& p)
{
    p.setPen(QPen(kGreen, 1));
    for (int b = 0; b < 360; ++b) {
        const double len = b % 10 == 0 ? 0.25 : (b % 5 == 0 ? 0.17 : 0.1);
        p.drawLine(polar(b, 10), polar(b, 10 - len));
        if (b % 10 == 0) drawDegreeNumber(p, b);
    }
}

void ringNumbers(QPainter& p)
{
    p.setFont(numberFont(10));
    p.setPen(kGreen);
    for (int k = 3; k <= 9; ++k) {
        for (int side : {-1, 1}) {
            const QPointF at(kCentre + side * k * kMile, kCentre);
            p.drawText(QRectF(at.x() - 8, at.y() - 13, 16, 12), Qt::AlignCenter, QString::number(k));
        }
    }
}

} // namespace

QRectF degreeLabelBox(int bearing)
{
    // Just inside the 10-mile ring, which touches the picture's edges: a number beyond it would be cut off.
    const QPointF at = polar(bearing, kNumberRing);
    return {at.x() - 12, at.y() - 6, 24, 12};
}

void drawDegreeNumber(QPainter& p, int bearing)
{
    p.setFont(numberFont(9));
    p.setPen(kGreen);
    p.drawText(degreeLabelBox(bearing), Qt::AlignCenter, QString::number(bearing));
}

QImage drawSheetPicture()
{
    QImage img(kSize, kSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    rings(p);
    bearingLines(p);
    degreeScale(p);
    ringNumbers(p);
    return img;
}

} // namespace tsr

// The plotting sheet: drawn once, shown stretched to 700 x 700 so that one mile is 35 px on the screen.
#include "board/ui/sheet_picture.h"

#include <QPainter>
#include <QtMath>

namespace tsr {
namespace {

constexpr int kSize = 600;
constexpr double kCentre = 300.0;
constexpr double kMile = 30.0;  // pixels per mile in the picture
const QColor kGreen(0, 130, 31);

QPointF polar(double bearing, double miles)
{
    const double b = qDegreesToRadians(bearing);
    return {kCentre + miles * kMile * std::sin(b), kCentre - miles * kMile * std::cos(b)};
}

void rings(QPainter& p)
{
    for (int k = 1; k <= 10; ++k) {
        const bool solid = k == 5 || k == 10;
        p.setPen(QPen(kGreen, solid ? 1.5 : 1.0, solid ? Qt::SolidLine : Qt::DotLine));
        p.drawEllipse(QPointF(kCentre, kCentre), k * kMile, k * kMile);
    }
}

void bearingLines(QPainter& p)
{
    for (int b = 0; b < 360; b += 10) {
        const bool axis = b % 90 == 0;
        p.setPen(QPen(kGreen, 1.0, axis ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(polar(b, 1), polar(b, 10));
    }
    p.setPen(QPen(kGreen, 1.0));
    p.drawLine(QPointF(kCentre - 4, kCentre), QPointF(kCentre + 4, kCentre));
    p.drawLine(QPointF(kCentre, kCentre - 4), QPointF(kCentre, kCentre + 4));
}

} // namespace

QRectF degreeLabelBox(int bearing)
{
    // Just inside the 10-mile ring, which touches the picture's edges: a number beyond it would be cut off.
    const QPointF at = polar(bearing, 9.5);
    return {at.x() - 12, at.y() - 6, 24, 12};
}

namespace {

void degreeScale(QPainter& p)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(9);
    p.setFont(f);
    for (int b = 0; b < 360; ++b) {
        const double len = b % 10 == 0 ? 0.25 : (b % 5 == 0 ? 0.17 : 0.1);
        p.setPen(QPen(kGreen, 1.0));
        p.drawLine(polar(b, 10), polar(b, 10 - len));
        if (b % 10 == 0) p.drawText(degreeLabelBox(b), Qt::AlignCenter, QString::number(b));
    }
}

void ringNumbers(QPainter& p)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(kGreen);
    for (int k = 3; k <= 9; ++k) {
        for (int side : {-1, 1}) {
            const QPointF at(kCentre + side * k * kMile, kCentre);
            p.drawText(QRectF(at.x() - 8, at.y() - 13, 16, 12), Qt::AlignCenter, QString::number(k));
        }
    }
}

} // namespace

QImage drawSheetPicture()
{
    QImage img(kSize, kSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    rings(p);
    bearingLines(p);
    degreeScale(p);
    ringNumbers(p);
    return img;
}

} // namespace tsr

// Artwork: a radar scope for the start window and the program icon, small 16 x 16 button pictures.
#include "common/ui/pictures.h"

#include "platform/ui/drawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace tsr {
namespace {

// Button pictures are keyed on their top-left pixel: magenta marks the transparent ground.
constexpr QRgb kKey = qRgb(255, 0, 255);

QImage blank(int size, bool keyed)
{
    QImage img(size, size, keyed ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    img.fill(keyed ? QColor(kKey) : QColor(Qt::transparent));
    return img;
}

// Painted pixel by pixel: the raster engine would hand a gradient fill to worker threads at start-up.
QImage radarScope(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const double c = (size - 1) / 2.0, rad = size / 2.0 - 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x - c, dy = y - c, d = std::hypot(dx, dy);
            if (d > rad + 1) continue;
            if (d > rad - size / 24.0) {
                img.setPixel(x, y, qRgb(150, 150, 150));  // the rim
                continue;
            }
            const double t = d / rad;
            QColor ground(0, static_cast<int>(60 * (1 - t)), static_cast<int>(170 - 70 * t));
            // The sweep: a bright edge at 60 degrees fading clockwise behind it.
            const double a = std::fmod(qRadiansToDegrees(std::atan2(-dy, dx)) + 360.0, 360.0);
            const double behind = std::fmod(a - 60.0 + 360.0, 360.0);
            if (behind < 70) {
                const double glow = 1 - behind / 70;
                ground = QColor(static_cast<int>(ground.red() * (1 - glow)), static_cast<int>(ground.green() + (255 - ground.green()) * glow * 0.8),
                                static_cast<int>(ground.blue() + (120 - ground.blue()) * glow * 0.8));
            }
            img.setPixel(x, y, ground.rgb());
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 200, 90, 180), size / 64.0));
    p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 3; ++k) p.drawEllipse(QPointF(c, c), rad * k / 4.0, rad * k / 4.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 90));
    p.drawEllipse(QPointF(c - rad * 0.45, c - rad * 0.35), size / 28.0, size / 28.0);
    p.drawEllipse(QPointF(c + rad * 0.2, c + rad * 0.5), size / 28.0, size / 28.0);
    return img;
}

QImage arrowRight()
{
    QImage img = blank(16, true);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 60));
    QPolygon poly({QPoint(2, 6), QPoint(8, 6), QPoint(8, 2), QPoint(14, 8), QPoint(8, 14), QPoint(8, 10), QPoint(2, 10)});
    p.drawPolygon(poly);
    return img;
}

QImage deleteCross()
{
    QImage img = blank(16, true);
    QPainter p(&img);
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(3, 3, 12, 12);
    p.drawLine(12, 3, 3, 12);
    return img;
}

QImage folder()
{
    QImage img = blank(16, true);
    QPainter p(&img);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
    return img;
}

QImage driveDownload()
{
    QImage img = blank(16, true);
    QPainter p(&img);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(180, 180, 190));
    p.drawRect(1, 10, 13, 4);
    p.fillRect(11, 12, 2, 1, QColor(30, 200, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    p.drawPolygon(QPolygon({QPoint(6, 1), QPoint(10, 1), QPoint(10, 5), QPoint(13, 5), QPoint(8, 9), QPoint(3, 5), QPoint(6, 5)}));
    return img;
}

} // namespace

void registerProgramPictures()
{
    registerPicture("RDR64", radarScope(64));
    registerPicture("MAIN", radarScope(32));
    registerPicture("ARROWR", arrowRight());
    registerPicture("DEL", deleteCross());
    registerPicture("FOLDER", folder());
    registerPicture("DRIVEDL", driveDownload());
}

} // namespace tsr

// Artwork: a radar scope for the start window and the program icon, small 16 x 16 button pictures.
#include "common/ui/pictures.h"

#include "platform/ui/drawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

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

QImage radarScope(int size)
{
    QImage img = blank(size, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, size - 4, size - 4);
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(0, 60, 170));
    g.setColorAt(1, QColor(0, 0, 100));
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 150, 150), size / 24.0));
    p.drawEllipse(r);
    p.setPen(QPen(QColor(0, 200, 90, 180), size / 64.0));
    p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 3; ++k) {
        const double d = r.width() * k / 8.0;
        p.drawEllipse(r.center(), d, d);
    }
    // The sweep and its fading trail.
    const QPointF c = r.center();
    const double rad = r.width() / 2 - 1;
    QConicalGradient sweep(c, 60);
    sweep.setColorAt(0, QColor(0, 255, 120, 200));
    sweep.setColorAt(0.2, QColor(0, 255, 120, 0));
    p.setBrush(sweep);
    p.setPen(Qt::NoPen);
    p.drawPie(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), 60 * 16, 70 * 16);
    p.setPen(QPen(QColor(120, 255, 160), size / 40.0));
    p.drawLine(c, c + QPointF(rad * qCos(qDegreesToRadians(-60.0)), rad * qSin(qDegreesToRadians(-60.0))));
    p.setBrush(QColor(255, 230, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(-rad * 0.45, -rad * 0.35), size / 28.0, size / 28.0);
    p.drawEllipse(c + QPointF(rad * 0.2, rad * 0.5), size / 28.0, size / 28.0);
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

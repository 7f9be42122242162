// The pictures are drawn here rather than shipped, so the scope face keeps its exact colour.
#include "radar/ui/radar_pictures.h"

#include "platform/ui/drawing.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace tsr {
namespace {

// A dark-blue disc 4 below the erasing colour, so an erased overlay stays distinguishable from the face.
QImage scopeFace()
{
    QImage img(256, 256, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawEllipse(0, 0, 256, 256);
    return img;
}

// A grey knob with its dimple at the given angle (degrees clockwise from the top).
QImage knob(double dimpleAngle)
{
    QImage img(50, 50, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(160, 160, 160));
    p.drawEllipse(2, 2, 45, 45);
    const double a = dimpleAngle * M_PI / 180.0;
    const double x = 25 + 14 * std::sin(a);
    const double y = 25 - 14 * std::cos(a);
    p.setBrush(QColor(48, 48, 48));
    p.drawEllipse(QPointF(x, y), 5, 5);
    return img;
}

} // namespace

void registerRadarPictures()
{
    registerPicture("KRUG", scopeFace());
    registerPicture("RU_C", knob(0));
    registerPicture("RU_L", knob(-90));
    registerPicture("RU_R", knob(90));
}

QCursor crossCursor()
{
    QPixmap pm(17, 17);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(8, 0, 8, 16);
    p.drawLine(0, 8, 16, 8);
    p.end();
    return QCursor(pm, 8, 8);
}

} // namespace tsr

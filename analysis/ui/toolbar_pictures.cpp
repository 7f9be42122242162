// Artwork of the analysis toolbar: 16 x 16 pictures on a magenta key, and the 22 x 22 close cross.
#include "analysis/ui/toolbar_pictures.h"

#include "platform/ui/drawing.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QtMath>

namespace tsr {
namespace {

const QColor kInk(30, 60, 120);
// The step buttons' arrows: light on the dark toolbar face, so that an enabled button stands out from the
// embossed grey of a disabled one.
const QColor kStepInk(235, 235, 235);

// Drawn on a transparent ground; registered on the magenta key (onKey), without fringes.
QImage keyed()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

QImage polygons(std::initializer_list<QPolygon> shapes, QColor colour)
{
    QImage img = keyed();
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (const QPolygon& s : shapes) p.drawPolygon(s);
    return img;
}

QImage closeCross()
{
    // Opaque: the grey ground is part of the picture.
    QImage img(22, 22, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 128));
    // The painter keys on the top-left pixel; a shade found nowhere else keeps the grey ground opaque.
    img.setPixel(0, 0, qRgb(129, 129, 129));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(210, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(6, 6, 16, 16);
    p.drawLine(16, 6, 6, 16);
    return img;
}

// A ship's wheel in light brass: it stands on the toolbar's dark face as the step arrows do.
QImage wheel()
{
    const QColor brass(240, 200, 110);
    QImage img = keyed();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(brass, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 5, 5);
    for (int i = 0; i < 8; ++i) {
        const double a = qDegreesToRadians(45.0 * i);
        p.drawLine(QPointF(8, 8), QPointF(8 + 7.5 * qCos(a), 8 + 7.5 * qSin(a)));
    }
    p.setBrush(brass);
    p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
    return img;
}

QImage documentTable()
{
    QImage img = keyed();
    QPainter p(&img);
    p.fillRect(3, 1, 10, 14, Qt::white);
    p.setPen(QColor(60, 60, 60));
    p.drawRect(3, 1, 10, 14);
    p.setPen(QColor(40, 90, 170));
    for (int y = 5; y <= 13; y += 3) p.drawLine(5, y, 11, y);
    p.drawLine(8, 4, 8, 13);
    return img;
}

QImage circled(bool plus)
{
    QImage img = keyed();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    if (plus) p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
    return img;
}

QPolygon arrow(int turns)
{
    // An arrow pointing left, turned by quarter turns clockwise about the picture's centre.
    QPolygon a({QPoint(2, 8), QPoint(8, 2), QPoint(8, 6), QPoint(14, 6), QPoint(14, 10), QPoint(8, 10), QPoint(8, 14)});
    for (int t = 0; t < turns; ++t)
        for (QPoint& q : a) q = QPoint(16 - q.y(), q.x());
    return a;
}

} // namespace

void registerToolbarPictures()
{
    const QColor green(40, 160, 60);
    registerPicture("CLOSE", closeCross());
    const auto reg = [](const char* name, const QImage& drawn) { registerPicture(name, onKey(drawn, kPictureKey)); };
    reg("WHEEL", wheel());
    reg("DOCTBL", documentTable());
    reg("HOME", polygons({QPolygon({QPoint(3, 2), QPoint(5, 2), QPoint(5, 14), QPoint(3, 14)}),
                                      QPolygon({QPoint(13, 2), QPoint(13, 14), QPoint(6, 8)})}, kStepInk));
    reg("PREV", polygons({QPolygon({QPoint(11, 2), QPoint(11, 14), QPoint(4, 8)})}, kStepInk));
    reg("NEXT", polygons({QPolygon({QPoint(5, 2), QPoint(5, 14), QPoint(12, 8)})}, kStepInk));
    reg("END_", polygons({QPolygon({QPoint(3, 2), QPoint(3, 14), QPoint(10, 8)}),
                                      QPolygon({QPoint(11, 2), QPoint(13, 2), QPoint(13, 14), QPoint(11, 14)})}, kStepInk));
    reg("ARROWL", polygons({arrow(0)}, green));
    reg("ARROWT", polygons({arrow(1)}, green));
    reg("ARROWB", polygons({arrow(3)}, green));
    reg("MINUS", circled(false));
    reg("PLUS", circled(true));
}

} // namespace tsr

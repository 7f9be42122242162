// Painting primitives on QPainter with whole-pixel coordinates.
#include "platform/ui/drawing.h"

#include "platform/file_system.h"
#include "platform/ui/qt_paths.h"

#include <QFile>
#include <optional>
#include <QLinearGradient>
#include <QStringList>
#include <map>

namespace tsr {

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
Rgb fromQColor(const QColor& c) { return {c.red(), c.green(), c.blue()}; }

Rgb systemButtonFace() { return {240, 240, 240}; }
Rgb systemButtonHighlight() { return {255, 255, 255}; }
Rgb systemButtonShadow() { return {160, 160, 160}; }

void gradientFill(QPainter& p, int left, int top, int right, int bottom, Rgb from, Rgb to, bool vertical)
{
    if (right <= left || bottom <= top) return;
    // One colour per pixel row (or column), the last one reaching the to-colour.
    const int steps = vertical ? bottom - top : right - left;
    for (int i = 0; i < steps; ++i) {
        const double t = steps > 1 ? static_cast<double>(i) / (steps - 1) : 0.0;
        const QColor c(from.r + static_cast<int>((to.r - from.r) * t), from.g + static_cast<int>((to.g - from.g) * t),
                       from.b + static_cast<int>((to.b - from.b) * t));
        if (vertical) p.fillRect(left, top + i, right - left, 1, c);
        else p.fillRect(left + i, top, 1, bottom - top, c);
    }
}

void flatFill(QPainter& p, int left, int top, int right, int bottom, Rgb colour)
{
    if (right > left && bottom > top) p.fillRect(left, top, right - left, bottom - top, toQColor(colour));
}

void outlineRect(QPainter& p, int left, int top, int right, int bottom, Rgb colour, bool rounded)
{
    if (right - left < 1 || bottom - top < 1) return;
    p.save();
    p.setPen(QPen(toQColor(colour), 1));
    p.setBrush(Qt::NoBrush);
    if (rounded && right - left >= 8 && bottom - top >= 8) {
        // The 8 x 8 corner ellipse as whole pixels: each corner steps diagonally, so the outline runs round
        // without a gap: the edges stop two pixels short of each corner and three pixels turn it.
        const int r = right - 1, b = bottom - 1;
        p.drawLine(left + 2, top, r - 2, top);
        p.drawLine(left + 2, b, r - 2, b);
        p.drawLine(left, top + 2, left, b - 2);
        p.drawLine(r, top + 2, r, b - 2);
        for (const QPoint& c : {QPoint(left + 1, top + 1), QPoint(r - 1, top + 1), QPoint(left + 1, b - 1), QPoint(r - 1, b - 1)})
            p.drawPoint(c);
    } else {
        p.drawRect(left, top, right - left - 1, bottom - top - 1);
    }
    p.restore();
}

void drawCaption(QPainter& p, int left, int top, int right, int bottom, const QString& text, Rgb colour)
{
    if (right <= left || bottom <= top || text.trimmed().isEmpty()) return;
    p.save();
    p.setClipRect(left, top, right - left, bottom - top);
    p.setPen(toQColor(colour));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const int h = p.fontMetrics().height();
    int y = top;
    for (const QString& line : lines) {
        p.drawText(QRect(left, y, right - left, h), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
        y += h;
    }
    p.restore();
}

namespace {

QImage keyed(const QImage& src, Rgb key)
{
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    const QRgb k = qRgb(key.r, key.g, key.b);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (k & 0xFFFFFF)) line[x] = 0;
    }
    return img;
}

// The picture's shape (every pixel not of the key colour) in one flat colour.
QImage shape(const QImage& src, Rgb key, Rgb colour)
{
    QImage img = keyed(src, key);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(line[x]) != 0) line[x] = qRgb(colour.r, colour.g, colour.b);
    }
    return img;
}

} // namespace

void drawPicture(QPainter& p, const QImage& picture, const PictureDraw& how)
{
    if (picture.isNull()) return;
    const QRgb tl = picture.pixel(0, 0);
    const Rgb key = how.key ? *how.key : Rgb{qRed(tl), qGreen(tl), qBlue(tl)};
    int w = how.width > 0 ? how.width : picture.width();
    int h = how.height > 0 ? how.height : picture.height();
    QImage src = picture;
    if (how.stretch) {
        src = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        w = std::min(w, picture.width());
        h = std::min(h, picture.height());
        src = picture.copy(0, 0, w, h);
    }
    if (how.greyed) {
        p.drawImage(how.x + 1, how.y + 1, shape(src, key, systemButtonHighlight()));
        p.drawImage(how.x, how.y, shape(src, key, systemButtonShadow()));
    } else {
        p.drawImage(how.x, how.y, keyed(src, key));
    }
}

QImage keyTransparent(const QImage& picture, std::optional<Rgb> key)
{
    if (picture.isNull()) return picture;
    const QRgb tl = picture.pixel(0, 0);
    return keyed(picture, key ? *key : Rgb{qRed(tl), qGreen(tl), qBlue(tl)});
}

QImage onKey(const QImage& drawn, Rgb key)
{
    QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
            line[x] = qAlpha(in[x]) >= 128 ? (in[x] | 0xFF000000u) : qRgb(key.r, key.g, key.b);
    }
    return out;
}

namespace {
std::map<QString, QImage>& registry()
{
    static std::map<QString, QImage> pictures;
    return pictures;
}
} // namespace

void registerPicture(const QString& name, const QImage& image) { registry()[name.toUpper()] = image; }

QImage loadPicture(const QString& name)
{
    if (name.isEmpty()) return {};
    if (const auto it = registry().find(name.toUpper()); it != registry().end()) return it->second;
    const QString res = QStringLiteral(":/pictures/%1.png").arg(name);
    if (QFile::exists(res)) return QImage(res);
    // A picture file: read through the one opener, its name converted as every path is.
    QImage fromFile;
    if (const std::optional<std::string> bytes = readWholeFile(pathFromQt(name)))
        fromFile.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
    return fromFile;
}

} // namespace tsr

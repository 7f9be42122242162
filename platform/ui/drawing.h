// Drawing operations the owner-drawn button painter and the windows use.
#pragma once

#include "platform/rgb.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <optional>

namespace tsr {

QColor toQColor(Rgb c);
Rgb fromQColor(const QColor& c);

/// System colours of a classic desktop theme.
Rgb systemButtonFace();       ///< {240,240,240}
Rgb systemButtonHighlight();  ///< {255,255,255}
Rgb systemButtonShadow();     ///< {160,160,160}

/// Two-colour linear gradient over the rectangle (left, top)-(right, bottom), right and bottom exclusive.
void gradientFill(QPainter& p, int left, int top, int right, int bottom, Rgb from, Rgb to, bool vertical);
void flatFill(QPainter& p, int left, int top, int right, int bottom, Rgb colour);
/// One-pixel outline whose bounding box runs from (left, top) to (right, bottom) exclusive.
void outlineRect(QPainter& p, int left, int top, int right, int bottom, Rgb colour, bool rounded);
/// Text centred horizontally, top-aligned, lines broken only at CR LF, clipped, transparent ground.
void drawCaption(QPainter& p, int left, int top, int right, int bottom, const QString& text, Rgb colour);

struct PictureDraw {
    int x = 0, y = 0;           ///< top-left corner
    int width = 0, height = 0;  ///< zero or less: the picture's own size
    std::optional<Rgb> key;     ///< transparent colour; none: the top-left pixel's colour
    bool stretch = false;       ///< scale to the size; otherwise a larger size is cut to the picture
    bool greyed = false;        ///< embossed in the highlight and shadow colours
};
void drawPicture(QPainter& p, const QImage& picture, const PictureDraw& how);

/// The picture with its key colour (none: the colour of its top-left pixel) made transparent, for showing it
/// where the painter does not draw it (an icon, a picture control).
QImage keyTransparent(const QImage& picture, std::optional<Rgb> key = std::nullopt);
/// A picture drawn smoothly on a transparent ground, put on a key colour: every pixel at least half covered
/// becomes opaque in its own colour, every other one the key, so no blend of ink and key shows as a fringe.
QImage onKey(const QImage& drawn, Rgb key);
/// The key colour of the program's own button pictures.
inline constexpr Rgb kPictureKey{255, 0, 255};

/// Registers a picture the program draws itself under a name, as one of its resource pictures.
void registerPicture(const QString& name, const QImage& image);
/// A picture by name: a registered one, else a resource (":/pictures/NAME.png"), else a file; null when none.
QImage loadPicture(const QString& name);

} // namespace tsr
